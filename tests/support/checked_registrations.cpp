// Every test has each effect added to a card of play that registers only itself register every
// effect of the card again too, so that an add that leaves the registry short ends the run at
// once.
#include "engine/model/triggers.h"

namespace {

const bool kChecked = [] {
    dv::CheckAddedRegistrations(true);
    return true;
}();

}  // namespace
