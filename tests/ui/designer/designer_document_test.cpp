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
#include "tests/data/designer_read.h"
#include "tests/ui/designer/designer_fixture.h"
#include "ui/designer/card_pictures.h"

namespace dv::test {
namespace {

namespace fs = std::filesystem;

// The window's picture work, writing what it composes from the art picture into the file named.
class WritingPlatform : public ui::PicturePlatform {
  public:
    std::optional<std::string> art;  // what the picker gives
    std::string shown;               // the card picture last shown

    std::optional<std::string> PickPicture(const std::string&, bool, ui::PicRegion&) override {
        return art;
    }
    std::string PickerFolder() override { return {}; }
    void BeginComposing() override {}
    std::string ShowSavedPictures(const std::string& picture, const std::string&) override {
        shown = picture;
        return {};
    }
    ui::PictureCompose ComposePictures(const ui::PictureSources& sources) override {
        composed_ = sources.art;
        return {!sources.art.empty() || !sources.back.empty(), ""};
    }
    void EndComposing() override {}
    ui::PictureSave SaveImage(const std::string& path) override { return Write(path, "image"); }
    ui::PictureSave SaveMini(const std::string& path) override { return Write(path, "mini"); }

  private:
    ui::PictureSave Write(const std::string& path, const std::string& kind) {
        const std::string reason = AtomicSave(path, kind + " of " + composed_);
        return {reason.empty(), reason};
    }
    std::string composed_;
};

// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = *ReadWholeFile(entry.path());
    return files;
}

// The files of `after` that are new or changed since `before`.
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
    std::set<std::string> changed;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) changed.insert(name);
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) changed.insert(name + " (removed)");
    return changed;
}

std::string CardLines(const std::string& name, int gid, const std::string& picture,
                      const std::string& art = "") {
    return "#CARD, COLLECTION, \"" + name + "\", \"" + name + ":" + std::to_string(gid) + "\", , " +
           picture + ", , #FFFFFF, \"About " + name + "\"\r\n#TRAIT, \"HP:2\", \r\n" +
           "#EXTRADATA, 3, TURNSTART, , " + art + "%%%0%0%0%0%0%0%0%0, \r\n\r\n";
}

class DesignerDocumentTest : public DesignerTest {
  public:  // the table rows act on the fixture through a reference
    using DesignerTest::designer;
    using DialogsTestOn::dialogs;
    using EngineTest::Folder;
    using EngineTest::host;
    using EngineTest::WriteFile;

  protected:
    void SetUp() override {
        DesignerTest::SetUp();
        peers.pictures = &pictures;
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
    }

  public:
    std::string Path(const std::string& name) const { return (Folder() / name).string(); }
    void Load(const std::string& file) {
        dialogs.files = {file};
        designer.LoadCards();
    }
    void Add(const std::string& file) {
        dialogs.files = {file};
        designer.AddCardsFromFile();
    }
    void Show(const std::string& name) {
        for (int i = 1; i <= St().EditCards.size(); ++i)
            if (St().EditCards[i].Name == name) {
                designer.form.controls.CardCombo.Select(i - 1);
                designer.form.CardComboClick(i - 1);
            }
    }
    // The pictures the cards of a card file name.
    std::set<std::string> PicturesOf(const std::string& file) {
        const DesignerRead read = ReadAsDesigner(file, file);
        std::set<std::string> names;
        for (const Card& card : read.cards)
            for (const std::string& name : PictureNamesOf(card))
                names.insert(name);
        return names;
    }

    WritingPlatform platform;
    ui::CardPictures pictures{designer.form.pictures, platform, [this] { designer.form.Commit(); }};
};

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

    Load(Path("A/A.txt"));
    Add(Path("B/B.txt"));
    // A new picture of a card of A: composed, and written beside A's file.
    Show("Alder");
    designer.form.OnDescText("Edited");
    platform.art = Path("A/alder-art.jpg");
    dialogs.answers = {true};  // "...make a new one?"
    pictures.MainPicClick();
    // Birch's picture is another file than A's of that name: No keeps A's.
    dialogs.answers = {false};
    dialogs.messages.clear();
    designer.SaveCards();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("Birch (\"Card-shared.jpg\": another file of that name"),
              std::string::npos)
        << dialogs.messages[0];
    const std::set<std::string> savedIntoA = PicturesOf(Path("A/A.txt"));

    dialogs.folders.clear();
    dialogs.files = {Path("C/C.txt")};
    dialogs.messages.clear();
    designer.SaveCardsAs();
    EXPECT_EQ(dialogs.folders, std::vector<std::string>{(Folder() / "A").string()})
        << "the dialog opens in the document's folder";
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{}) << "every picture is found from C";
    designer.TestCards();
    designer.ComeBack();
    dialogs.messages.clear();
    designer.SaveCards();
    EXPECT_EQ(designer.document.path, Path("C/C.txt"));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});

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
    EXPECT_EQ(*ReadWholeFile(Folder() / "C/Card-shared.jpg"), "A's A/Card-shared.jpg");
    for (const std::string& picture : PicturesOf(Path("C/C.txt")))
        EXPECT_NE(FindCardPicture(picture, Folder() / "C"), "") << picture;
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
             t.Load(t.Path("A/A.txt"));
             t.Show("Aspen");
             t.dialogs.asked.clear();
             EXPECT_TRUE(t.designer.Close());
         },
         [](DesignerDocumentTest& t) { EXPECT_EQ(t.dialogs.asked, std::vector<std::string>{}); }},
        {"a new picture over a file that is not the card's own is asked about; No keeps the file",
         [](DesignerDocumentTest& t) {
             t.WriteFile("A/A.txt", CardLines("Aspen", 12, "aspen-old.jpg"));
             t.WriteFile("A/Card-Aspen.jpg", "someone's");
             t.Load(t.Path("A/A.txt"));
             t.Show("Aspen");
             t.platform.art = t.Path("A/alder-art.jpg");
             t.dialogs.answers = {true, false};  // a new picture; replace another's file
             t.pictures.MainPicClick();
             t.designer.SaveCard();
         },
         [](DesignerDocumentTest& t) {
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
             t.WriteFile("B/B.txt", CardLines("Aspen", 12, "") + CardLines("Beech", 22, ""));
             t.Load(t.Path("A/A.txt"));
             t.Show("Aspen");
             t.dialogs.folders.clear();
             t.Add(t.Path("B/B.txt"));
         },
         [](DesignerDocumentTest& t) {
             EXPECT_EQ(t.dialogs.folders, std::vector<std::string>{(t.Folder() / "A").string()});
             EXPECT_EQ(t.host.messages, std::vector<std::string>{
                                            "Left out Aspen (Aspen:12, " + t.Path("B/B.txt") +
                                            "): the designer holds a card of that unique name."});
             EXPECT_EQ(t.designer.form.controls.CardText[0], "Aspen");
             EXPECT_EQ(St().CurrentCard.Name, "Aspen");
         }},
        {"a picture the file names with its location is shown from there",
         [](DesignerDocumentTest& t) {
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
             St().TopCards[1][1] = St().EditCards[1];
             t.WriteFile("B/B.txt", CardLines("Beech", 22, ""));
             t.Load(t.Path("B/B.txt"));
         },
         [](DesignerDocumentTest&) {
             for (const Card& card : St().TopCards[1])
                 EXPECT_EQ(card.Name, "") << "a card of the file before";
         }},
    };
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
