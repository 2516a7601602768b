#pragma once
// What one card holds from turn to turn. The run budget bounds the work of one turn; these bound
// what a card keeps: a name command that doubles a name at every turn's end, or an effect that
// adds an effect that adds an effect, would otherwise make a card grow without end. A command
// that would pass a bound is refused, and the turn owes its log a line that says so, once a turn,
// as the run budget's cuts are told.

#include <cstddef>
#include <string_view>

namespace dv {

// Bytes of every text a command stores on a card: its name (the name commands), a colour, a
// trait's name or value, the script of an effect ADDEFFECT adds. (A card file's own texts are as
// the file writes them, within what one read may read: they never grow in play.) Every board page
// shows each card's name in a cell 80 pixels wide, and a filled-in name brings its colour's
// markup along (some 90 bytes a "$MYNAME"): 256 bytes hold any real name and script (the sample
// game's longest name is 20 bytes, its longest script 196, and the longest text its games store
// 61), and a card's cell on a board page, some 350 bytes with the sample's names, stays under
// twice that with a name at the bound.
inline constexpr std::size_t kMaxCardText = 256;
// Effects one card holds, free ones among them: its own, those its traits give it and those
// commands add. The sample game's cards hold at most 7.
inline constexpr int kMaxCardEffects = 256;
// Traits one card holds, free ones among them. A card starts with room for 20 and takes 4 more
// at a time; the sample game's cards bring at most 8 and never take more room in play.
inline constexpr int kMaxCardTraits = 256;

// The bounds, numbered as the owed lines in RunBudgetCounts.
enum class CardBound { Text, Effects, Traits };

// Whether a command may store the text on a card: false past kMaxCardText, and the turn then
// owes its log the line of the bound unless the store was only tried (real false).
bool CardTakesText(std::string_view text, bool real = true);
// Whether a card whose `held` slots of effects (or traits) are all taken may take one more:
// false at the bound, told as above.
bool CardTakesEffectSlot(int held);
bool CardTakesTraitSlot(int held, bool real = true);

// Puts the lines owed by refusals into the turn log. Told at the end of the chain of effects
// whose command was refused (with the run budget's cuts), or at once outside any chain.
void TellCardCuts();
bool CardCutsOwed();

}  // namespace dv
