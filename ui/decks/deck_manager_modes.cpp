/*
 * Puts the shared state into one deck manager mode before the window opens: it sets
 * DeckManagerMode, clears PickingCard and resets the players' hands or TopCards.
 * FinishOpponentDeck returns the mode to edit decks.
 */
#include "ui/decks/deck_manager_modes.h"

#include "engine/model/state.h"
#include "game/startup.h"

namespace dv::ui {
namespace {

void EmptyHands() {
    State& st = St();
    // Only players 1 and 2 get fresh hands of kStartHandSlots slots each.
    st.Players[1].Hand = List<Card>(kStartHandSlots);
    st.Players[2].Hand = List<Card>(kStartHandSlots);
}

}  // namespace

void PrepareOpponentDeck() {
    St().DeckManagerMode = kOpponentDeck;
    St().PickingCard = 0;
}

void FinishOpponentDeck() {
    St().DeckManagerMode = kEditDecks;
}

void PrepareCardTest() {
    State& st = St();
    st.DeckManagerMode = kCardTest;
    st.PickingCard = 0;
    EmptyHands();
    // The test gives TopCards 3 and 4 one slot each; ForgetCardTest later resets these and also
    // lists 1 and 2.
    st.TopCards[3] = List<Card>(1);
    st.TopCards[4] = List<Card>(1);
}

void ForgetCardTest() {
    State& st = St();
    st.TopCards[1] = List<Card>(kStartHandSlots);
    st.TopCards[2] = List<Card>(kStartHandSlots);
    st.TopCards[3] = List<Card>(1);
    st.TopCards[4] = List<Card>(1);
}

void PrepareCardView() {
    St().DeckManagerMode = kCardView;
    St().PickingCard = 0;
    EmptyHands();
}

}  // namespace dv::ui
