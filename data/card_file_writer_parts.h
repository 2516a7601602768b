#pragma once
// Pieces of the card file writers that the player and opponent files share.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/model/records.h"

namespace dv {

// The block of one card, as CardFileText gives it, but a failure propagates to the save.
std::string CardBlock(Card& card, const std::string& zone);
// The writer's star line above a card of that name, without its line end.
std::string CardBanner(const std::string& name);
// The first three lines of a generated store or starter card.
std::string StoreHead(const std::string& name, const std::string& picture,
                      const std::string& thumbnail);
// The banner, tokens, game file and date lines that open a card data file: the game's file, or
// the one given (none: no game file line), and the player's tokens or those given.
struct HeaderLines {
    std::string banner, tokens, gameFile, lastModified;
};
HeaderLines FileHeaderLines(const std::optional<std::string>& gameFile, int32_t tokens);
std::string FileHeader();
std::string FileHeader(const std::optional<std::string>& gameFile);
// The date line of a card data file, as written now.
std::string LastModifiedItem();
// The cost card under its marker line, and a template with its data line, as a card file holds
// them.
std::string CostCardBlock(Card cost);
std::string TemplateBlock(CardTemplate t);
// A card as its file holds it, the set stamp aside: a save stamps it anew.
std::string CardAsWritten(Card card);

}  // namespace dv
