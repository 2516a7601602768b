#pragma once
// What a read of a card file tells of the file itself beside the cards it reads: the card
// designer keeps the file as its author wrote it (data/card_document.h) and needs to know which of
// its lines made which card.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/records.h"

namespace dv {

struct ReadTrace {
    // What one directive of the file went to: a card of the list read into, a template or the
    // cost card (at `slot` of its list), something else of the game, or nothing (a card left out,
    // a line that places no card).
    enum class Target { None, ListCard, Template, CostCard, Other };
    struct Unit {
        std::size_t begin;  // the directive's first byte
        std::size_t end;    // past the separator of the last item it took
        Target target;
        int slot;
    };

    // A list or template slot that a file it includes placed.
    struct Included {
        int slot;
        std::string file;
        std::string zone = "COLLECTION";  // a card's zone word, as its line gave it
    };
    // What the read of a card could not hold (a trait or effect past what a card holds, a text
    // cut): an edit of the card, which writes only what is held, is asked about before a save.
    struct Note {
        Target target;
        int slot;
        std::string what;
        int count = 1;
    };

    std::string bytes;  // the file as read
    std::vector<Unit> units;
    std::vector<Included> includedCards;
    std::vector<Included> includedTemplates;
    std::vector<Note> notes;
    // The cost card as the file's own lines leave it, whatever an included file brings.
    std::optional<Card> costCard;
    // Whether the files it includes give a cost card, tokens or a game file: Add Cards from File
    // then adds none of them, which would override those.
    bool includesCostCard = false;
    bool includesTokens = false;
    bool includesGameFile = false;

    // Notes what the read of the card at that target and slot could not hold.
    void NoteNotHeld(Target target, int slot, const std::string& what) {
        if (!notes.empty() && notes.back().target == target && notes.back().slot == slot &&
            notes.back().what == what) {
            ++notes.back().count;
            return;
        }
        notes.push_back({target, slot, what});
    }
};

}  // namespace dv
