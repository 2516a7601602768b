/*
 * Counts effect runs against a bound per chain and a bound per turn, and refuses any run past
 * either. It holds back the echo of those cuts, and any save owed, until a chain or turn ends.
 * TakeRun is asked before each run: a chain starts when no call frame is open, and a turn starts
 * with it unless a TurnBudget is alive. TurnBudget objects nest through OpenTurns, so only the
 * outermost one opens and closes the turn. TrialBudget swaps in a quiet, fresh budget for a trial
 * and restores the real one afterwards, carrying the Asked and Dropped totals across. All of this
 * state lives in St().RunBudget.
 */
#include "engine/interpreter/run_budget.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/interpreter/card_commands.h"
#include "engine/interpreter/eff_card.h"
#include "engine/model/card_bounds.h"
#include "engine/model/card_lists.h"
#include "engine/model/state.h"
#include "engine/model/turn_log.h"
#include "engine/rules/game_files.h"
#include "engine/rules/rule_operations.h"

namespace dv {
namespace {

// A cut is told once for its chain or turn, and only when a real run was dropped: a trial's
// chain changed nothing of the game.
void NoteCut(bool& noted, bool& owed, bool real) {
    // A Quiet budget, which is a trial's (see TrialBudget), never owes a line.
    if (noted || !real || St().RunBudget.Quiet) return;
    noted = true;
    owed = true;
}

void StartTurn(RunBudgetCounts& budget) {
    budget.TurnRuns = 0;
    budget.TurnCutNoted = false;
    budget.TurnBoosterCards = 0;
    budget.BoosterCutNoted = false;
    budget.TurnQueuedCards = 0;
    budget.QueueCutNoted = false;
    budget.CardCutNoted.fill(false);
}

// What the next run would count against: at the start of a chain its budget is whole, and so is
// the turn's while no turn is open.
bool Spent(const State& st) {
    const RunBudgetCounts& budget = st.RunBudget;
    // With no frame open, the next run starts a new chain, so the last chain's stored ChainRuns
    // reads as 0. A finished chain that left ChainRuns at kMaxChainRuns does not spend the next
    // chain. The turn reads as fresh only when, in addition, no TurnBudget is open.
    const bool chainStarts = st.CallFrames == 0;
    const long long chainRuns = chainStarts ? 0 : budget.ChainRuns;
    const long long turnRuns = chainStarts && budget.OpenTurns == 0 ? 0 : budget.TurnRuns;
    return chainRuns >= kMaxChainRuns || turnRuns >= kMaxTurnRuns;
}

void Drop(bool real) {
    State& st = St();
    RunBudgetCounts& budget = st.RunBudget;
    const bool chainStarts = st.CallFrames == 0;
    ++budget.Dropped;
    // A chain that reached its own bound is told as a chain cut. Anything else here, including a
    // chain refused at its start, was stopped by the turn bound.
    if (!chainStarts && budget.ChainRuns >= kMaxChainRuns) {
        NoteCut(budget.ChainCutNoted, budget.ChainCutOwed, real);
    } else {
        NoteCut(budget.TurnCutNoted, budget.TurnCutOwed, real);
    }
    // A chain dropped whole has no frame of its own to tell it when it ends.
    if (chainStarts) TellCuts();
}

void MakeOwedSave() {
    RunBudgetCounts& budget = St().RunBudget;
    if (!budget.SaveOwed) return;
    // The flag is cleared before the save, so a save that throws is not tried again at the next
    // end.
    budget.SaveOwed = false;
    CollectionChanged();
    SaveCurrentPlayerFile();
}

}  // namespace

bool TakeRun(bool real) {
    State& st = St();
    RunBudgetCounts& budget = st.RunBudget;
    ++budget.Asked;
    // These resets match how Spent reads the counts, so the increments below start from zero for a
    // new chain, and for a new turn when none is open.
    if (st.CallFrames == 0) {
        budget.ChainRuns = 0;
        budget.ChainCutNoted = false;
        if (budget.OpenTurns == 0) StartTurn(budget);
    }
    if (!Spent(st)) {
        ++budget.ChainRuns;
        ++budget.TurnRuns;
        return true;
    }
    Drop(real);
    return false;
}

// Checks the budget without taking a run, but a spent budget still counts a drop and notes its
// cut.
bool RunsSpent(bool real) {
    if (!Spent(St())) return false;
    Drop(real);
    return true;
}

long long DroppedRuns() {
    return St().RunBudget.Dropped;
}

void OweSave() {
    St().RunBudget.SaveOwed = true;
}

// A save is owed at a chain's end only outside a turn; inside one, the outermost TurnBudget
// destructor makes it.
bool ChainEndOwes() {
    const RunBudgetCounts& budget = St().RunBudget;
    return budget.ChainCutOwed || budget.TurnCutOwed || budget.BoosterCutOwed ||
           budget.QueueCutOwed || CardCutsOwed() || (budget.SaveOwed && budget.OpenTurns == 0);
}

void EndChain() {
    TellCuts();
    if (St().RunBudget.OpenTurns == 0) MakeOwedSave();
}

void TellCuts() {
    // Built once on the first call, since the bounds are constants.
    static const std::string chainLine =
        "<br>The rest of this chain of effects was left out: one trigger may set off at most " +
        std::to_string(kMaxChainRuns) + " effect runs.<br>";
    static const std::string turnLine =
        "<br>The rest of the effects of this turn were left out: one turn may make at most " +
        std::to_string(kMaxTurnRuns) + " effect runs.<br>";
    static const std::string boosterLine =
        "<br>The rest of the cards of this turn's boosters were left out: the boosters of one "
        "turn may add at most " +
        std::to_string(kMaxTurnBoosterCards) + " cards to the collection.<br>";
    static const std::string queueLine =
        "<br>The rest of the cards made to enter play this turn were left out: one turn may "
        "bring at most " +
        std::to_string(kMaxTurnQueuedCards) + " such cards into play.<br>";
    RunBudgetCounts& budget = St().RunBudget;
    for (auto [owed, line] :
         {std::pair{&budget.ChainCutOwed, &chainLine}, std::pair{&budget.TurnCutOwed, &turnLine},
          std::pair{&budget.BoosterCutOwed, &boosterLine},
          std::pair{&budget.QueueCutOwed, &queueLine}}) {
        // Each owed line is cleared as it is logged, so it appears once.
        if (!*owed) continue;
        *owed = false;
        AddCutLineToTurnLog(*line);
    }
    TellCardCuts();
}

TurnBudget::TurnBudget() {
    RunBudgetCounts& budget = St().RunBudget;
    // Only the outermost TurnBudget starts the turn; a nested one only raises the count.
    if (budget.OpenTurns++ > 0) return;
    StartTurn(budget);
    St().SetFilesThisTurn.ByName.clear();
    St().SetFilesThisTurn.Open = true;
    ++St().SetFilesThisTurn.Turns;
}

TurnBudget::~TurnBudget() {
    int& open = St().RunBudget.OpenTurns;
    // Kept from going below zero.
    if (open > 0) --open;
    if (open > 0) return;
    // A set file changed between turns is found changed by the next.
    St().SetFilesThisTurn.ByName.clear();
    St().SetFilesThisTurn.Open = false;
    // The exception must not leave a destructor: that would end the program, because destructors
    // are implicitly noexcept.
    try {
        MakeOwedSave();
    } catch (const std::exception&) {
    }
}

TrialBudget::TrialBudget() : kept_(St().RunBudget) {
    RunBudgetCounts fresh;
    // OpenTurns of 1 stops TakeRun from restarting the turn, so all of a trial's chains share one
    // turn count. Quiet stops NoteCut from owing lines.
    fresh.OpenTurns = 1;
    fresh.Quiet = true;
    fresh.Asked = kept_.Asked;
    fresh.Dropped = kept_.Dropped;
    St().RunBudget = fresh;
}

TrialBudget::~TrialBudget() {
    RunBudgetCounts& budget = St().RunBudget;
    kept_.Asked = budget.Asked;
    kept_.Dropped = budget.Dropped;
    // Everything the trial counted or owed, SaveOwed included, is discarded except the two totals.
    budget = kept_;
}

}  // namespace dv
