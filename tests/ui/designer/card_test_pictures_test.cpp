// The card test shows the designer's cards with the pictures the designer shows: a set in a folder
// of the author's own, outside the program folder, whose pictures the search path does not reach,
// and whose names the game's own pictures may share; its new cards' pictures, there and after Save
// Cards As into another folder; and the test lists' counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/model/files.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"
#include "tests/ui/designer/designer_fixture.h"
#include "ui/decks/deck_manager_logic.h"
#include "ui/designer/card_pictures.h"

namespace dv::test {
namespace {

namespace fs = std::filesystem;

// One author's session: the designer with its picture work, and the deck manager it hands to.
struct Session {
    Session() {
        peers.pictures = &pictures;
        designer.Open(ui::DesignerOpener::MainMenu);
        designer.Activate();
    }
    FakePeers peers;
    ui::Designer designer{peers};
    WritingPlatform platform;
    ui::CardPictures pictures{designer.form.pictures, platform, [this] { designer.form.Commit(); }};
    ui::DeckManagerLogic deckManager;
};

class CardTestPicturesTest : public DesignerTest {
  protected:
    void SetUp() override {
        DesignerTest::SetUp();
        own_ = Folder().string() + "-own";
        fs::create_directories(own_);
        // The game's picture of the name, on the search path, and the set's own beside it.
        WriteFile("Game/Card-Peat.jpg", "the game's");
        WriteFile("Game/Card-Peat-mini.jpg", "the game's");
        Write(Own("Card-Peat.jpg"), "the set's");
        Write(Own("Card-Peat-mini.jpg"), "the set's");
        Write(Own("art.jpg"), "art");
        Write(Own("Set.txt"),
              "#CARD, COLLECTION, \"Peat Golem\", \"Peat:11\", , Card-Peat.jpg, "
              "Card-Peat-mini.jpg, #FFFFFF, \"Slow\"\r\n"
              "#CARD, COLLECTION, \"Reed\", \"Reed:12\", , , , #FFFFFF, \"\"\r\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(own_, ec);
        DesignerTest::TearDown();
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

  public:  // the table rows act on the fixture through a reference
    using DialogsTestOn::dialogs;

    fs::path Own(const std::string& name) const { return own_ / name; }
    void Load(Session& s, const fs::path& file) {
        dialogs.files = {file.string()};
        s.designer.LoadCards();
    }
    static void Show(Session& s, const std::string& name) {
        for (int i = 1; i <= St().EditCards.size(); ++i)
            if (St().EditCards[i].Name == name) {
                s.designer.form.controls.CardCombo.Select(i - 1);
                s.designer.form.CardComboClick(i - 1);
            }
    }
    // A new card with a picture of its own, stored.
    void NewCard(Session& s, const std::string& name) {
        s.designer.NewCardFromTemplate();
        s.designer.form.OnCardText(0, name);
        s.designer.form.OnCardText(2, name);
        s.platform.art = Own("art.jpg").string();
        dialogs.answers = {true};  // a new picture
        s.pictures.MainPicClick();
        s.designer.SaveCard();
    }
    // "Test Cards", and in the deck manager the card of that name put into the first test list.
    static void TestWith(Session& s, const std::string& name) {
        s.designer.TestCards();
        s.deckManager.Open();
        const List<Card>& cards = St().EditCards;
        for (int i = 1; i <= cards.size(); ++i)
            if (cards[i].Name == name) {
                s.deckManager.Scroll(1, i);
                s.deckManager.CollectionClick(0);
            }
    }
    // The picture the deck manager's description of the card of that name shows.
    static std::string DescribedPicture(Session& s, const std::string& name) {
        const List<Card>& cards = St().EditCards;
        for (int i = 1; i <= cards.size(); ++i)
            if (cards[i].Name == name) s.deckManager.Scroll(1, i);
        const std::optional<std::string> page =
            s.deckManager.DescribeCollectionCard(0, [](const std::string&) {});
        if (!page) return "(no page)";
        const std::string text = *ReadWholeFile(*page);
        const std::size_t at = text.find("<img src=\"");
        if (at == std::string::npos) return "(no picture)";
        const std::size_t begin = at + 10;
        return text.substr(begin, text.find('"', begin) - begin);
    }

  private:
    fs::path own_;
};

TEST_F(CardTestPicturesTest, TheCardTestShowsThePicturesTheDesignerShows) {
    struct Row {
        const char* what;
        std::function<void(CardTestPicturesTest&, Session&)> act;
        std::function<void(CardTestPicturesTest&, Session&)> check;
    };
    const Row rows[] = {
        {"a card whose picture's name the game's pictures share: the set's, as the designer shows",
         [](CardTestPicturesTest& t, Session& s) {
             t.Load(s, t.Own("Set.txt"));
             Show(s, "Peat Golem");
             ASSERT_EQ(s.platform.shown, t.Own("Card-Peat.jpg").string());
             TestWith(s, "Peat Golem");
         },
         [](CardTestPicturesTest& t, Session& s) {
             EXPECT_EQ(DescribedPicture(s, "Peat Golem"), s.platform.shown);
             const ui::DeckView view = s.deckManager.UpdateDecks();
             EXPECT_EQ(view.collection[0].picture, t.Own("Card-Peat-mini.jpg").string());
             const auto tested = std::find_if(view.deck.begin(), view.deck.end(), [](auto& slot) {
                 return slot.change == ui::SlotDraw::Change::Show;
             });
             ASSERT_NE(tested, view.deck.end());
             EXPECT_EQ(tested->picture, t.Own("Card-Peat-mini.jpg").string());
         }},
        {"a new card of a set saved in a folder of its own: its new picture",
         [](CardTestPicturesTest& t, Session& s) {
             t.Load(s, t.Own("Set.txt"));
             t.NewCard(s, "Alder");
             s.designer.SaveCards();
             TestWith(s, "Alder");
         },
         [](CardTestPicturesTest& t, Session& s) {
             EXPECT_EQ(DescribedPicture(s, "Alder"), t.Own("Card-Alder.jpg").string());
             // The author's folder is one pages may load from while the test runs, and no
             // longer once the designer is closed: an opponent's page never loads from it.
             auto allowed = [&] {
                 const std::vector<fs::path> folders = PageFolders();
                 return std::find(folders.begin(), folders.end(),
                                  t.Own("Set.txt").parent_path()) != folders.end();
             };
             EXPECT_TRUE(allowed());
             ASSERT_TRUE(s.designer.Close());
             EXPECT_FALSE(allowed());
         }},
        {"Save Cards As into another folder: the new card's pictures go beside the file saved",
         [](CardTestPicturesTest& t, Session& s) {
             t.Load(s, t.Own("Set.txt"));
             t.NewCard(s, "Alder");
             t.dialogs.files = {t.Own("Moved/Moved.txt").string()};
             fs::create_directories(t.Own("Moved"));
             s.designer.SaveCardsAs();
             Show(s, "Alder");
             TestWith(s, "Alder");
         },
         [](CardTestPicturesTest& t, Session& s) {
             for (const char* name : {"Card-Alder.jpg", "Card-Alder-mini.jpg"})
                 EXPECT_TRUE(fs::is_regular_file(t.Own("Moved") / name)) << name;
             EXPECT_EQ(DescribedPicture(s, "Alder"), t.Own("Moved/Card-Alder.jpg").string());
             EXPECT_EQ(s.platform.shown, t.Own("Moved/Card-Alder.jpg").string());
         }},
        {"the counts count what the deck pane holds, not the player's deck of that number",
         [](CardTestPicturesTest& t, Session& s) {
             // The player's own first deck holds three cards.
             St().Decks = List<DeckList>(1);
             St().Decks[1] = DeckList{"Mine", {0}, {0}};
             for (int32_t id : {1, 2, 3})
                 St().Decks[1].CardIds.PushBack(id);
             t.Load(s, t.Own("Set.txt"));
         },
         [](CardTestPicturesTest&, Session& s) {
             s.designer.ViewCards();
             s.deckManager.Open();
             EXPECT_EQ(s.deckManager.UpdateDecks().cardCount, "Cards: 0") << "an empty pane";
             s.designer.ComeBack();
             TestWith(s, "Peat Golem");
             s.deckManager.CollectionClick(0);
             EXPECT_EQ(s.deckManager.UpdateDecks().cardCount, "Cards: 2");
             s.deckManager.ChooseDeck(1);
             EXPECT_EQ(s.deckManager.UpdateDecks().cardCount, "Cards: 0");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        Session s;
        r.act(*this, s);
        r.check(*this, s);
    }
}

// Load Cards of a set of 10,000 cards naming pictures took half a minute: each name was looked for
// on disk, in every folder of the search path, whether its picture lay beside the set or nowhere.
// What the load does on disk now does not grow with its cards.
TEST_F(CardTestPicturesTest, LoadCardsLooksForNoPictureOnDiskNameByName) {
    // The names looked for one by one and the folders listed by a load of `cards` cards naming
    // pictures of the stem, present beside the set or not.
    auto diskWork = [&](int cards, const std::string& stem, bool present) {
        std::string text;
        for (int c = 1; c <= cards; ++c) {
            const std::string picture = stem + std::to_string(c);
            text += "#CARD, COLLECTION, \"" + picture + "\", \"" + picture + ":" +
                    std::to_string(100 + c) + "\", , " + picture + ".jpg, " + picture +
                    "-mini.jpg, #FFFFFF, \"\"\r\n";
            for (const char* suffix : {".jpg", "-mini.jpg"})
                if (present) Write(Own(picture + suffix), "jpeg");
        }
        Write(Own(stem + ".txt"), text);
        Session s;
        const ModelState::PictureDiskWork before = St().PictureDiskLooks;
        Load(s, Own(stem + ".txt"));
        EXPECT_EQ(St().EditCards.size(), cards);
        const ModelState::PictureDiskWork after = St().PictureDiskLooks;
        return std::pair{after.namesLookedFor - before.namesLookedFor,
                         after.foldersListed - before.foldersListed};
    };
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "pictures beside the set" : "pictures nowhere");
        // Each load names pictures of its own: none is an answer kept from another.
        const std::string stem = present ? "Card-here" : "Card-gone";
        EXPECT_EQ(diskWork(60, stem + "-many-", present), diskWork(4, stem + "-few-", present));
    }
}

}  // namespace
}  // namespace dv::test
