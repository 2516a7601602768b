/*
 * Checks what a card, deck, collection and profile may hold, and estimates how many bytes a card
 * keeps. Each check returns whether the value fits. On a refusal it marks the bound in the state's
 * run budget counts, which owes one turn-log line per bound per turn. TellCardCuts writes the owed
 * lines. A refusal made with no call frame open tells its line at once.
 */
#include "engine/model/card_bounds.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/model/state.h"
#include "engine/model/turn_log.h"

namespace dv {
namespace {

// The noted and owed flags are indexed by CardBound, so there must be one flag per bound; a bound
// added without a flag stops the build.
static_assert(std::tuple_size_v<decltype(RunBudgetCounts::CardCutOwed)> ==
              static_cast<std::size_t>(CardBound::Count));

const std::string& CutLine(std::size_t bound) {
    // Built once, on first call. Entries are looked up by a bound's index, so they must stay in
    // the order of CardBound's members.
    static const std::array<std::string, static_cast<std::size_t>(CardBound::Count)> lines = {
        "<br>Names and texts too long for a card were not stored this turn: a card's name and "
        "each text stored on it hold at most " +
            std::to_string(kMaxCardText) + " bytes.<br>",
        "<br>Effects were not added this turn to cards that hold all they may: one card holds at "
        "most " +
            std::to_string(kMaxCardEffects) + " effects.<br>",
        "<br>Traits were not added this turn to cards that hold all they may: one card holds at "
        "most " +
            std::to_string(kMaxCardTraits) + " traits.<br>",
        "<br>Cards were not added this turn to a deck that holds all it may: one deck holds at "
        "most " +
            std::to_string(kMaxDeckCards) + " cards.<br>",
        "<br>Items were not unlocked this turn: a profile keeps at most " +
            std::to_string(kMaxUnlockedItems) + " unlocked items, of " +
            std::to_string(kMaxUnlockedBytes / 1024) + " KB in all.<br>",
        "<br>Cards were not added this turn to a collection that holds all it may: a collection "
        "holds at most " +
            std::to_string(kMaxCollectionCards) + " cards.<br>",
    };
    return lines[bound];
}

// A refusal is told once a turn, and not for a store that was only tried.
void Refuse(CardBound bound, bool real) {
    RunBudgetCounts& budget = St().RunBudget;
    const auto b = static_cast<std::size_t>(bound);
    // A store that was only tried, or a Quiet budget, records nothing. CardCutNoted keeps later
    // refusals of the same bound from owing another line.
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

// The bytes a text keeps apart from its record: none while it fits the record itself.
std::size_t TextBytes(const std::string& text) {
    // A text whose capacity is no more than an empty string's is kept inside its record and counts
    // 0. One with capacity 40 counts 41, the extra byte for its terminating null.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// A shared list keeps its elements up to the last one written, in a vector behind a count.
constexpr std::size_t kSharedStoreBytes = 48;

template <class T>
std::size_t TextsBytes(const SharedList<T>& texts) {
    const int stored = texts.StoredSize();
    // Example: three stored strings count 48 + 3 * sizeof(std::string) plus each one's own bytes.
    // A list with nothing stored counts nothing.
    std::size_t bytes = stored == 0 ? 0 : kSharedStoreBytes + stored * sizeof(T);
    for (int i = 1; i <= stored; ++i)
        bytes += TextBytes(texts[i]);
    return bytes;
}

std::size_t EffectHeldBytes(const Effect& e) {
    // Each effect is kept behind a count of its own (ListSlot<Effect>).
    return sizeof(Effect) + 2 * sizeof(void*) + TextBytes(e.Trigger) + TextBytes(e.TargetText) +
           TextBytes(e.Text) + TextBytes(e.MenuText) + TextsBytes(e.Args) +
           static_cast<std::size_t>(e.Program.StoredSize()) * sizeof(int32_t) +
           static_cast<std::size_t>(e.AIFlags.StoredSize());
}

}  // namespace

std::size_t CardHeldBytes(const Card& card) {
    // Starts from the record itself and adds the bytes held apart by its texts, trait lists,
    // effects and run flags.
    std::size_t bytes = sizeof(Card);
    for (const std::string* text :
         {&card.Name, &card.Picture, &card.Thumbnail, &card.PictureUrl, &card.ThumbnailUrl,
          &card.CostDesc, &card.Description, &card.Colour, &card.SetFile, &card.UniqueName,
          &card.StartTime, &card.Mods, &card.ArtSource, &card.BackSource, &card.MiniSource,
          &card.PictureItem, &card.ThumbnailItem})
        bytes += TextBytes(*text);
    bytes += TextsBytes(card.TraitNames) + TextsBytes(card.TraitValues) +
             TextsBytes(card.TraitActionDescs);
    // The effects store counts only once something is stored in it, as in TextsBytes.
    if (card.Effects.StoredSize() > 0) bytes += kSharedStoreBytes;
    for (int e = 1; e <= card.Effects.StoredSize(); ++e)
        bytes += EffectHeldBytes(card.Effects[e]);
    return bytes + static_cast<std::size_t>(card.RunFlags.StoredSize()) * sizeof(EffectRunFlags);
}

bool CardTakesText(std::string_view text, bool real) {
    // Size is in bytes, so a text of exactly kMaxCardText bytes still fits.
    return Within(text.size() <= kMaxCardText, CardBound::Text, real);
}

bool CardTakesEffectSlot(int held) {
    // held is the count already on the card: at kMaxCardEffects one more is refused. These checks
    // always count as real stores.
    return Within(held < kMaxCardEffects, CardBound::Effects, true);
}

bool CardTakesTraitSlot(int held, bool real) {
    return Within(held < kMaxCardTraits, CardBound::Traits, real);
}

void RefuseDeckGrowth() {
    Refuse(CardBound::Deck, true);
}

bool CollectionTakes(int held) {
    return Within(held < kMaxCollectionCards, CardBound::Collection, true);
}

bool UnlockedTakes(int held, std::size_t heldBytes, std::string_view item) {
    // Both the count and the total bytes bind; the item fits only if adding its size keeps the
    // total within kMaxUnlockedBytes.
    return Within(held < kMaxUnlockedItems && heldBytes + item.size() <= kMaxUnlockedBytes,
                  CardBound::Unlocked, true);
}

void TellCardCuts() {
    RunBudgetCounts& budget = St().RunBudget;
    for (std::size_t b = 0; b < budget.CardCutOwed.size(); ++b) {
        // Each owed flag is cleared as its line is told, so it is written once. CardCutNoted stays
        // set, so the bound owes nothing more this turn.
        if (!budget.CardCutOwed[b]) continue;
        budget.CardCutOwed[b] = false;
        AddCutLineToTurnLog(CutLine(b));
    }
}

bool CardCutsOwed() {
    // True while any bound still owes its line.
    for (bool owed : St().RunBudget.CardCutOwed)
        if (owed) return true;
    return false;
}

}  // namespace dv
