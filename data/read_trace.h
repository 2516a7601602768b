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

    std::string bytes;  // the file as read
    std::vector<Unit> units;
    // The list and template slots that the files it includes placed, with the file of each.
    std::vector<std::pair<int, std::string>> includedCards;
    std::vector<std::pair<int, std::string>> includedTemplates;
    // The cost card as the file's own lines leave it, whatever an included file brings.
    std::optional<Card> costCard;
};

}  // namespace dv
