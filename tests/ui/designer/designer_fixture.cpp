/*
 * Helpers for the designer tests: they write card files as text, load them through the designer,
 * read files back whole, and list the edit cards by name.
 */
#include "tests/ui/designer/designer_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dv::test {

std::string DesignerTest::FileText(const std::vector<CardText>& cards) {
    std::string text;
    // Starts again on every call, so ids follow a card's position in the list: the first card is
    // 1001 and the second 1002.
    int gid = 1000;
    for (const CardText& c : cards) {
        text += "#CARD, COLLECTION, \"" + c.name + "\", \"" + c.uniqueName + ":" +
                std::to_string(++gid) + "\", , " + c.picture + ", , " + c.colour + ", \"About " +
                c.name + "\"\r\n";
        // A card with no traits gets no #TRAIT line at all, rather than an empty one.
        if (!c.traits.empty()) {
            for (const std::string& trait : c.traits)
                text += "#TRAIT, \"" + trait + "\", ";
            text += "\r\n";
        }
        for (const std::string& line : c.captions)
            text += line + "\r\n";
        for (const std::string& line : c.effects)
            text += line + "\r\n";
        // Every card ends with this line and a blank line, and all lines end in "\r\n".
        text += "#EXTRADATA, " + std::to_string(c.rarity) +
                ", TURNSTART, , %%%0%0%0%0%0%0%0%0, \r\n\r\n";
    }
    return text;
}

std::string DesignerTest::WriteCards(const std::string& name, const std::vector<CardText>& cards) {
    // Each picture is written beside the card file, in the same subfolder as name, with
    // placeholder bytes.
    WriteFile(name, FileText(cards));
    // A set comes with its pictures beside it.
    for (const CardText& c : cards)
        if (!c.picture.empty())
            WriteFile((std::filesystem::path(name).parent_path() / c.picture).string(), "jpeg");
    return (Folder() / name).string();
}

void DesignerTest::OpenWith(const std::string& file) {
    designer.Open(ui::DesignerOpener::MainMenu);
    designer.Activate();
    // Appended, so the load takes this file only if no earlier file answer is still queued.
    dialogs.files.push_back(file);
    designer.LoadCards();
}

std::string DesignerTest::ReadFile(const std::string& path) const {
    // Binary, so "\r\n" line ends come back as written; a file that cannot be opened reads as an
    // empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void DesignerTest::ExpectCardFileNeeded(ui::Designer& shown) {
    for (auto command :
         {&ui::Designer::TestCards, &ui::Designer::ViewCards, &ui::Designer::CreateCustomEnemy}) {
        // Cleared for each command, so each must show exactly this one message.
        dialogs.messages.clear();
        (shown.*command)();
        EXPECT_EQ(dialogs.messages,
                  std::vector<std::string>{"You need to load a card file first."});
    }
}

std::vector<std::string> DesignerTest::EditNames() {
    std::vector<std::string> names;
    for (const Card& card : St().EditCards)
        names.push_back(card.Name);
    return names;
}

}  // namespace dv::test
