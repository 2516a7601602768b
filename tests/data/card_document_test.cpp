// The designer's card file as a document, over thousands of generated card files: loaded and
// saved with no edit, a file is written back as it was read but for the lines a save renews; with
// one edit, only the edited card's lines, or the lines added, differ, and the file written reads
// back as the designer held it.

#include "data/card_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/card_files.h"
#include "engine/model/cards.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"
#include "tests/data/card_fields.h"
#include "tests/data/card_file_generator.h"
#include "tests/data/designer_read.h"
#include "tests/data/writer_fixture.h"

namespace dv {
namespace {

#ifdef DV_SANITIZED
constexpr int kCases = 1500;
#else
constexpr int kCases = 3000;
#endif

const std::vector<std::string> kShared = {"Shared1", "Shared2"};

std::string SharedCards() {
    std::string text;
    for (const std::string& name : kShared)
        text += "#CARD, COLLECTION, \"" + name + " card\", \"" + name +
                ":77\", inc.txt, , , #FFFFFF, \"Included\"\r\n#TRAIT, \"HP:2\", \r\n\r\n";
    // The tokens and cost card of the including file: Add Cards from File never overrides them.
    return text +
           "#CARD, #TEMPLATE, \"Inc Template\", \"it:5\", , , , #FFFFFF, \"\"\r\n"
           "#TEMPLATEDATA, back.bmp, , 0\r\n\r\n#TOKENS, 9\r\n#COSTCARD\r\n"
           "#EFFECT, SELF, PRICE, \"MODTRAIT:COST:7\"\r\n\r\n";
}

// The include of an added file: its cards keep their zone words when the file is added.
const char* const kAddedInclude =
    "#CARD, PLAYERDECK, \"Deck card\", \"DeckCard:91\", , , , #FFFFFF, \"In the deck\"\r\n\r\n"
    "#CARD, COLLECTION, \"Kept card\", \"KeptCard:92\", , , , #FFFFFF, \"\"\r\n\r\n"
    "#TOKENS, 999\r\n";

const char* const kRefSet =
    "#CARD, INDECK, \"RefA\", \"RefA:61\", Ref.txt, , , #FFFFFF, \"One\"\r\n"
    "#CARD, INDECK, \"RefB\", \"RefB:62\", Ref.txt, , , #FFFFFF, \"Two\"\r\n";

std::string KeyOf(const Card& card) {
    return std::to_string(card.GID) + "/" + card.UniqueName;
}

// A card as its items read, but for what a read may draw anew or a save stamps. An older line of
// six items keeps a picture item "name:location" whole as the name, which a card line written
// in its place splits: the item is the same. Its cost text, which a card line has no item for,
// the save of an edit names before it loses it.
Card Comparable(Card card) {
    card.GID = 0;
    card.CostDesc.clear();
    card.SetFile.clear();
    for (auto [name, item] : {std::pair{&card.Picture, &card.PictureItem},
                              std::pair{&card.Thumbnail, &card.ThumbnailItem}}) {
        if (!item->empty()) *name = *item;
        item->clear();
    }
    return card;
}

std::vector<std::string> Fields(const List<Card>& cards) {
    std::vector<std::string> fields;
    for (const Card& card : cards)
        if (!card.Name.empty()) fields.push_back(test::CardFields(Comparable(card)));
    std::sort(fields.begin(), fields.end());
    return fields;
}

std::vector<std::string> Fields(const List<CardTemplate>& templates) {
    std::vector<std::string> fields;
    for (CardTemplate t : templates) {
        if (t.card.Name.empty()) continue;
        t.card = Comparable(t.card);
        FileNameOf(t.BackPicture);
        fields.push_back(test::TemplateFields(t));
    }
    std::sort(fields.begin(), fields.end());
    return fields;
}

// The text of the written document's blocks but those of the cards and templates given, and of
// the parts a file added gave.
std::string Without(const DocumentWrite& write, const std::set<std::string>& keys,
                    const CardDocument& document) {
    std::string text;
    for (const DocumentBlock& block : write.written.blocks) {
        using Kind = DocumentBlock::Kind;
        if ((block.kind == Kind::Tokens && document.addedTokens) ||
            (block.kind == Kind::GameFile && document.addedGameFile) ||
            (block.kind == Kind::CostCard && document.addedCostCard))
            continue;
        if (block.owner >= 0) {
            const DocumentEntry& entry =
                write.written.entries[static_cast<std::size_t>(block.owner)];
            const std::string key =
                entry.isTemplate ? "T" + std::to_string(entry.slot) : KeyOf(entry.asRead->card);
            if (keys.count(key)) continue;
        }
        text += block.text;
    }
    return text;
}

// Whether the two are the same, or the second has line ends more where the writer's text began
// after a line that had none.
bool SameButLineEnds(const std::string& before, std::string after, const std::string& lineEnd) {
    for (int inserted = 0; inserted <= 3; ++inserted) {
        if (before == after) return true;
        const auto at = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        const std::size_t i = static_cast<std::size_t>(at.first - before.begin());
        if (after.compare(i, lineEnd.size(), lineEnd) != 0) return false;
        after.erase(i, lineEnd.size());
    }
    return false;
}

enum class Edit { Field, Deletion, NewCard, Added, Template };

class CardDocumentTest : public test::WriterTest {
  protected:
    void Fresh() {
        ResetState();
        SetHost(&host);
        State& s = St();
        s.ProgramFolder = Folder();
        s.CurrentFolder = Folder();
        s.Players[1].Id = 1;
        s.Players[2].Id = 2;
        s.FixedNow = "2024-05-01 10:00:00";
        // Picture look-ups go unwatched: a watch of the folder for each of thousands of cases
        // costs the system a wait as it ends.
        FillSubDirectories("");
        s.ImageFoldersBuilt = true;
        s.PictureWatchRefused.assign(s.ImageFolders.begin(), s.ImageFolders.end());
        s.PictureWatchRefused.push_back(s.ProgramFolder.string());
        host.messages.clear();
    }
    std::string Path(const std::string& name) const { return (Folder() / name).string(); }
};

TEST_F(CardDocumentTest, ASavedFileChangesOnlyWhereItsCardsChanged) {
    WriteFile("inc.txt", SharedCards());
    WriteFile("Ref.txt", kRefSet);
    WriteFile("inc2.txt", kAddedInclude);
    WriteFile("other/inc2.txt", kAddedInclude);
    test::CardFileGenerator generator(20261213);
    const std::string path = Path("A.txt");
    int edited = 0;
    for (int c = 0; c < kCases; ++c) {
        Fresh();
        test::CardFileGenerator::Options options{"A.txt"};
        if (generator.OneIn(2)) {
            options.sharedNames = kShared;
            options.include = "inc.txt";
        }
        options.anyLine = !generator.OneIn(4);
        const test::CardFileGenerator::File file = generator.Make(options);
        WriteFile("A.txt", file.text);
        for (const std::string& picture : file.pictures)
            WriteFile(picture, "jpeg");
        SCOPED_TRACE("case " + std::to_string(c) + ":\n" + file.text);

        test::DesignerRead read = test::ReadAsDesigner(path, path);
        ASSERT_TRUE(read.read) << (host.messages.empty() ? "" : host.messages.back());
        std::string blocks;
        for (const DocumentBlock& block : read.document.blocks)
            blocks += block.text;
        ASSERT_EQ(blocks, file.text) << "the blocks are the file";
        ASSERT_FALSE(read.document.Changed());

        const DocumentWrite same = WriteDocument(read.document, "A.txt", path, &read.cards);
        ASSERT_EQ(test::LinesDiffering(file.text, same.text), std::vector<std::string>{});
        ASSERT_FALSE(same.written.Changed());

        // One edit, as the designer makes it.
        CardDocument document = read.document;
        List<Card> cards = read.cards;
        List<CardTemplate> templates = read.templates;
        std::set<std::string> keys;
        std::vector<int> own;
        for (int slot = 1; slot <= cards.size(); ++slot) {
            const int e = document.EntryOfCard(cards[slot]);
            if (e >= 0 &&
                document.entries[static_cast<std::size_t>(e)].origin == CardOrigin::ThisFile)
                own.push_back(slot);
        }
        std::vector<int> ownTemplates;
        for (const DocumentEntry& entry : document.entries)
            if (entry.isTemplate && entry.origin == CardOrigin::ThisFile)
                ownTemplates.push_back(entry.slot);
        auto edit = static_cast<Edit>(generator.Pick(5));
        if ((edit == Edit::Field || edit == Edit::Deletion) && own.empty()) edit = Edit::NewCard;
        if (edit == Edit::Template && ownTemplates.empty()) edit = Edit::NewCard;
        std::string revealed;  // a unique name whose card a deletion may bring to light
        switch (edit) {
            case Edit::Field: {
                Card& card = cards[own[static_cast<std::size_t>(
                    generator.Pick(static_cast<int>(own.size())))]];
                const Card was = card;
                card.Description = "Edited, \"" + generator.Text() + "\"";
                if (card.UniqueName.empty()) card.UniqueName = "Drawn" + std::to_string(c);
                document.EditCard(was, card);
                const std::vector<std::string> lost = document.LostByEdits();
                if (!was.CostDesc.empty()) {
                    EXPECT_TRUE(lost.size() == 1 && lost[0].find(was.Name) == 0 &&
                                lost[0].find(was.CostDesc) != std::string::npos)
                        << "an edit names the cost text it loses";
                }
                keys.insert(KeyOf(was));
                keys.insert(KeyOf(card));
                break;
            }
            case Edit::Deletion: {
                Card& card = cards[own[static_cast<std::size_t>(
                    generator.Pick(static_cast<int>(own.size())))]];
                keys.insert(KeyOf(card));
                revealed = card.UniqueName;
                document.RemoveCard(card);
                card = Card{};
                break;
            }
            case Edit::NewCard: {
                Card card;
                InitCard(card, 1, 0);
                card.Name = "New, \"" + generator.Text() + "\"";
                card.UniqueName = "New" + std::to_string(c);
                card.Colour = "#123456";
                keys.insert(KeyOf(card));
                document.EditCard(Card{}, card);
                cards.PushBack(card);
                break;
            }
            case Edit::Added: {
                test::CardFileGenerator::Options added{"B.txt"};
                added.anyLine = false;
                added.parts = generator.OneIn(2);
                if (generator.OneIn(2)) added.include = "inc2.txt";
                const std::string text = generator.Make(added).text;
                WriteFile("other/B.txt", text);
                revealed = text;
                const int first = cards.size() + 1;
                test::DesignerRead theirs = test::ReadAsDesigner(
                    Path("other/B.txt"), Path("other/B.txt"), cards, kReadAppend);
                ASSERT_TRUE(theirs.read);
                std::vector<std::pair<int, int>> slots;
                for (int k = 1; k <= theirs.templates.size(); ++k)
                    if (!theirs.templates[k].card.Name.empty())
                        slots.push_back({k, templates.PushBack(theirs.templates[k])});
                AddToDocument(document, theirs.document, theirs.cards, first, templates, slots);
                cards = theirs.cards;
                for (int slot = first; slot <= cards.size(); ++slot)
                    keys.insert(KeyOf(cards[slot]));
                for (const auto& [from, slot] : slots)
                    keys.insert("T" + std::to_string(slot));
                break;
            }
            case Edit::Template: {
                const int slot = ownTemplates[static_cast<std::size_t>(
                    generator.Pick(static_cast<int>(ownTemplates.size())))];
                templates[slot].card.Description = "Edited template";
                document.EditTemplate(slot, templates[slot]);
                keys.insert("T" + std::to_string(slot));
                break;
            }
        }
        SCOPED_TRACE("edit " + std::to_string(static_cast<int>(edit)) + "\n" + revealed);
        const bool changes = edit != Edit::Added || cards.size() > read.cards.size() ||
                             templates.size() > read.templates.size() || document.addedTokens ||
                             document.addedGameFile || document.addedCostCard;
        EXPECT_EQ(document.Changed(), changes);
        const DocumentWrite write = WriteDocument(document, "A.txt", path, &cards);
        EXPECT_TRUE(SameButLineEnds(Without(same, keys, document), Without(write, keys, document),
                                    document.lineEnd))
            << "before:\n"
            << Without(same, keys, document) << "\nafter:\n"
            << Without(write, keys, document);
        EXPECT_FALSE(write.written.Changed());

        // The file written reads back as the designer held it.
        Fresh();
        WriteFile("A.txt", write.text);
        const test::DesignerRead back = test::ReadAsDesigner(path, path);
        ASSERT_TRUE(back.read);
        std::vector<std::string> expected = Fields(cards);
        std::vector<std::string> got = Fields(back.cards);
        if (!revealed.empty())
            std::erase_if(got, [&](const std::string& fields) {
                return fields.find("\nUniqueName=" + revealed + "\n") != std::string::npos &&
                       std::count(expected.begin(), expected.end(), fields) <
                           std::count(got.begin(), got.end(), fields);
            });
        EXPECT_EQ(got, expected);
        EXPECT_EQ(Fields(back.templates), Fields(templates));
        // What the file gets from its own lines or its includes no edit overrides.
        if (read.tokens != 0) {
            EXPECT_EQ(back.tokens, read.tokens);
        }
        if (!read.costCard.Name.empty()) {
            EXPECT_EQ(test::CardFields(Comparable(back.costCard)),
                      test::CardFields(Comparable(read.costCard)));
        }
        edited += changes ? 1 : 0;
        if (testing::Test::HasFailure()) break;
        // A folder of thousands of files would make every look-up list them all.
        for (const std::string& picture : file.pictures)
            std::filesystem::remove(Folder() / picture);
    }
    EXPECT_GT(edited, kCases / 2);
}

}  // namespace
}  // namespace dv
