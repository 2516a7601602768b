/*
 * Draws the player's hand strip and turns pointer events on its slots into queued plays. Redraw
 * builds one view for each slot of player 1's hand and forgets the last hovered slot. Hover
 * displays the card under the pointer once for each slot entered. Release queues the card against
 * the selected target. Each runs inside RunCommand under its command name, and Hover and Release
 * act only while their EngineGuard allows.
 */
#include "ui/main/hand_strip.h"

#include "engine/model/state.h"
#include "engine/model/text_utils.h"
#include "engine/pages/card_pages.h"
#include "game/play_queue.h"
#include "ui/common/engine_guard.h"

namespace dv::ui {
namespace {

// Slots count from 1. A slot out of range, or one holding a card with no name, gives nullptr, so
// callers skip it.
Card* HandCard(int slot) {
    auto& hand = St().Players[1].Hand;
    if (!hand.Has(slot) || hand[slot].Name.empty()) return nullptr;
    return &hand[slot];
}

}  // namespace

std::array<HandSlotView, kHandSlots> HandStrip::Redraw() {
    // Forgetting the hover lets the next Hover display a card even over the same slot, whose card
    // may have changed.
    lastHoverSlot_ = 0;
    std::array<HandSlotView, kHandSlots> views;
    RunCommand("UpdateHand", [&] {
        // The end of a game hides the hand, and the rest of the turn that ended it redraws it.
        if (St().GameRunning == 0) return;
        for (int i = 1; i <= kHandSlots; ++i) {
            const Card* card = HandCard(i);
            if (!card) continue;
            HandSlotView& view = views[i - 1];
            view.visible = true;
            view.picture = ShownPicture(*card, true, 0);
            view.name = card->Name;
            // The colour's first part becomes blue and its third part red, the reverse of the
            // view's red, green, blue order.
            long long first = 0, second = 0, third = 0;
            SplitColor(static_cast<long long>(ColorValue(card->Colour).Num()), first, second,
                       third);
            view.red = static_cast<uint8_t>(third);
            view.green = static_cast<uint8_t>(second);
            view.blue = static_cast<uint8_t>(first);
        }
    });
    return views;
}

bool HandStrip::Hover(int slot) {
    bool shown = false;
    RunCommand("Picture2_MouseMove", [&] {
        EngineGuard guard;
        // Moving within the slot already shown does nothing, so DisplayCard runs once for each
        // slot entered.
        if (!guard || slot == lastHoverSlot_) return;
        Card* card = HandCard(slot);
        if (!card) return;
        lastHoverSlot_ = slot;
        // SelectedCard is saved and put back around the display, so a hover leaves the target of
        // the next play unchanged.
        const int16_t selected = St().SelectedCard;
        presses_.Wait([&] { DisplayCard(*card, 1); });
        St().SelectedCard = selected;
        shown = true;
    });
    presses_.RunHeld();
    return shown;
}

bool HandStrip::Release(int slot, bool rightButton) {
    bool queued = false;
    RunCommand("Picture2_MouseUp", [&] {
        EngineGuard guard;
        Card* card = guard ? HandCard(slot) : nullptr;
        if (!card) return;
        State& st = St();
        // A right-button release sends the card to the discard target instead of the selected one.
        if (rightButton) st.SelectedCard = kDiscardTarget;
        const int16_t target = st.SelectedCard;
        AddAction(slot, target);
        card->PresetTarget = target;
        // The selection is cleared after each queued play, so the next card starts without a
        // chosen target.
        st.SelectedCard = 0;
        DisplayActionList();
        queued = true;
    });
    return queued;
}

}  // namespace dv::ui
