// The designer's card files: loading, adding and saving them, stores and starter decks, and the
// hand-overs to the deck manager. A cancelled choice or question changes and writes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/model/card_lists.h"
#include "engine/model/cards.h"
#include "engine/model/text_utils.h"
#include "tests/data/golden.h"
#include "tests/ui/designer/designer_fixture.h"

namespace dv::test {
namespace {

namespace fs = std::filesystem;

// Drives a ui::Designer through scripted dialog answers and checks what reaches disk, the edit
// list, the document path and the recorded hand-overs. Each test queues its answers in
// dialogs.files, dialogs.inputs and dialogs.answers before calling a command, and a std::nullopt
// entry stands for a cancelled dialog. OpenSet writes a two-card set, Gamma then Alpha, and loads
// it as the designer's file, which most tests start from. Files snapshots every file of the test
// folder with its full text, so a comparison of two snapshots catches any file written, changed or
// added.
class DesignerFilesTest : public DesignerTest {
  protected:
    ui::CardForm& form = designer.form;
    // Full path of the set OpenSet wrote; tests compare document.path with it to show that the
    // designer's file did not move.
    std::string setFile;

    void OpenSet() {
        setFile = WriteCards("set.txt",
                             {{"Gamma", "c", {"HP:3"}, {}, {}}, {"Alpha", "a", {"HP:1"}, {}, {}}});
        OpenWith(setFile);
    }
    // Every file of the test's folder with its text.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        // Keyed by file name only, so a file in a subfolder is not read, and each file's whole
        // text is compared, not just its presence.
        for (const auto& entry : fs::directory_iterator(Folder()))
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return files;
    }
};

TEST_F(DesignerFilesTest, ACancelChangesAndWritesNothing) {
    // One command with the answers it is given: files feeds the file dialog and inputs the name
    // question, in order.
    struct Row {
        const char* what;
        void (ui::Designer::*command)();
        std::deque<std::optional<std::string>> files;
        std::deque<std::optional<std::string>> inputs;
    };
    const std::string out = (Folder() / "out.txt").string();
    // The two "no name" rows choose a file and then cancel the name question, so a store or
    // starter file must not be written even after a target was picked.
    const Row rows[] = {
        {"Load Cards", &ui::Designer::LoadCards, {std::nullopt}, {}},
        {"Add Cards from File", &ui::Designer::AddCardsFromFile, {std::nullopt}, {}},
        {"Save Cards As...", &ui::Designer::SaveCardsAs, {std::nullopt}, {}},
        {"Create Card Store, no file", &ui::Designer::CreateCardStore, {std::nullopt}, {}},
        {"Create Card Store, no name", &ui::Designer::CreateCardStore, {out}, {std::nullopt}},
        {"Create Starter Deck Builder, no file",
         &ui::Designer::CreateStarterDeckBuilder,
         {std::nullopt},
         {}},
        {"Create Starter Deck Builder, no name",
         &ui::Designer::CreateStarterDeckBuilder,
         {out},
         {std::nullopt}},
        {"Edit Existing Enemy", &ui::Designer::EditExistingEnemy, {std::nullopt}, {}},
    };
    OpenSet();
    // Taken once: each row must leave the folder, the names and the path as OpenSet left them, so
    // one cancel that writes anything fails every row after it.
    const auto before = Files();
    const std::vector<std::string> names = EditNames();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        dialogs.files = r.files;
        dialogs.inputs = r.inputs;
        (designer.*r.command)();
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(EditNames(), names);
        EXPECT_EQ(designer.document.path, setFile);
        // The call is recorded with DeckManagerMode, so a last entry of "EditEnemyDeck:1" would
        // mean a cancelled Edit Existing Enemy still handed over to the deck manager.
        EXPECT_TRUE(peers.calls.empty() || peers.calls.back() != "EditEnemyDeck:1");
    }
}

TEST_F(DesignerFilesTest, AFirstSaveAsksACancelWritesNothing) {
    designer.Open(ui::DesignerOpener::MainMenu);
    designer.Activate();
    form.OnCardText(0, "Solo");
    // New cards have no path, so the first SaveCards asks for a file; this cancels that dialog.
    dialogs.files = {std::nullopt};
    designer.SaveCards();
    EXPECT_TRUE(designer.document.path.empty());
    // Nothing is written to the folder before this, so any file at all here comes from the
    // cancelled save.
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(DesignerFilesTest, EmptyStoreAndStarterNamesAreRefused) {
    OpenSet();
    const std::string out = (Folder() / "out.txt").string();
    for (auto command : {&ui::Designer::CreateCardStore, &ui::Designer::CreateStarterDeckBuilder}) {
        dialogs.files = {out};
        // An empty answer is not a cancel: the name question was answered, with nothing, and each
        // command must refuse it with its own message.
        dialogs.inputs = {std::string()};
        (designer.*command)();
        EXPECT_FALSE(fs::exists(out));
    }
    const std::vector<std::string> expected = {
        "The store needs a name; nothing was written.",
        "The starter deck needs a name; nothing was written."};
    // Exactly these two, in command order, so neither refusal may show any other message.
    EXPECT_EQ(dialogs.messages, expected);
}

TEST_F(DesignerFilesTest, StoreAndStarterTexts) {
    OpenSet();
    St().GameFile = "Mosslight.gam";
    // Fixed before both commands so the written texts can be compared with the golden files.
    St().Players[1].Tokens = 500;
    struct Row {
        void (ui::Designer::*command)();
        const char* name;
        const char* golden;
    };
    const Row rows[] = {
        {&ui::Designer::CreateCardStore, "Moss Market", "store.golden.txt"},
        {&ui::Designer::CreateStarterDeckBuilder, "Marsh Starter", "starter.golden.txt"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.golden);
        const std::string out = (Folder() / r.golden).string();
        dialogs.files = {out};
        dialogs.inputs = {std::string(r.name)};
        (designer.*r.command)();
        // The include line names the designer's file from the program folder, the test's own.
        data_files::ExpectFileGolden(std::string("../ui/designer/") + r.golden, ReadFile(out));
    }
}

// The file answer has no extension, and the saved path must come back with ".txt" added.
TEST_F(DesignerFilesTest, SavingWritesTheFileSortedAndStampsSetFilesFromTheSecondSave) {
    designer.Open(ui::DesignerOpener::MainMenu);
    designer.Activate();
    form.OnCardText(0, "Zeta");
    designer.SaveCard();
    // Zeta was committed by SaveCard, so the file holds two cards and the form now shows the blank
    // card named Eta.
    designer.NewCardFromTemplate();  // a blank card
    form.OnCardText(0, "Eta");
    form.OnTraitText(0, "HP");
    form.OnValueText(0, "2");
    const std::string file = (Folder() / "mine").string();
    dialogs.files = {file};
    designer.SaveCards();
    EXPECT_EQ(designer.document.path, file + ".txt");
    EXPECT_EQ(St().CurrentCard.Name, "Eta") << "the form goes on with the card it showed";
    EXPECT_EQ(St().EditCards[St().EditIndex].Name, "Eta");

    List<Card> read;
    ReadCards(read, designer.document.path, St().LoadPlayer);
    // The list read back is indexed from 1: read[1] and read[2] are the two cards, sorted by name,
    // so Eta comes before Zeta.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].Name, "Eta");
    EXPECT_EQ(read[2].Name, "Zeta");
    // A first save leaves SetFile empty; only the save after it stamps it.
    EXPECT_EQ(read[1].SetFile, "");
    EXPECT_EQ(read[1].TraitValues[GetTraitNum(read[1], "HP")], "2");

    // The single scripted file answer was taken by the first save, so this save goes to
    // document.path.
    designer.SaveCards();
    EXPECT_TRUE(dialogs.files.empty());
    ReadCards(read, designer.document.path, St().LoadPlayer);
    for (const Card& card : read)
        EXPECT_EQ(card.SetFile, "mine.txt") << card.Name;
}

TEST_F(DesignerFilesTest, SaveAsMakesTheChosenFileTheDesignersFile) {
    OpenSet();
    const std::string other = (Folder() / "other.txt").string();
    form.OnValueText(0, "8");
    dialogs.files = {other};
    designer.SaveCardsAs();
    EXPECT_EQ(designer.document.path, other);
    List<Card> read;
    ReadCards(read, other, St().LoadPlayer);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].TraitValues[1], "8");
}

// A card file the player aimed outside the program folder with a save dialog was refused as if a
// shared file had named it: "Not saved: ... lies outside the program folder."
TEST_F(DesignerFilesTest, EverySaveDialogSavesWhereThePlayerChose) {
    OpenSet();
    // A sibling of the test folder, so every target lies outside the program folder.
    const fs::path chosen = Folder().string() + "-chosen";
    fs::create_directories(chosen);
    struct Row {
        void (ui::Designer::*command)();
        const char* file;
        const char* holds;
    };
    const Row rows[] = {{&ui::Designer::SaveCardsAs, "As.txt", "Alpha"},
                        {&ui::Designer::SaveCards, "As.txt", "Alpha"},
                        {&ui::Designer::CreateCardStore, "Store.txt", "Named"},
                        {&ui::Designer::CreateStarterDeckBuilder, "Starter.txt", "Named"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        dialogs.files = {(chosen / r.file).string()};
        dialogs.inputs = {std::string("Named")};
        (designer.*r.command)();
        // The streamed front() runs only when the check fails, that is, when the vector is not
        // empty.
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        // Card files must hold the set's card Alpha, stores and starters the answered name
        // "Named".
        EXPECT_NE(ReadFile((chosen / r.file).string()).find(r.holds), std::string::npos);
    }
    fs::remove_all(chosen);
}

// Alpha is in both files, and the copy already loaded is kept, not the HP 9 copy from more.txt.
TEST_F(DesignerFilesTest, AddingAFileTakesOnlyCardsNotLoadedYet) {
    OpenSet();
    dialogs.files = {WriteCards(
        "more.txt", {{"Alpha", "a", {"HP:9"}, {}, {}}, {"Beta", "b", {"HP:2"}, {}, {}}})};
    designer.AddCardsFromFile();
    const std::vector<std::string> expected = {"Gamma", "Alpha", "Beta"};
    EXPECT_EQ(EditNames(), expected);
    // Slot 2 is the loaded Alpha, whose HP is still 1.
    EXPECT_EQ(St().EditCards[2].TraitValues[1], "1");
    // The card choice box is refilled too, with one entry per card.
    EXPECT_EQ(form.controls.CardCombo.entries.size(), 3u);
}

TEST_F(DesignerFilesTest, EnemyDecksStartEmpty) {
    OpenSet();
    Card old;
    old.Name = "Old Opponent Card";
    // An opponent card read before, which the new enemy's deck must not show.
    St().Players[2].Deck = {old};
    designer.CreateCustomEnemy();
    // The deck manager saw one card with an empty name and no card from Players[2].
    EXPECT_EQ(peers.enemyNames, std::vector<std::string>{""});
    EXPECT_EQ(St().DeckManagerMode, 0);

    dialogs.files = {WriteCards(
        "Foe_Enemy.txt", {{"Foe", "foe", {"PLAYER:"}, {}, {}}, {"Imp", "imp", {"HP:1"}, {}, {}}})};
    // FileText writes every card as COLLECTION; swapping in INDECK puts both cards in the
    // opponent's deck.
    const std::string text =
        ReplaceAllCopy(ReadFile(*dialogs.files.front()), "COLLECTION", "INDECK");
    WriteFile("Foe_Enemy.txt", text);
    designer.EditExistingEnemy();
    std::vector<std::string> names = peers.enemyNames;
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"Foe", "Imp"};
    EXPECT_EQ(names, expected) << "no card of the opponent read before";
    // The hand-over runs with DeckManagerMode 1, and the mode is back to 0 once it returns.
    EXPECT_EQ(peers.calls.back(), "EditEnemyDeck:1");
    EXPECT_EQ(St().DeckManagerMode, 0);
}

TEST_F(DesignerFilesTest, TestAndViewNeedACardFile) {
    designer.Open(ui::DesignerOpener::MainMenu);
    designer.Activate();
    // No file is loaded, so each command shows the one message and hands nothing over.
    ExpectCardFileNeeded(designer);
    EXPECT_TRUE(peers.calls.empty());
    EXPECT_EQ(St().DeckManagerMode, 0);
}

TEST_F(DesignerFilesTest, TestAndViewHandTheCardsToTheDeckManager) {
    OpenSet();
    form.OnValueText(0, "7");
    designer.TestCards();
    EXPECT_EQ(St().DeckManagerMode, 2);
    EXPECT_EQ(peers.calls.back(), "ShowDeckManagerFor:2");
    EXPECT_EQ(St().Players[1].Hand.size(), 10);
    EXPECT_EQ(St().TopCards[3].size(), 1);
    // TestCards commits the form's edit to slot 1 before it hands the cards over.
    EXPECT_EQ(St().EditCards[1].TraitValues[1], "7") << "the shown card is committed first";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(dialogs.messages[0].rfind("Choose the cards you would like to test.", 0), 0u);

    designer.ViewCards();
    EXPECT_EQ(St().DeckManagerMode, 3);
    EXPECT_EQ(peers.calls.back(), "ShowDeckManagerFor:3");
    // ViewCards adds no message.
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Position 2 in the list is Alpha; the combo counts from 0, so it selects entry 1.
    designer.ShowCardOfList(2);
    EXPECT_EQ(St().EditIndex, 2);
    EXPECT_EQ(St().CurrentCard.Name, "Alpha");
    EXPECT_EQ(form.controls.CardCombo.selected, 1);
}

// A Load Cards (or Add Cards) whose read failed half-way kept the cards and templates read before
// the bad line, and the failed file as the card file: the next Save Cards wrote it over the file
// the author meant to mend. Another file's templates stayed after a load, and were saved into it.
TEST_F(DesignerFilesTest, AFailedLoadChangesNothingAndEachLoadStartsFromNoTemplates) {
    // A sibling of the test folder, so an include of far.txt reaches outside the program folder.
    const fs::path outside = Folder().string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "far.txt") << FileText({{"Far", "far", {}, {}, {}}});
    // A template line placed before the card, so the template read before the fault must also be
    // dropped.
    const std::string lead = "#TEMPLATE, Bad, , , #FFFFFF, , ,\r\n";
    const std::pair<std::string, std::string> faults[] = {
        {"", "#TEMPLATEDATA, b.bmp, , 0"},  // template data before any template
        {lead, "#TRAIT, \"HP:4"},           // a quoted item not closed
        {lead, "#INCLUDE, \"" + (outside / "far.txt").string() + "\""},  // refused
    };
    for (auto command : {&ui::Designer::LoadCards, &ui::Designer::AddCardsFromFile}) {
        for (const auto& [before, after] : faults) {
            SCOPED_TRACE(after);
            OpenSet();
            // Saves the shown card as a template, so Gamma is the one template the designer holds
            // before the bad load.
            designer.SaveAsTemplate();
            designer.SaveCards();
            const std::string saved = ReadFile(setFile);
            const std::vector<std::string> names = EditNames();
            WriteFile("bad.txt", before + FileText({{"Beta", "b", {}, {}, {}}}) + after);
            // Cleared so the message checked below is the failed load's own.
            host.messages.clear();
            dialogs.files = {(Folder() / "bad.txt").string()};
            (designer.*command)();
            EXPECT_EQ(EditNames(), names);
            std::vector<std::string> templates;
            for (const CardTemplate& t : St().Templates)
                if (!t.card.Name.empty()) templates.push_back(t.card.Name);
            EXPECT_EQ(templates, std::vector<std::string>{"Gamma"});
            EXPECT_EQ(designer.document.path, setFile);
            ASSERT_FALSE(host.messages.empty());
            // Either ending counts, since each fault is reported by one of the two reads.
            EXPECT_TRUE(host.messages.back().ends_with("nothing was loaded") ||
                        host.messages.back().ends_with("nothing was read"));
            // The failed load must have kept setFile as the designer's file and left its cards and
            // templates as they were, so this save rewrites the same text.
            designer.SaveCards();
            EXPECT_EQ(ReadFile(setFile), saved) << "the next save wrote another file's cards";
        }
    }
    // Loaded after Gamma's template was made: a load starts with no templates, so the saved plain
    // file has no #TEMPLATE line.
    dialogs.files = {WriteCards("plain.txt", {{"Delta", "d", {}, {}, {}}})};
    designer.LoadCards();
    designer.SaveCards();
    EXPECT_EQ(ReadFile(designer.document.path).find("#TEMPLATE"), std::string::npos);
    fs::remove_all(outside);
}

// Every save dialog added its extension after it had closed, so its "replace?" question never saw
// the file written: "work" over an existing "work.txt" replaced it without a question.
TEST_F(DesignerFilesTest, ASaveAnswerWithoutExtensionReachesTheReplaceQuestion) {
    // The bool says whether a set is opened first; SaveCards without one is the first save of new
    // cards and asks for a file.
    const std::pair<void (ui::Designer::*)(), bool> rows[] = {
        {&ui::Designer::SaveCardsAs, true},
        {&ui::Designer::SaveCards, false},  // the first save of new cards
        {&ui::Designer::CreateCardStore, true},
        {&ui::Designer::CreateStarterDeckBuilder, true},
        {nullptr, false},  // closing, Yes to saving
    };
    for (const auto& [command, withFile] : rows) {
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
        if (withFile) OpenSet();
        form.OnCardText(0, "Solo");
        WriteFile("work.txt", "the author's own");
        dialogs.asked.clear();
        dialogs.files = {(Folder() / "work").string()};
        dialogs.inputs = {std::string("Named")};
        // For closing, the first answer is Yes to saving; each row then answers No to the replace
        // question, so work.txt must keep its text.
        dialogs.answers = {command == nullptr, false};
        // Both branches are void, so the null row closes the designer instead of calling a
        // command.
        command ? (designer.*command)() : void(designer.Close());
        EXPECT_EQ(dialogs.asked.back(), "work.txt already exists. Do you want to replace it?");
        EXPECT_EQ(dialogs.extensions.back(), "txt");
        EXPECT_EQ(ReadFile((Folder() / "work.txt").string()), "the author's own");
    }
}

// A store named its card set by its full path: copied, or read from a game folder, it read nothing.
TEST_F(DesignerFilesTest, StoresNameTheirSetFromTheProgramFolderOrElseInFull) {
    fs::create_directories(Folder() / "Marsh");
    OpenWith(WriteCards("Marsh/Marsh_Set.txt", {{"Gamma", "c", {}, {}, {}}}));
    const std::string store = (Folder() / "Marsh" / "Store.txt").string();
    // The folder "-elsewhere" is not created: only the text of the include line is checked for
    // this row.
    const std::string far = Folder().string() + "-elsewhere/Far_Set.txt";
    const std::pair<std::string, std::string> rows[] = {
        {far, far}, {designer.document.path, "Marsh/Marsh_Set.txt"}};
    for (const auto& [set, named] : rows) {
        designer.document.path = set;
        dialogs.files = {store};
        dialogs.inputs = {std::string("Market")};
        // Yes to replacing Store.txt once an earlier row has written it.
        dialogs.answers = {true};
        designer.CreateCardStore();
        EXPECT_NE(ReadFile(store).find("#INCLUDE, " + named + "\r\n"), std::string::npos);
    }
    // The store is read as a game folder reads it, with Marsh as the current folder; the relative
    // include must still find the set.
    St().CurrentFolder = Folder() / "Marsh";
    List<Card> read;
    Player reader;
    EXPECT_TRUE(ReadCards(read, store, reader));
    EXPECT_TRUE(HasNamedCard(read)) << "read from its game folder the store found no set";
}

// A received file with two cards of one unique name loaded one of them without a word, and the
// next save wrote the file without the other.
TEST_F(DesignerFilesTest, ACardLeftOutForItsUniqueNameIsToldOnceWhenTheFileIsLoaded) {
    // WriteCards numbers the cards in order, so the second Alpha gets the id a:1002.
    const std::string file = WriteCards(
        "twins.txt",
        {{"Alpha", "a", {}, {}, {}}, {"Alpha", "a", {}, {}, {}}, {"Beta", "b", {}, {}, {}}});
    OpenWith(file);
    EXPECT_EQ(EditNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    // One message for the one card left out; Beta and the first Alpha load without any message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              "Left out Alpha (a:1002, " + file +
                  "): a card read before it has the same unique name. Its lines stay in its "
                  "file as they are.");
    // And so they do.
    designer.SaveCards();
    // The card left out is not written out of the file: its id is still in the file after a save.
    EXPECT_NE(ReadFile(file).find("a:1002"), std::string::npos);
}

}  // namespace
}  // namespace dv::test
