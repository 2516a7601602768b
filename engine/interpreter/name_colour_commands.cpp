// The commands that rename and recolour cards and frame the effect's own echo.
#include <string>

#include "engine/interpreter/card_commands.h"
#include "engine/model/card_bounds.h"
#include "engine/model/cards.h"
#include "engine/model/text_utils.h"
#include "engine/model/triggers.h"
#include "engine/pages/card_pages.h"

namespace dv {
namespace {

// Every name command's one way to a card's name. A name past the bound of what a card holds is
// refused, so that a name doubled at every turn's end stops there; a trial (real false) is
// refused as the real run would be, and changes nothing. An empty name frees the card's slot: a
// card of play that loses its name leaves play with its registrations.
bool SetName(Card& card, const std::string& name, bool real) {
    if (!CardTakesText(name, real)) return false;
    if (!real) return true;
    const bool inPlay = InPlayCard(card.Index) == &card;
    card.Name = name;
    if (inPlay && name.empty()) UnregisterCard(card.Index);
    return true;
}

void ChangeName(RunContext& run, Card& card) {
    const std::string name = FillPlaceholders(run, Arg(run, 1), 0);
    if (SetName(card, name, !run.Preview())) {
        ++run.applied;
    } else {
        ++run.misses;
    }
}

void ChangeTargetName(RunContext& run) {
    if (run.SkipRequirements()) return;
    ChangeName(run, run.target);
}

void ChangeMyName(RunContext& run) {
    ChangeName(run, run.source);
}

void Rename(RunContext& run, Card& card) {
    if (run.SkipRequirements() || run.Preview()) return;
    std::string name = FillPlaceholders(run, Arg(run, 1), 0);
    ReplaceAll(name, "\"", "");
    SetName(card, name, true);
}

void RenameMe(RunContext& run) {
    Rename(run, run.source);
}

void RenameTarget(RunContext& run) {
    Rename(run, run.target);
}

void FrameColor(RunContext& run) {
    if (run.SkipRequirements()) return;
    run.echoBackground = " bgcolor = " + Arg(run, 1);
    ++run.applied;
}

void ReverseColor(RunContext& run) {
    if (run.SkipRequirements()) return;
    run.echoSide = run.echoSide == 0 ? 1 : 0;
    ++run.applied;
}

void TargetColor(RunContext& run) {
    if (run.SkipRequirements()) return;
    run.echoSide = 2;
    ++run.applied;
}

void Recolor(RunContext& run, Card& card) {
    if (run.SkipRequirements() || run.Preview()) return;
    const std::string colour = Arg(run, 1);
    if (CardTakesText(colour)) card.Colour = colour;
}

void RecolorMe(RunContext& run) {
    Recolor(run, run.source);
}

void RecolorTarget(RunContext& run) {
    Recolor(run, run.target);
}

}  // namespace

void RegisterNameColourCommands(CommandRegistry& commands) {
    commands.Add("CHANGENAME", ChangeTargetName);
    commands.Add("CHANGEMYNAME", ChangeMyName);
    commands.Add("RENAMEME", RenameMe);
    commands.Add("RENAMETARGET", RenameTarget);
    commands.Add("RENAME", RenameTarget);
    commands.Add("FRAMECOLOR", FrameColor);
    commands.Add("REVERSECOLOR", ReverseColor);
    commands.Add("TARGETCOLOR", TargetColor);
    commands.Add("RECOLORME", RecolorMe);
    commands.Add("RECOLORTARGET", RecolorTarget);
    commands.Add("RECOLOR", RecolorTarget);
}

}  // namespace dv
