#pragma once
// What one card holds from turn to turn. The run budget bounds the work of one turn; these bound
// what a card keeps: a name command that doubles a name at every turn's end, or an effect that
// adds an effect that adds an effect, would otherwise make a card grow without end. A command
// that would pass a bound is refused, and the turn owes its log a line that says so, once a turn,
// as the run budget's cuts are told.

#include <cstddef>
#include <string_view>

#include "engine/model/records.h"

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
// Bytes of each of a card file's own texts where the read takes them, a set's, an opponent's and
// a player's file alike: a card's name, colour, picture and thumbnail items, cost text, each
// trait item, an effect's target, trigger and script, a trait action's description, a random
// text ("#CUSTOMSTRING"). As a command may store, so that a card a file brings costs the board
// page what one that commands named does: 12,000 cards in play (kMaxInPlay) with their names,
// colours and descriptions read past their bounds make a page of 9.7 MB, which the viewer loads
// in 2.7 s on a loaded machine. A 4 KB name made a board of 11,000 cards 44 MB.
inline constexpr std::size_t kMaxFileCardText = kMaxCardText;
// Bytes of a card file's description. The board never shows it; a card view shows one, and the
// turn log those its "$MYDESC" echoes fill in. 4 KB is some 700 words, twenty times the sample
// game's longest (170 bytes); with its other texts at their bound a card holds at most some
// 4 KB + 256 traits and 256 scripts of 256 bytes (132 KB), whatever CREATECARD copies of it (a
// 10 MB description made each card created a copy of it).
inline constexpr std::size_t kMaxFileCardDescription = 4096;
// Bytes of one mission's text on the games page: its file's "#HTML" items and shown mission
// lines, joined. 4 KB is some 700 words, 27 times the sample game's one mission (152 bytes);
// a hundred missions at the bound add 400 KB to the page, which the viewer loads in well under
// a second (a 9.7 MB board page took 2.7 s). A longer text is cut, the file named. A game
// file's name, picture, header text and help page and a mission's title are held to
// kMaxFileCardText as a card file's texts are.
inline constexpr std::size_t kMaxMissionText = 4096;
// Effects one card holds, free ones among them: its own, those its traits give it and those
// commands add. The sample game's cards hold at most 7.
inline constexpr int kMaxCardEffects = 256;
// Traits one card holds, free ones among them. A card starts with room for 20 and takes 4 more
// at a time; the sample game's cards bring at most 8 and never take more room in play.
inline constexpr int kMaxCardTraits = 256;

// Cards one player's deck holds, however a file or command grows it: NEWENEMY appends a file's
// deck to the opponent's at each run (891,000 cards at turn 8, a turn 48 s). The sample game's
// decks hold at most 60 cards; the timing programs' crowded decks 11,000, one file's copies of a
// card in play; a deck is copied at every read and drawn from every turn.
inline constexpr int kMaxDeckCards = 20000;
// Items one profile keeps unlocked, and their bytes: UNLOCK in an opponent's file kept every item
// it named, and the profile list grew 280 MB in three games, past what a read may read. The
// sample game unlocks one item of 14 bytes.
inline constexpr int kMaxUnlockedItems = 1000;
inline constexpr std::size_t kMaxUnlockedBytes = 64 * 1024;
// Cards the player's collection holds, however commands grow it: a BOOSTER each turn grew it
// without end, and past the 100,000 cards one read may place the saved player file was refused
// whole at the next load. Half that leaves the rest of a player file room; the sample player
// holds 42 cards.
inline constexpr int kMaxCollectionCards = 50000;

// The bounds, numbered as the owed lines in RunBudgetCounts.
enum class CardBound { Text, Effects, Traits, Deck, Unlocked, Collection, Count };

// Whether a command may store the text on a card: false past kMaxCardText, and the turn then
// owes its log the line of the bound unless the store was only tried (real false).
bool CardTakesText(std::string_view text, bool real = true);
// Whether a card whose `held` slots of effects (or traits) are all taken may take one more:
// false at the bound, told as above.
bool CardTakesEffectSlot(int held);
bool CardTakesTraitSlot(int held, bool real = true);
// A read refused for the bound of a deck, or an UNLOCK for the bounds of unlocked items: told
// in the turn log as above. Whether the profile's unlocked items take one more.
void RefuseDeckGrowth();
bool UnlockedTakes(int held, std::size_t heldBytes, std::string_view item);
// Whether the collection of `held` slots, none free, takes one more card: told as above.
bool CollectionTakes(int held);

// The bytes a card holds, its record and what it keeps apart from it: its texts, traits, effects
// and their compiled scripts. An estimate (it counts what a shared list shares with copies as its
// own) of what a kept read holds for it: a card of many effects holds 13 times its file's bytes.
std::size_t CardHeldBytes(const Card& card);

// Puts the lines owed by refusals into the turn log. Told at the end of the chain of effects
// whose command was refused (with the run budget's cuts), or at once outside any chain.
void TellCardCuts();
bool CardCutsOwed();

}  // namespace dv
