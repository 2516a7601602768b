// The designer edits one card file, its document: an author's session over three folders changes
// nothing outside the folders the document was saved into, and in them only its card file and
// its cards' pictures; each flow that once wrote into another set's folder, lost a line or showed
// another file's cards keeps to the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/card_document.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "tests/data/card_file_generator.h"
#include "tests/data/designer_read.h"
#include "tests/ui/designer/designer_fixture.h"
#include "ui/designer/card_pictures.h"

namespace dv::test {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // Keys are paths relative to the folder, so two snapshots taken before and after a session
    // compare file by file under the same names, with each file's full bytes as the value.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = *ReadWholeFile(entry.path());
    return files;
}

// The files of `after` that are new or changed since `before`.
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
    // A name that is only in `after`, or whose bytes differ, counts as changed. For example,
    // before {"A/A.txt": "x"} and after {"A/A.txt": "y", "C/C.txt": "z"} give {"A/A.txt",
    // "C/C.txt"}.
    std::set<std::string> changed;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) changed.insert(name);
    }
    // A file that is gone is listed with " (removed)" appended. No allowed set in these tests
    // holds such a name, so any removal fails the check that uses it.
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) changed.insert(name + " (removed)");
    return changed;
}

std::string CardLines(const std::string& name, int gid, const std::string& picture,
                      const std::string& art = "") {
    // Builds one card's block: a #CARD line with the name, the key "name:gid", the picture after
    // one empty item, white and "About name"; then one trait, and an #EXTRADATA line with the art
    // name before the fixed run of %0 items. A blank line ends it. With picture "" the line reads
    // `"Aspen", "Aspen:12", , , , #FFFFFF`, the same shape the literal cards below use.
    return "#CARD, COLLECTION, \"" + name + "\", \"" + name + ":" + std::to_string(gid) + "\", , " +
           picture + ", , #FFFFFF, \"About " + name + "\"\r\n#TRAIT, \"HP:2\", \r\n" +
           "#EXTRADATA, 3, TURNSTART, , " + art + "%%%0%0%0%0%0%0%0%0, \r\n\r\n";
}

// The using-declarations make the base fixtures' members public. The row tables' lambdas take the
// fixture as `DesignerDocumentTest&` from outside the class, and reach `designer`, `dialogs`,
// `host`, `Folder` and `WriteFile` through it.
class DesignerDocumentTest : public DesignerTest {
  public:  // the table rows act on the fixture through a reference
    using DesignerTest::designer;
    using DialogsTestOn::dialogs;
    using EngineTest::Folder;
    using EngineTest::host;
    using EngineTest::WriteFile;

  protected:
    // `pictures` is handed to `peers` before the designer is opened, so the picture commands of
    // the session go through this fixture's CardPictures and its `platform`.
    void SetUp() override {
        DesignerTest::SetUp();
        peers.pictures = &pictures;
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
    }

  public:
    // Gives the absolute path under the fixture's folder as a string, the same form the dialogs
    // record and `designer.document.path` holds, so the comparisons below match on exact text.
    std::string Path(const std::string& name) const { return (Folder() / name).string(); }
    // The file dialog hands back the one queued file, so Load Cards opens exactly `file`.
    void Load(const std::string& file) {
        dialogs.files = {file};
        designer.LoadCards();
    }
    // Add Cards from File reads the queued file the same way Load does.
    void Add(const std::string& file) {
        dialogs.files = {file};
        designer.AddCardsFromFile();
    }
    // EditCards is indexed from 1 and the combo from 0, so slot i is combo row i - 1. Every card
    // of that name is selected in turn, so the last one stays shown. A name with no card selects
    // nothing.
    void Show(const std::string& name) {
        for (int i = 1; i <= St().EditCards.size(); ++i)
            if (St().EditCards[i].Name == name) {
                designer.form.controls.CardCombo.Select(i - 1);
                designer.form.CardComboClick(i - 1);
            }
    }
    // The pictures the cards of a card file name.
    std::set<std::string> PicturesOf(const std::string& file) {
        // Reads the file as the designer reads it, passing the path as both arguments. The set
        // merges the picture names of all cards, so a name two cards share counts once.
        const DesignerRead read = ReadAsDesigner(file, file);
        std::set<std::string> names;
        for (const Card& card : read.cards)
            for (const std::string& name : PictureNamesOf(card))
                names.insert(name);
        return names;
    }

    // The tests set `art` before a picture click and read `shown` after a load.
    WritingPlatform platform;
    // Built from the form's pictures and `platform`, which is declared just above it and so is
    // constructed first. The callback commits the form.
    ui::CardPictures pictures{designer.form.pictures, platform, [this] { designer.form.Commit(); }};
};

// Folder A holds Alder (picture and art) and Aspen, whose picture is Card-shared.jpg. B holds
// Birch, which names a Card-shared.jpg with other bytes, and Beech. C starts empty, and every
// picture file holds its own path as bytes so a copy shows where it came from.
TEST_F(DesignerDocumentTest, ASessionOverThreeFoldersChangesOnlyTheFilesItSaved) {
    WriteFile("A/A.txt", CardLines("Alder", 11, "Card-Alder.jpg", "alder-art.jpg") +
                             CardLines("Aspen", 12, "Card-shared.jpg"));
    for (const char* file : {"A/Card-Alder.jpg", "A/alder-art.jpg", "A/Card-shared.jpg"})
        WriteFile(file, std::string("A's ") + file);
    WriteFile("B/B.txt",
              CardLines("Birch", 21, "Card-shared.jpg") + CardLines("Beech", 22, "Card-Beech.jpg"));
    for (const char* file : {"B/Card-shared.jpg", "B/Card-Beech.jpg"})
        WriteFile(file, std::string("B's ") + file);
    WriteFile("Pictures/backs-generic.bmp", "back");
    fs::create_directories(Folder() / "C");
    const std::map<std::string, std::string> before = Files(Folder());

    // After this the designer holds cards of two files, while the document stays A's.
    Load(Path("A/A.txt"));
    Add(Path("B/B.txt"));
    // A new picture of a card of A: composed, and written beside A's file.
    Show("Alder");
    // The description edit gives the session unsaved work. The single yes answers the picture
    // command's question about making a new picture.
    designer.form.OnDescText("Edited");
    platform.art = Path("A/alder-art.jpg");
    dialogs.answers = {true};  // "...make a new one?"
    pictures.MainPicClick();
    // Meanwhile the author changes A's file in a text editor: Save Cards asks, naming it, and No
    // keeps the file on disk and what the designer holds.
    const std::string onDisk = *ReadWholeFile(Folder() / "A/A.txt") + "#TOKENS, 40\r\n";
    WriteFile("A/A.txt", onDisk);
    // Clearing first makes the count below cover only this save's questions.
    dialogs.asked.clear();
    designer.SaveCards();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_NE(dialogs.asked[0].find(Path("A/A.txt")), std::string::npos) << dialogs.asked[0];
    EXPECT_EQ(*ReadWholeFile(Folder() / "A/A.txt"), onDisk);
    EXPECT_TRUE(designer.Unsaved());
    // Yes writes over it; Birch's picture is another file than A's of that name: No keeps A's.
    dialogs.answers = {true, false};
    dialogs.messages.clear();
    designer.SaveCards();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("Birch (\"Card-shared.jpg\": another file of that name"),
              std::string::npos)
        << dialogs.messages[0];
    // Taken right after the save, so the allowed set below names exactly the pictures A's file
    // names now.
    const std::set<std::string> savedIntoA = PicturesOf(Path("A/A.txt"));

    // `folders` records where each file dialog opened. The dialog should open in A, the document's
    // folder, not the folder of the added set B.
    dialogs.folders.clear();
    dialogs.files = {Path("C/C.txt")};
    dialogs.messages.clear();
    designer.SaveCardsAs();
    EXPECT_EQ(dialogs.folders, std::vector<std::string>{(Folder() / "A").string()})
        << "the dialog opens in the document's folder";
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{}) << "every picture is found from C";
    // A card test and the return from it come before one more save, which must still write to C,
    // the path Save As set.
    designer.TestCards();
    designer.ComeBack();
    dialogs.messages.clear();
    designer.SaveCards();
    EXPECT_EQ(designer.document.path, Path("C/C.txt"));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});

    // Only A's file, the pictures it names, C's file and the pictures C names may change. Any
    // other changed or removed file fails with its name.
    std::set<std::string> allowed;
    allowed.insert("A/A.txt");
    for (const std::string& name : savedIntoA)
        allowed.insert("A/" + name);
    allowed.insert("C/C.txt");
    for (const std::string& name : PicturesOf(Path("C/C.txt")))
        allowed.insert("C/" + name);
    const std::set<std::string> changed = Changed(before, Files(Folder()));
    for (const std::string& file : changed)
        EXPECT_TRUE(allowed.count(file)) << file << " changed";
    EXPECT_TRUE(changed.count("A/Card-Alder.jpg")) << "Alder's new picture, beside A";
    EXPECT_TRUE(changed.count("C/Card-Beech.jpg")) << "Beech's picture, beside C";
    // C's Card-shared.jpg holds A's bytes, so the copy was taken from A's folder: Birch's file of
    // that name was refused at the earlier save.
    EXPECT_EQ(*ReadWholeFile(Folder() / "C/Card-shared.jpg"), "A's A/Card-shared.jpg");
    // Each picture C's file names can be found starting from C's own folder.
    for (const std::string& picture : PicturesOf(Path("C/C.txt")))
        EXPECT_NE(FindCardPicture(picture, Folder() / "C"), "") << picture;
}

// The text of the document's blocks but those of the entry given.
std::string Without(const CardDocument& document, int entry) {
    // Joins the text of every block whose owner is not `entry`. A negative entry keeps every
    // block, because no block's owner is then left out.
    std::string text;
    for (const DocumentBlock& block : document.blocks)
        if (block.owner != entry || entry < 0) text += block.text;
    return text;
}

// The blank lines that end the text of the entry's blocks.
std::string BlanksBelow(const CardDocument& document, int entry) {
    // Joins the entry's blocks, then walks back from the end one line at a time while the line
    // holds only spaces, tabs and line ends. For "A\r\n\r\n" (size 5) the first step searches from
    // index 3, finds the '\n' at 2, so begin is 3 and the blank line is taken. The next step finds
    // no '\n' before index 1, so begin is 0, "A" stops the walk, and the result is "\r\n".
    std::string text;
    for (const DocumentBlock& block : document.blocks)
        if (block.owner == entry) text += block.text;
    std::size_t end = text.size();
    while (end > 0) {
        // Searching from end - 2 skips the '\n' that ends the current line, so the search finds
        // the end of the line before it.
        const std::size_t lineStart = text.rfind('\n', end >= 2 ? end - 2 : 0);
        const std::size_t begin = lineStart == std::string::npos || end < 2 ? 0 : lineStart + 1;
        // If any character that is not blank lies within [begin, end), the line is not blank and
        // the walk stops there.
        if (text.find_first_not_of(" \t\r\n", begin) < end) break;
        end = begin;
    }
    return text.substr(end);
}

// Generated card files through the designer's own commands: loaded, every card shown in turn
// (the form commits at each switch), saved and closed with no edit, nothing is asked and the file
// is written back as read but for the lines a save renews; with one card edited on the form, only
// that card's lines differ.
TEST_F(DesignerDocumentTest, ALookChangesNothingAndAnEditChangesOnlyItsCard) {
#ifdef DV_SANITIZED
    // The sanitized build runs fewer cases.
    constexpr int kCases = 40;
#else
    constexpr int kCases = 200;
#endif
    // inc.txt gives the generated files an include holding a six-item #COLLECTION line, a card
    // whose key has an empty name before ":77", a template with #TEMPLATEDATA and a #TOKENS line.
    // Ref.txt holds two cards that name Ref.txt.
    WriteFile("inc.txt",
              "#COLLECTION, \"Old One\", , , #FF0011, \"Costs 2 and a feather\", \"Old\"\r\n\r\n"
              "#CARD, COLLECTION, \"Keyless\", \":77\", , , , #FFFFFF, \"\"\r\n\r\n"
              "#CARD, #TEMPLATE, \"Inc Template\", \"it:5\", , , , #FFFFFF, \"\"\r\n"
              "#TEMPLATEDATA, back.bmp, , 0\r\n\r\n#TOKENS, 9\r\n");
    WriteFile("Ref.txt",
              "#CARD, INDECK, \"RefA\", \"RefA:61\", Ref.txt, , , #FFFFFF, \"One\"\r\n"
              "#CARD, INDECK, \"RefB\", \"RefB:62\", Ref.txt, , , #FFFFFF, \"Two\"\r\n");
    // The fixed seed makes every run generate the same files, and the trace below prints each
    // case's number and text.
    CardFileGenerator generator(20261214);
    const std::string path = Path("A.txt");
    int edited = 0;
    for (int c = 0; c < kCases; ++c) {
        CardFileGenerator::Options options{"A.txt"};
        // Half the cases include inc.txt, and anyLine is false in one case of four.
        if (generator.OneIn(2)) options.include = "inc.txt";
        options.anyLine = !generator.OneIn(4);
        const CardFileGenerator::File file = generator.Make(options);
        WriteFile("A.txt", file.text);
        SCOPED_TRACE("case " + std::to_string(c) + ":\n" + file.text);
        // Each case opens the designer afresh, so nothing from the case before is carried over.
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
        dialogs.asked.clear();
        dialogs.answers.clear();
        Load(path);
        // A load that leaves the document without a path ends the case before any check.
        if (designer.document.path.empty()) continue;  // no card the designer shows
        // Here the combo rows are walked from 0. Each switch makes the form commit, and a commit
        // with nothing edited must not mark the document unsaved.
        for (int i = 0; i < St().EditCards.size(); ++i) {
            designer.form.controls.CardCombo.Select(i);
            designer.form.CardComboClick(i);
        }
        EXPECT_FALSE(designer.Unsaved());
        designer.SaveCards();
        EXPECT_TRUE(designer.Close());
        // The only entry asked is "Load Cards", from the load itself, so neither the save nor the
        // close asked anything.
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Load Cards"}) << "a look asks nothing";
        const std::string saved = ReadFile(path);
        ASSERT_EQ(LinesDiffering(file.text, saved), std::vector<std::string>{});

        // One card of the file's own edited on the form, then another shown.
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
        Load(path);
        // Keeps the slots whose entry comes from this file. Included cards are skipped, and so is
        // a card with no entry (EntryOfCard below 0), so the edit always lands in A.txt's own
        // lines.
        std::vector<int> own;
        for (int slot = 1; slot <= St().EditCards.size(); ++slot) {
            const int e = designer.document.EntryOfCard(St().EditCards[slot]);
            if (e >= 0 && designer.document.entries[static_cast<std::size_t>(e)].origin ==
                              CardOrigin::ThisFile)
                own.push_back(slot);
        }
        if (own.empty()) continue;
        const int slot =
            own[static_cast<std::size_t>(generator.Pick(static_cast<int>(own.size())))];
        // A copy of the document taken before the edit, so its blocks and blank lines can be
        // compared with those after the save.
        const CardDocument before = designer.document;
        const int entry = before.EntryOfCard(St().EditCards[slot]);
        designer.form.controls.CardCombo.Select(slot - 1);
        designer.form.CardComboClick(slot - 1);
        designer.form.OnDescText("Edited " + std::to_string(c));
        // Pick takes a combo row from 0, and it may be the edited card's own row. The switch makes
        // the form commit the new description.
        const int other = generator.Pick(St().EditCards.size());
        designer.form.controls.CardCombo.Select(other);
        designer.form.CardComboClick(other);
        EXPECT_TRUE(designer.Unsaved());
        dialogs.asked.clear();
        // Yes answers any question the save asks, and each question must name the card as it was
        // read.
        dialogs.answers = {true};  // what an edit of the card loses, if anything
        designer.SaveCards();
        for (const std::string& question : dialogs.asked)
            EXPECT_NE(
                question.find(before.entries[static_cast<std::size_t>(entry)].asRead->card.Name),
                std::string::npos)
                << question;
        EXPECT_FALSE(designer.Unsaved());
        // The edited card's entry is looked up again after the save by its new description, since
        // its index in the saved document may differ from `entry`.
        int written = -1;
        for (const Card& card : St().EditCards)
            if (card.Description == "Edited " + std::to_string(c))
                written = designer.document.EntryOfCard(card);
        ASSERT_GE(written, 0);
        // With the edited card's blocks taken out of both texts, no line may differ.
        EXPECT_EQ(LinesDiffering(Without(before, entry), Without(designer.document, written)),
                  std::vector<std::string>{})
            << "only the edited card's lines differ";
        EXPECT_EQ(BlanksBelow(before, entry), BlanksBelow(designer.document, written))
            << "the blank lines below the edited card stay as they were";
        // What the designer holds and what was written to disk must be the same text.
        EXPECT_EQ(designer.document.Text(), ReadFile(path));
        ++edited;
        // Stops at the first failing case, so the trace shows one file and not many.
        if (testing::Test::HasFailure()) break;
    }
    // More than half the cases must reach the edit, which keeps the skips above from hollowing out
    // the test; with 200 cases at least 101 must.
    EXPECT_GT(edited, kCases / 2);
}

// The lines of a card file that an edit keeps, and what it tells before a save, through the
// designer's commands.
TEST_F(DesignerDocumentTest, AnEditKeepsEveryLineThatIsNotTheCards) {
    // A header of a line of 41 asterisks and a title line, as a card file's opening comment.
    const std::string header =
        std::string(41, '*') + "\r\n***********  CARD DATA FILE *************\r\n";
    const std::string alder =
        "#CARD, COLLECTION, \"Alder\", \"Alder:11\", , , , #FFFFFF, \"About\"";
    // One card with 300 traits; its row expects the save's question to name it.
    std::string manyTraits = "#CARD, COLLECTION, \"Many\", \"Many:13\", , , , #FFFFFF, \"\"\r\n";
    for (int t = 1; t <= 300; ++t)
        manyTraits += "#TRAIT, \"T" + std::to_string(t) + ":1\"\r\n";
    // `file` is written as A/A.txt before the load, `act` runs after the load, and `check` gets
    // the file's bytes as they are on disk after `act`.
    struct Row {
        const char* what;
        std::string file;
        std::function<void(DesignerDocumentTest&)> act;
        std::function<void(DesignerDocumentTest&, const std::string&)> check;
    };
    auto editAlder = [](DesignerDocumentTest& t) {
        t.Show("Alder");
        t.designer.form.OnDescText("Edited");
        t.designer.SaveCards();
    };
    const Row rows[] = {
        {"an author's comment above a card and the header's lines stay through an edit and a "
         "delete",
         header + "*** balanced in v2: keep POWER at 2 ***\r\n" + alder + "\r\n\r\n" +
             "*** keep ***\r\n" + CardLines("Aspen", 12, ""),
         [](DesignerDocumentTest& t) {
             // Aspen's delete is confirmed with yes before Alder is edited, so the save writes
             // both the delete and the edit at once.
             t.Show("Aspen");
             t.dialogs.answers = {true};
             t.designer.DeleteCard();
             t.Show("Alder");
             t.designer.form.OnDescText("Edited");
             t.designer.SaveCards();
         },
         [&](DesignerDocumentTest&, const std::string& saved) {
             // The header and the author's comment stay at the very start of the file, right above
             // Alder's #CARD line.
             EXPECT_EQ(saved.find(header + "*** balanced in v2: keep POWER at 2 ***\r\n#CARD"), 0u);
             EXPECT_NE(saved.find("\"Edited\""), std::string::npos);
             // The "*** keep ***" line that stood above Aspen stays after Alder's blank line even
             // though Aspen is gone.
             EXPECT_NE(saved.find(", \r\n\r\n*** keep ***\r\n"), std::string::npos) << saved;
             EXPECT_EQ(saved.find("Aspen"), std::string::npos);
         }},
        {"a byte order mark, a line among the card's and the blanks below it stay where they were",
         "\xEF\xBB\xBF" + alder +
             "\r\n#TRAIT, \"HP:2\", \r\n// note\r\n#NOTADIRECTIVE, x\r\n"
             "#EXTRADATA, 3, TURNSTART, , %%%0%0%0%0%0%0%0%0, \r\n   \r\n" +
             CardLines("Aspen", 12, ""),
         editAlder,
         [](DesignerDocumentTest&, const std::string& saved) {
             // The byte order mark stays at offset 0, right before the first card.
             EXPECT_EQ(saved.find("\xEF\xBB\xBF#CARD, COLLECTION, \"Alder\""), 0u) << saved;
             // The comment line and the unknown directive stay in place among Alder's lines, right
             // after its edited #CARD line.
             EXPECT_NE(saved.find("\"Edited\"\r\n#TRAIT, \"HP:2\", \r\n// note\r\n#NOTADIRECTIVE, "
                                  "x\r\n#EXTRADATA"),
                       std::string::npos)
                 << saved;
             // The line of three spaces below Alder stays as it was, right before Aspen.
             EXPECT_NE(saved.find(", \r\n   \r\n#CARD, COLLECTION, \"Aspen\""), std::string::npos)
                 << saved;
         }},
        {"a stray item on an edited card's line is named before the save, and No keeps the file",
         alder + ", stray\r\n\r\n",
         [&](DesignerDocumentTest& t) {
             // No answers the question about the stray item, so the save writes nothing and the
             // edit stays unsaved.
             t.dialogs.answers = {false};
             editAlder(t);
             EXPECT_TRUE(t.designer.Unsaved());
         },
         [&](DesignerDocumentTest& t, const std::string& saved) {
             // The file is unchanged. asked holds the load's "Load Cards" and then the question
             // naming the stray item.
             EXPECT_EQ(saved, alder + ", stray\r\n\r\n");
             ASSERT_EQ(t.dialogs.asked.size(), 2u);
             EXPECT_NE(t.dialogs.asked[1].find("Alder (the item \"stray\""), std::string::npos);
         }},
        {"a six-item card only looked at stays; edited, its cost text is named before the save",
         "#COLLECTION, \"Old One\", , , #FF0011, \"Costs 2 and a feather\", \"Old\"\r\n\r\n" +
             CardLines("Aspen", 12, ""),
         [](DesignerDocumentTest& t) {
             // Only looking at the six-item card must let Close go through with nothing asked
             // beyond the load.
             t.Show("Aspen");
             t.Show("Old One");
             EXPECT_TRUE(t.designer.Close());
             EXPECT_EQ(t.dialogs.asked, std::vector<std::string>{"Load Cards"});
             t.designer.Open(ui::DesignerOpener::MainMenu);
             // asked is not cleared after the reopen, so the second "Load Cards" is its entry 1
             // and the cost question is entry 2.
             t.Load(t.Path("A/A.txt"));
             t.Show("Old One");
             t.designer.form.OnDescText("Edited");
             t.dialogs.answers = {true};
             t.designer.SaveCards();
         },
         [](DesignerDocumentTest& t, const std::string& saved) {
             ASSERT_EQ(t.dialogs.asked.size(), 3u);
             EXPECT_NE(t.dialogs.asked[2].find("Old One (its cost text \"Costs 2 and a feather\")"),
                       std::string::npos);
             EXPECT_NE(saved.find("\"Edited\""), std::string::npos);
         }},
        {"a card of more traits than a card holds is named before an edit of it is saved",
         manyTraits + "\r\n",
         [](DesignerDocumentTest& t) {
             // No answers the question about the traits, so the file must stay byte for byte.
             t.Show("Many");
             t.designer.form.OnDescText("Edited");
             t.dialogs.answers = {false};
             t.designer.SaveCards();
         },
         [&](DesignerDocumentTest& t, const std::string& saved) {
             EXPECT_EQ(saved, manyTraits + "\r\n");
             EXPECT_NE(t.dialogs.asked.back().find("Many (a trait past those it holds (44))"),
                       std::string::npos)
                 << t.dialogs.asked.back();
         }},
        {"an edited card whose description the read cut is named before the save, and No keeps "
         "the file",
         "#CARD, COLLECTION, \"Long\", \"Long:14\", , , , #FFFFFF, \"" + std::string(5000, 'x') +
             "\"\r\n\r\n",
         [](DesignerDocumentTest& t) {
             // The rename through the first card text counts as an edit. No to the question keeps
             // the full 5000-byte description in the file.
             t.Show("Long");
             t.designer.form.OnCardText(0, "Renamed");
             t.dialogs.answers = {false};
             t.designer.SaveCards();
         },
         [](DesignerDocumentTest& t, const std::string& saved) {
             EXPECT_NE(saved.find(std::string(5000, 'x')), std::string::npos);
             EXPECT_NE(t.dialogs.asked.back().find("Long (its description cut to 4096 bytes"),
                       std::string::npos)
                 << t.dialogs.asked.back();
         }},
        {"Add Cards from File overrides nothing the file's include gives; an added include's card "
         "keeps its zone; an added deck card cannot hide an included one",
         "#INCLUDE, incA.txt\r\n\r\n" + CardLines("Alder", 11, ""),
         [](DesignerDocumentTest& t) {
             // incA.txt is written with the same text both in A and at the fixture's root, and the
             // same is done for incB.txt below.
             t.WriteFile(
                 "A/incA.txt",
                 "#TOKENS, 9\r\n#COSTCARD\r\n#EFFECT, SELF, PRICE, \"MODTRAIT:COST:9\"\r\n\r\n" +
                     CardLines("Ivy", 31, ""));
             t.WriteFile("incA.txt", *ReadWholeFile(t.Folder() / "A/incA.txt"));
             // B brings its own #TOKENS and #COSTCARD, a deck card Ivy with the same unique name
             // as A's included Ivy, and an include holding a deck card.
             t.WriteFile("B/B.txt",
                         "#INCLUDE, incB.txt\r\n\r\n#TOKENS, 999\r\n#COSTCARD\r\n"
                         "#EFFECT, SELF, PRICE, \"MODTRAIT:COST:7\"\r\n\r\n"
                         "#CARD, PLAYERDECK, \"Ivy\", \"Ivy:31\", , , , #FFFFFF, \"\"\r\n\r\n" +
                             CardLines("Birch", 21, ""));
             const std::string deck =
                 "#CARD, PLAYERDECK, \"Deck card\", \"Deck:91\", , , , #FFFFFF, \"\"\r\n\r\n";
             t.WriteFile("B/incB.txt", deck);
             t.WriteFile("incB.txt", deck);
             t.Load(t.Path("A/A.txt"));
             t.Add(t.Path("B/B.txt"));
             t.designer.SaveCards();
         },
         [](DesignerDocumentTest& t, const std::string& saved) {
             // Nothing B's file sets at file level reaches A's file, and B's Ivy is left out with
             // a host message, while the deck card from B's include is written with its zone.
             EXPECT_EQ(saved.find("#TOKENS"), std::string::npos) << saved;
             EXPECT_EQ(saved.find("#COSTCARD"), std::string::npos) << saved;
             EXPECT_NE(saved.find("#CARD, PLAYERDECK, \"Deck card\""), std::string::npos) << saved;
             EXPECT_EQ(saved.find("\"Ivy\""), std::string::npos) << saved;
             EXPECT_TRUE(std::any_of(
                 t.host.messages.begin(), t.host.messages.end(),
                 [](const std::string& message) { return message.starts_with("Left out Ivy"); }));
         }},
        {"after Save without those changes about an included template, a close asks nothing",
         "#INCLUDE, incT.txt\r\n\r\n" + CardLines("Alder", 11, ""),
         [](DesignerDocumentTest& t) {
             // The included template has the same name as A's card Alder.
             const std::string inc =
                 "#CARD, #TEMPLATE, \"Alder\", \"at:5\", , , , #FFFFFF, \"\"\r\n"
                 "#TEMPLATEDATA, back.bmp, , 0\r\n\r\n";
             t.WriteFile("A/incT.txt", inc);
             t.WriteFile("incT.txt", inc);
             t.Load(t.Path("A/A.txt"));
             t.Show("Alder");
             t.designer.SaveAsTemplate();
             // Yes answers the save's question. With asked cleared after it, the close that
             // follows must ask nothing.
             t.dialogs.answers = {true};
             t.designer.SaveCards();
             t.dialogs.asked.clear();
             EXPECT_TRUE(t.designer.Close());
         },
         [](DesignerDocumentTest& t, const std::string&) {
             EXPECT_EQ(t.dialogs.asked, std::vector<std::string>{});
         }},
    };
    // A and B are removed for each row, so every row starts from only its own file. The designer
    // is opened again and the dialogs and host messages are reset before the load.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const char* folder : {"A", "B"})
            fs::remove_all(Folder() / folder);
        WriteFile("A/A.txt", r.file);
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
        dialogs.asked.clear();
        dialogs.answers.clear();
        host.messages.clear();
        Load(Path("A/A.txt"));
        r.act(*this);
        r.check(*this, *ReadWholeFile(Folder() / "A/A.txt"));
    }
}

// Each flow once: where it once wrote into another folder, asked with nothing changed, or showed
// another file's cards, it keeps to the document.
TEST_F(DesignerDocumentTest, EachFlowKeepsToTheDocument) {
    struct Row {
        const char* what;
        std::function<void(DesignerDocumentTest&)> act;
        std::function<void(DesignerDocumentTest&)> check;
    };
    const Row rows[] = {
        {"a loaded file closed with nothing changed is not asked about",
         [](DesignerDocumentTest& t) {
             // Loads and shows a card without editing, then closes.
             t.Load(t.Path("A/A.txt"));
             t.Show("Aspen");
             t.dialogs.asked.clear();
             EXPECT_TRUE(t.designer.Close());
         },
         [](DesignerDocumentTest& t) { EXPECT_EQ(t.dialogs.asked, std::vector<std::string>{}); }},
        {"a new picture over a file that is not the card's own is asked about; No keeps the file",
         [](DesignerDocumentTest& t) {
             // Aspen names a picture that is missing, and a Card-Aspen.jpg that is not its own
             // picture lies beside A.
             t.WriteFile("A/A.txt", CardLines("Aspen", 12, "aspen-old.jpg"));
             t.WriteFile("A/Card-Aspen.jpg", "someone's");
             t.Load(t.Path("A/A.txt"));
             t.Show("Aspen");
             t.platform.art = t.Path("A/alder-art.jpg");
             // Yes makes a new picture, and no refuses to write over the existing Card-Aspen.jpg.
             t.dialogs.answers = {true, false};  // a new picture; replace another's file
             t.pictures.MainPicClick();
             t.designer.SaveCard();
         },
         [](DesignerDocumentTest& t) {
             // The other file keeps its bytes. The messages are the load's warning about the
             // missing picture, then the notice that Aspen got no new picture.
             EXPECT_EQ(*ReadWholeFile(t.Folder() / "A/Card-Aspen.jpg"), "someone's");
             EXPECT_EQ(t.dialogs.messages,
                       (std::vector<std::string>{
                           "A.txt names pictures that are neither beside it nor on the picture "
                           "search path: Aspen (\"aspen-old.jpg\").",
                           "Aspen has no new picture: \"Card-Aspen.jpg\" in " +
                               (t.Folder() / "A").string() + " was kept as it was."}));
         }},
        {"the load and Save Cards As name the cards whose pictures the file will not find",
         [](DesignerDocumentTest& t) {
             // Card-gone.jpg exists nowhere, so both the load and the save into C must name Alder,
             // each message naming its own file.
             t.WriteFile("A/A.txt", CardLines("Alder", 11, "Card-gone.jpg"));
             t.Load(t.Path("A/A.txt"));
             t.dialogs.files = {t.Path("C/C.txt")};
             t.designer.SaveCardsAs();
         },
         [](DesignerDocumentTest& t) {
             EXPECT_EQ(t.dialogs.messages,
                       (std::vector<std::string>{
                           "A.txt names pictures that are neither beside it nor on the picture "
                           "search path: Alder (\"Card-gone.jpg\").",
                           "C.txt names pictures that are neither beside it nor on the picture "
                           "search path: Alder (\"Card-gone.jpg\")."}));
         }},
        {"Add Cards from File names the cards the designer holds, opens in the document's folder "
         "and shows the card it showed",
         [](DesignerDocumentTest& t) {
             // B's Aspen has the same unique name as A's, so the add leaves it out.
             t.WriteFile("B/B.txt", CardLines("Aspen", 12, "") + CardLines("Beech", 22, ""));
             t.Load(t.Path("A/A.txt"));
             t.Show("Aspen");
             t.dialogs.folders.clear();
             t.Add(t.Path("B/B.txt"));
         },
         [](DesignerDocumentTest& t) {
             // The add's dialog opens in A, the document's folder, and the form still shows Aspen
             // as before the add.
             EXPECT_EQ(t.dialogs.folders, std::vector<std::string>{(t.Folder() / "A").string()});
             EXPECT_EQ(t.host.messages, std::vector<std::string>{
                                            "Left out Aspen (Aspen:12, " + t.Path("B/B.txt") +
                                            "): the designer holds a card of that unique name."});
             EXPECT_EQ(t.designer.form.controls.CardText[0], "Aspen");
             EXPECT_EQ(St().CurrentCard.Name, "Aspen");
         }},
        {"a picture the file names with its location is shown from there",
         [](DesignerDocumentTest& t) {
             // The picture item gives a name and a location after the colon, and the shown path is
             // that location under the fixture's folder.
             t.WriteFile("Pictures/Far/Card-far.jpg", "far");
             t.WriteFile("A/A.txt",
                         CardLines("Alder", 11, "Card-far.jpg:Pictures/Far/Card-far.jpg"));
             t.Load(t.Path("A/A.txt"));
         },
         [](DesignerDocumentTest& t) {
             EXPECT_EQ(t.platform.shown, (t.Folder() / "Pictures/Far/Card-far.jpg").string());
         }},
        {"the card test starts from this file's hand",
         [](DesignerDocumentTest& t) {
             t.Load(t.Path("A/A.txt"));
             // A card of A's file is put in the hand. Loading B must clear every card of
             // TopCards[1].
             St().TopCards[1][1] = St().EditCards[1];
             t.WriteFile("B/B.txt", CardLines("Beech", 22, ""));
             t.Load(t.Path("B/B.txt"));
         },
         [](DesignerDocumentTest&) {
             for (const Card& card : St().TopCards[1])
                 EXPECT_EQ(card.Name, "") << "a card of the file before";
         }},
    };
    // Each row starts from A's two cards with their picture files and an empty C. A, B, C and
    // Pictures are removed first, and ImageFoldersBuilt is cleared since Pictures was just
    // removed.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const char* folder : {"A", "B", "C", "Pictures"})
            fs::remove_all(Folder() / folder);
        WriteFile("A/A.txt", CardLines("Alder", 11, "Card-Alder.jpg", "alder-art.jpg") +
                                 CardLines("Aspen", 12, "Card-Aspen.jpg"));
        for (const char* file : {"A/Card-Alder.jpg", "A/alder-art.jpg", "A/Card-Aspen.jpg"})
            WriteFile(file, "jpeg");
        fs::create_directories(Folder() / "C");
        St().ImageFoldersBuilt = false;
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
        dialogs.messages.clear();
        host.messages.clear();
        r.act(*this);
        r.check(*this);
    }
}

}  // namespace
}  // namespace dv::test
