#include "engine/model/card_bounds.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/model/state.h"
#include "engine/model/turn_log.h"

namespace dv {
namespace {

const std::string& CutLine(std::size_t bound) {
    static const std::array<std::string, 3> lines = {
        "<br>Names and texts too long for a card were not stored this turn: a card's name and "
        "each text stored on it hold at most " +
            std::to_string(kMaxCardText) + " bytes.<br>",
        "<br>Effects were not added this turn to cards that hold all they may: one card holds at "
        "most " +
            std::to_string(kMaxCardEffects) + " effects.<br>",
        "<br>Traits were not added this turn to cards that hold all they may: one card holds at "
        "most " +
            std::to_string(kMaxCardTraits) + " traits.<br>",
    };
    return lines[bound];
}

// A refusal is told once a turn, and not for a store that was only tried.
void Refuse(CardBound bound, bool real) {
    RunBudgetCounts& budget = St().RunBudget;
    const auto b = static_cast<std::size_t>(bound);
    if (!real || budget.Quiet || budget.CardCutNoted[b]) return;
    budget.CardCutNoted[b] = true;
    budget.CardCutOwed[b] = true;
    // No chain is under way whose end would tell it (an effect added after its run, a file read).
    if (St().CallFrames == 0) TellCardCuts();
}

bool Within(bool fits, CardBound bound, bool real) {
    if (!fits) Refuse(bound, real);
    return fits;
}

}  // namespace

bool CardTakesText(std::string_view text, bool real) {
    return Within(text.size() <= kMaxCardText, CardBound::Text, real);
}

bool CardTakesEffectSlot(int held) {
    return Within(held < kMaxCardEffects, CardBound::Effects, true);
}

bool CardTakesTraitSlot(int held, bool real) {
    return Within(held < kMaxCardTraits, CardBound::Traits, real);
}

void TellCardCuts() {
    RunBudgetCounts& budget = St().RunBudget;
    for (std::size_t b = 0; b < budget.CardCutOwed.size(); ++b) {
        if (!budget.CardCutOwed[b]) continue;
        budget.CardCutOwed[b] = false;
        AddCutLineToTurnLog(CutLine(b));
    }
}

bool CardCutsOwed() {
    for (bool owed : St().RunBudget.CardCutOwed)
        if (owed) return true;
    return false;
}

}  // namespace dv
