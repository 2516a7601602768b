// A card file read as the designer's and written again with no edit holds what it held, line for
// line; in the writer's form every field the reader takes from it comes back; and what an
// included file brought stays in that file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/card_document.h"
#include "data/card_files.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "tests/data/card_fields.h"
#include "tests/data/designer_read.h"
#include "tests/data/writer_fixture.h"

namespace dv {
namespace {

// These tests write small card files into the fixture's folder and read them back the way the
// designer does. They then check two round trips. Writing the unedited document must give back the
// same lines, and saving the cards with SaveCollection then reading that output must give back the
// same card, cost-card and template fields. The second test edits and removes cards that came from
// an included file. It checks how ChangedIncludedCards reports them and that a write leaves the
// included file alone.
const std::string kExtra = "#EXTRADATA, 2, TURNSTART, , %%%0%0%0%0%0%0%0%0, \r\n";

// Builds one whole card block: the quoted name and key on the #CARD line, one trait line, the
// shared extra-data line, and a blank line that closes the block. Two calls with the same name
// differ only in the key, which is how the duplicate-name rows are made.
std::string CardLines(const std::string& name, const std::string& key) {
    return "#CARD, COLLECTION, \"" + name + "\", \"" + key +
           "\", Set.txt, a.jpg, a-mini.jpg, #FF0000, \"About\"\r\n#TRAIT, \"HP:1\", \r\n" + kExtra +
           "\r\n";
}

// Most rows append this card, so each file holds at least one ordinary card besides whatever the
// row tests.
const std::string kAlpha = CardLines("Alpha", "alpha:11");

// What a read as the designer's gives: the card list, the cost card and the templates, each as
// its fields.
struct Read {
    std::vector<std::string> cards;
    std::string cost;
    std::vector<std::string> templates;
    test::DesignerRead read;
};

class CardFileRoundTripTest : public test::WriterTest {
  protected:
    // Fails the test if the read reports no success. Cards with an empty name are skipped, and the
    // rest are compared as sorted field strings, so card order does not matter. Templates keep the
    // order in which they were read, so a file read back must list them in the same order.
    Read ReadAsDesigner(const std::string& name) {
        Read read;
        read.read = test::ReadAsDesigner(name, (Folder() / name).string());
        EXPECT_TRUE(read.read.read);
        for (const Card& card : read.read.cards)
            if (!card.Name.empty()) read.cards.push_back(test::CardFields(card));
        std::sort(read.cards.begin(), read.cards.end());
        // The cost card's identifier is drawn as it is set up; its file holds none.
        Card cost = read.read.costCard;
        cost.GID = 0;
        read.cost = test::CardFields(cost);
        for (const CardTemplate& t : read.read.templates)
            if (!t.card.Name.empty()) read.templates.push_back(test::TemplateFields(t));
        return read;
    }
    // Dereferences the read result directly, so the named file must already exist in the folder.
    std::string File(const std::string& name) { return *ReadWholeFile(Folder() / name); }
};

TEST_F(CardFileRoundTripTest, EveryFieldReadComesBackFromTheWrittenFile) {
    // The default members let a row give only a label and a body; empty written, told and included
    // mean no line check, no expected message and an empty inc.txt.
    struct Row {
        const char* what;
        std::string body;                       // the file read
        std::vector<std::string> written = {};  // whole lines the writer's form holds as read
        std::string told = {};                  // what the read said, "" for nothing
        std::string included = {};              // "inc.txt", which the file may include
    };
    const std::string quotes =
        "#CARD, COLLECTION, \"Q\", \"q:13\", , , , #FFFFFF, \"Say \"\"hi\"\" &quot;ok\"";
    const std::string pictures =
        "#CARD, COLLECTION, \"Pic\", \"pic:12\", , pic.jpg:art/pic.jpg, "
        "pic-mini.jpg:art/pic-mini.jpg, #00FF00, \"x\"";
    const Row rows[] = {
        {"the file's game file, while another game's is set",
         "#GAMEFILE, Mosslight.gam\r\n\r\n" + kAlpha},
        {"no game file line, while another game's is set", kAlpha},
        {"picture and thumbnail with their locations", pictures + "\r\n" + kExtra, {pictures}},
        {"a cost card with a start time",
         "#COSTCARD\r\n#TRAIT, \"PRICE:1\", \r\n#EFFECT, SELF, TURNSTART, \"MODTRAIT:PRICE:1\"\r\n"
         "#EXTRADATA, 0, TURNSTART, , %%%0%0%0%0%0%0%0%0, \r\n\r\n" +
             kAlpha,
         {"#COSTCARD", "#EXTRADATA, 0, TURNSTART, , %%%0%0%0%0%0%0%0%0, "}},
        {"doubled quotes in a description and a script",
         quotes + "\r\n#EFFECT, SELF, TURNSTART, \"ECHO:\"\"boo\"\"\"\r\n" + kExtra,
         {quotes, "#EFFECT, SELF, TURNSTART, \"ECHO:\"\"boo\"\"\""}},
        {"target words, a menu trigger and trait lines",
         "#CARD, COLLECTION, \"T\", \"t:14\", , , , #FFFFFF, \"\"\r\n"
         "#TRAIT, \"HP:1\", #TRAIT, \"NOTE:a:b\", \r\n#TRAITACTIONDESC, HP, \"Heals\"\r\n"
         "#EFFECT, GIDCARD:TRAIT/X, TURNSTART, \"MODTRAIT:HP:1\"\r\n"
         "#EFFECT, NOBODY, TURNSTART, \"MODTRAIT:HP:2\"\r\n"
         "#EFFECT, SELF, \"MENU:TURNSTART:Pray, twice\", \"ECHO:x\"\r\n" +
             kExtra,
         {"#TRAIT, \"HP:1\", #TRAIT, \"NOTE:a:b\", ", "#TRAITACTIONDESC, HP, \"Heals\"",
          "#EFFECT, GIDCARD:TRAIT/X, TURNSTART, \"MODTRAIT:HP:1\"",
          "#EFFECT, NOBODY, TURNSTART, \"MODTRAIT:HP:2\"",
          "#EFFECT, SELF, \"MENU:TURNSTART:Pray, twice\", \"ECHO:x\""}},
        {"a starter mark, deck rules and a random text",
         "#STARTERDECK\r\n\r\n#DECKRULES, TRAITMINIMUM:#ANY#:30:\r\n\r\n"
         "#CUSTOMSTRING, Names, \"Bob, the bold\"\r\n\r\n" +
             kAlpha},
        {"a template",
         "#CARD, #TEMPLATE, \"Tpl\", \"tpl:15\", , t.jpg, , #FFFFFF, \"\"\r\n" + kExtra +
             "#TEMPLATEDATA, back.bmp, extra.txt, 255\r\n\r\n" + kAlpha,
         {"#TEMPLATEDATA, back.bmp, extra.txt, 255"}},
        {"two cards of one unique name",
         kAlpha + CardLines("Alpha", "alpha:12"),
         {},
         "Left out Alpha (alpha:12, in.txt): a card read before it has the same unique name. "
         "Its lines stay in its file as they are."},
        {"three cards of one unique name",
         kAlpha + CardLines("Alpha", "alpha:12") + CardLines("Alpha", "alpha:13"),
         {},
         "Left out 2 cards that have the unique name of a card read before them; their lines "
         "stay in their files as they are: Alpha (alpha:12, in.txt), Alpha (alpha:13, in.txt)."},
        {"lines of no card of the designer",
         "#RULESCARD\r\n#TRAIT, \"X:1\", \r\n\r\n" + kAlpha +
             "#CARD, INDECK, \"Deck\", \"deck:31\", , , , #FFFFFF, \"\"\r\n\r\n"},
        {"an included set",
         "#INCLUDE, inc.txt\r\n\r\n" + kAlpha,
         {},
         "",
         CardLines("Beta", "beta:21")},
        {"an included set with a zone word",
         "#INCLUDE, inc.txt, COLLECTION\r\n\r\n" + kAlpha,
         {},
         "",
         CardLines("Beta", "beta:21")},
    };
    // Both files are rewritten for each row, so an empty included string blanks inc.txt instead of
    // leaving the previous row's contents.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every file starts with this timestamp line, so the unedited write must reproduce it
        // along with the body.
        WriteFile("in.txt", "#LASTMODIFIED, #2024-01-01 09:00:00#\r\n\r\n" + r.body);
        WriteFile("inc.txt", r.included);
        // A different game file is set before each read, so the rows show how a file's own
        // #GAMEFILE line, or its absence, is read while another game is current.
        St().GameFile = "Other.gam";
        host.messages.clear();
        Read read = ReadAsDesigner("in.txt");
        // An empty expectation means no message at all; otherwise exactly this one message must be
        // the only one.
        const std::vector<std::string> told =
            r.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.told};
        EXPECT_EQ(host.messages, told);

        // Loaded and saved as the designer's file with no edit, it is written back as read.
        const std::string bytes = File("in.txt");
        const DocumentWrite same = WriteDocument(read.read.document, "in.txt", "in.txt");
        // An empty list of differing lines means every line came back unchanged.
        EXPECT_EQ(test::LinesDiffering(bytes, same.text), std::vector<std::string>{});

        // In the writer's form, every field comes back.
        St().CostCard = read.read.costCard;
        St().Templates = read.read.templates;
        St().GameFile = "Other.gam";
        ASSERT_TRUE(SaveCollection(read.read.cards, "out.txt", "COLLECTION", "", 0));
        const std::string text = File("out.txt");
        // Each expected line is searched for between line breaks, so it must appear as a whole
        // line and not just as part of one.
        for (const std::string& line : r.written)
            EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << text;

        host.messages.clear();
        const Read back = ReadAsDesigner("out.txt");
        // No message may come from the output. In the duplicate-name rows, this means the written
        // file holds no second card with the same unique name.
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(back.cards, read.cards);
        EXPECT_EQ(back.cost, read.cost);
        EXPECT_EQ(back.templates, read.templates);
    }
}

TEST_F(CardFileRoundTripTest, AChangedCardOfAnIncludedFileIsNamedAndNotWrittenHere) {
    WriteFile("inc.txt", CardLines("Beta", "beta:21") + CardLines("Gamma", "gamma:22"));
    WriteFile("in.txt", "#INCLUDE, inc.txt\r\n\r\n" + kAlpha);
    Read read = ReadAsDesigner("in.txt");
    List<Card>& cards = read.read.cards;
    CardDocument& document = read.read.document;
    // A document that has just been read reports no changed included cards.
    EXPECT_TRUE(ChangedIncludedCards(document).empty());
    for (Card& card : cards) {
        if (card.Name == "Beta") {
            const Card was = card;
            card.Description = "Changed";
            // EditCard is given the copy taken before the change together with the edited card.
            document.EditCard(was, card);
        }
        // Every card, including Beta and Gamma, is pointed at in.txt. The later expectations still
        // name inc.txt, so the document reports the file each card was read from, not this field.
        card.SetFile = "in.txt";
    }
    EXPECT_EQ(ChangedIncludedCards(document), std::vector<std::string>{"Beta (inc.txt)"});
    for (const Card& card : cards)
        if (card.Name == "Gamma") document.RemoveCard(card);
    EXPECT_EQ(ChangedIncludedCards(document),
              (std::vector<std::string>{"Beta (inc.txt)", "Gamma (inc.txt, deleted)"}));
    EXPECT_TRUE(document.Changed());

    const DocumentWrite write = WriteDocument(document, "in.txt", "in.txt");
    EXPECT_TRUE(ChangedIncludedCards(write.written).empty())
        << "the changes a save could not write are set aside, not asked about again";
    // The edited Beta is not written into in.txt, even though its set file now names in.txt.
    EXPECT_EQ(write.text.find("Beta"), std::string::npos);
    // The included file keeps its original bytes, so neither the edit nor the removal reached it.
    EXPECT_EQ(File("inc.txt"), CardLines("Beta", "beta:21") + CardLines("Gamma", "gamma:22"));

    // A store carries every card itself.
    ASSERT_TRUE(SaveCollection(cards, "store.txt", "#CARDINDECK", "Shop", 0));
    // The store file holds Beta even though the document write left it out.
    EXPECT_NE(File("store.txt").find("\"Beta\""), std::string::npos);
}

}  // namespace
}  // namespace dv
