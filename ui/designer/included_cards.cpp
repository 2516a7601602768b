#include "ui/designer/included_cards.h"

#include <string>
#include <vector>

#include "data/card_document.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"
#include "ui/common/dialogs.h"

namespace dv::ui {
namespace {

// The cards named in the question; the rest are counted.
constexpr std::size_t kNamesAsked = 5;

}  // namespace

bool SaveLeavingIncludedChanges(const CardDocument& document) {
    const State& s = St();
    const std::vector<std::string> changed =
        ChangedIncludedCards(document, s.EditCards, s.Templates);
    if (changed.empty()) return true;
    const std::string names =
        NamesAndMore(changed, kNamesAsked, static_cast<long long>(changed.size()));
    return TheDialogs().YesNo(
        "These cards come from files that this card file includes, and their changes cannot be "
        "saved into those files: " +
            names +
            ". A save writes only this file's own lines and cards. Save without those changes?",
        "Duvenhall");
}

}  // namespace dv::ui
