// Hostile opponent files met on the player's path (the game started from the opponent's game
// link, with the turn log and the pages on): what play holds, what a turn reads again of the
// sets its cards create from, and what the pages that show a description would load.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/card_files.h"
#include "engine/model/card_bounds.h"
#include "engine/model/files.h"
#include "engine/model/play_list.h"
#include "engine/model/state.h"
#include "engine/pages/card_pages.h"
#include "engine/pages/page_buffer.h"
#include "game/game_start.h"
#include "game/startup.h"
#include "game/turn.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/first_profile.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpponent = "Hostile_Enemy.txt";

class PlayerPathBounds : public test::EngineTest {
  protected:
    fs::path Game() const { return Folder() / "game"; }

    // A fresh copy of the sample game with the opponent file (and the other files given) in the
    // game's folder, started up with the first profile.
    void SetUpGame(const std::string& opponent,
                   const std::map<std::string, std::string>& files = {}) {
        ResetState();
        SetHost(&host);
        fs::remove_all(Game());
        fs::create_directories(Game());
        fs::copy(fs::path(DV_SOURCE_DIR) / "content", Game(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        WriteFile("game/Mosslight/" + std::string(kOpponent), opponent);
        for (const auto& [name, text] : files)
            WriteFile("game/Mosslight/" + name, text);
        State& st = St();
        st.ProgramFolder = st.CurrentFolder = Game();
        st.SeedOverride = 2024;
        host.onCall[WindowCall::ShowProfileMenu] = test::ChooseFirstProfile;
        Main();
    }

    bool StartFromLink() { return StartGameFromLink("GAME:1:" + std::string(kOpponent)); }

    // Every file of the program folder but the pages, which every step writes again.
    std::map<std::string, std::string> PlayerFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Game())) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && extension != ".html" && extension != ".htm")
                files[entry.path().string()] = ReadWholeFile(entry.path()).value_or("");
        }
        return files;
    }
};

int NamedInPlay() {
    int named = 0;
    for (const Card& card : St().InPlay.Cards())
        named += card.Name.empty() ? 0 : 1;
    return named;
}

// An 8.8 KB file placed 100,000 cards in play as it was read, past the 32,000 that copies made in
// play stopped at: a board page the viewer could not load. Play has one bound, whatever way a
// card enters it, and a file that would pass it is refused before anything of it is placed.
TEST_F(PlayerPathBounds, AFileThatWouldPassThePlayBoundIsRefusedAtTheStartChangingNothing) {
    std::string placed;
    for (int c = 1; c <= 100; ++c)
        placed += "#CARD, INPLAY, \"Pebble " + std::to_string(c) +
                  "\", \"pebble:" + std::to_string(9900 + c) +
                  "\", , , , #6A8F4A, \"A stone.\"\r\n" + "#DUPLICATE, 999\r\n";
    SetUpGame(placed);
    const auto before = PlayerFiles();
    const int inPlayBefore = NamedInPlay();

    EXPECT_FALSE(StartFromLink());
    EXPECT_EQ(NamedInPlay(), inPlayBefore) << "no card of the file is placed";
    EXPECT_EQ(PlayerFiles(), before) << "nothing of the player's is written";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(kOpponent), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find("more than " + std::to_string(kMaxInPlay) + " cards in play"),
              std::string::npos)
        << host.messages[0];
}

// Kept set reads were bounded by their count (12), the first kept let go first: a card creating
// from 13 sets at every turn start read every set again at every turn. They are bounded by what
// they hold, and a turn reads again none of the sets a board of small sets uses.
TEST_F(PlayerPathBounds, ATurnCreatingFromThirteenSetsReadsNoneOfThemAgain) {
    constexpr int kSets = 13;
    std::string opponent =
        "#CARD, INDECK, \"Reed Caller\", \"reedcaller:9901\", , , , #6A8F4A, \"It calls.\"\r\n"
        "#TRAIT, \"CREATURE:\", #TRAIT, \"HP:50\", #TRAIT, \"STARTSINPLAY:\", \r\n";
    std::map<std::string, std::string> sets;
    for (int set = 1; set <= kSets; ++set) {
        const std::string file = "Reeds" + std::to_string(set) + ".txt";
        sets[file] = "#CARD, INDECK, \"Reed " + std::to_string(set) +
                     "\", \"reed:" + std::to_string(set) + "\", , , , #6A8F4A, \"A reed.\"\r\n";
        opponent += "#EFFECT, SELF, TURNSTART, \"CREATECARD:1:Reed " + std::to_string(set) + ":" +
                    file + "\"\r\n";
    }
    opponent += "#EXTRADATA, 101, GAMESTART, , %%%0%0%0%0%0%0%0%0, \r\n";
    SetUpGame(opponent, sets);
    ASSERT_TRUE(StartFromLink());
    const TurnSetFiles& files = St().SetFilesThisTurn;
    EXPECT_EQ(files.Reads, kSets) << "the first turn reads each set once";
    const int reeds = NamedInPlay();

    for (int turn = 2; turn <= 3; ++turn) {
        const long long readsBefore = files.Reads;
        PlayCards(0);
        EXPECT_EQ(files.Reads, readsBefore) << "turn " << turn;
    }
    EXPECT_EQ(NamedInPlay(), reeds + 2 * kSets) << "each turn still creates a card of each set";
}

// A description is HTML: "<img src='file:///...'>" in it made the card view read and show a file
// outside the program and game folders. Every page that shows a description (the card view, the
// deck manager's card text, the board's turn log) names no such file, and still shows the text.
TEST_F(PlayerPathBounds, APageShowingADescriptionNamesNoFileOutsideTheFoldersAndKeepsItsText) {
    WriteFile("outside/hidden-9q.png", "not the game's");
    const std::string outside = (Folder() / "outside" / "hidden-9q.png").string();
    const std::string descriptions[] = {
        "<img src='file://" + outside + "'>",
        "<img src=\"" + outside + "\">",
        "<img src=../outside/hidden-9q.png>",
        "<iframe src=\"file:&#47;&#47;" + outside + "\"></iframe>",
        "<p style=\"background: url('../outside/hidden-9q.png')\">x</p>",
        "<picture><source srcset=\"Mosslight/Card-mossling.jpg 1x, " + outside + " 2x\"></picture>",
        "<style>body { background: u\\72l(" + outside + ") }</style>",
    };
    std::string text;
    for (const std::string& d : descriptions)
        text += d + "The marsh keeps it. ";
    text += "<img src=\"Mosslight/Card-mossling.jpg\">";
    auto quoted = [](std::string s) {
        for (std::size_t at = s.find('"'); at != std::string::npos; at = s.find('"', at + 2))
            s.replace(at, 1, "\"\"");
        return s;
    };
    SetUpGame(
        "#CARD, INDECK, \"Marsh Keeper\", \"keeper:9901\", , Card-mossling.jpg, "
        "Card-mossling-mini.jpg, #6A8F4A, \"" +
        quoted(text) +
        "\"\r\n#TRAIT, \"CREATURE:\", #TRAIT, \"HP:5\", #TRAIT, \"STARTSINPLAY:\", \r\n"
        "#EFFECT, SELF, TURNSTART, \"ECHO:$MYDESC\"\r\n"
        "#EXTRADATA, 101, GAMESTART, , %%%0%0%0%0%0%0%0%0, \r\n");
    ASSERT_TRUE(StartFromLink());
    const std::string board = ReadWholeFile(Game() / "Display.html").value_or("");
    Card* keeper = nullptr;
    for (Card& card : St().InPlay)
        if (card.Name == "Marsh Keeper") keeper = &card;
    ASSERT_NE(keeper, nullptr);
    DisplayCard(*keeper, 1);
    const std::string cardView = ReadWholeFile(Game() / "CardDesc.html").value_or("");
    DisplayCard2(*keeper, 1);
    CreateHTML("Display.html", "#000000");
    const std::string cardText = ReadWholeFile(Game() / "Display.html").value_or("");

    for (const auto& [page, html] : {std::pair{"board", board}, std::pair{"card view", cardView},
                                     std::pair{"card text", cardText}}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(html.find("hidden-9q"), std::string::npos) << html;
        std::size_t shown = 0;
        for (std::size_t at = html.find("The marsh keeps it."); at != std::string::npos;
             at = html.find("The marsh keeps it.", at + 1))
            ++shown;
        EXPECT_EQ(shown, std::size(descriptions));
        EXPECT_NE(html.find("src=\"Mosslight/Card-mossling.jpg\""), std::string::npos)
            << "a picture inside the folders stays";
    }
}

// A card's text past its bound in a file, shown on the board and copied by the cards that create
// from it.
std::string Marsh(const std::string& name, const std::string& description) {
    return "#CARD, INDECK, \"" + name + "\", \"marsh:9901\", , , , #6A8F4A, \"" + description +
           "\"\r\n#TRAIT, \"CREATURE:\", #TRAIT, \"HP:5\", #TRAIT, \"STARTSINPLAY:\", \r\n";
}
constexpr const char* kStartsInPlay = "#EXTRADATA, 101, GAMESTART, , %%%0%0%0%0%0%0%0%0, \r\n";

std::string Guest() {
    return ReadWholeFile(fs::path(DV_SOURCE_DIR) / "content" / "Mosslight_Guest.plr").value_or("");
}

bool Told(const test::RecordingHost& host, const std::string& part) {
    for (const std::string& message : host.messages)
        if (message.find(part) != std::string::npos) return true;
    return false;
}

// A 46 KB opponent file of 11 cards of 4 KB names, each copied 1,000 times, wrote a 47 MB board
// page the viewer could not load; CREATECARD copied a set card's 10 MB description into every card
// it made. A card file's texts are held to their bounds where the read takes them, told naming the
// file, so the board and what copies carry stay bounded however the cards enter play.
TEST_F(PlayerPathBounds, ACardFileTextPastItsBoundIsCutWhereItEntersNamingTheFile) {
    const std::string longName(4096, 'N');
    const std::string longDescription(100 * 1024, 'd');
    const std::string longScript = "ECHO:" + std::string(1000, 's');
    std::string copiedNames;
    for (int c = 1; c <= 11; ++c)
        copiedNames += "#CARD, INPLAY, \"" + std::to_string(c) + longName +
                       "\", \"n:" + std::to_string(9900 + c) +
                       "\", , , , #6A8F4A, \"A stone.\"\r\n" + "#DUPLICATE, 99\r\n";
    struct Row {
        const char* what;
        std::string opponent;
        std::map<std::string, std::string> files;
        const char* toldFile;
        int turns;
    };
    const Row rows[] = {
        {"names of 1,100 cards read into play", copiedNames, {}, kOpponent, 0},
        {"an opponent card's description and script",
         Marsh("Marsh", longDescription) + "#EFFECT, SELF, TURNSTART, \"" + longScript + "\"\r\n" +
             kStartsInPlay + "#CUSTOMSTRING, marsh, \"" + longName + "\"\r\n",
         {},
         kOpponent,
         0},
        {"a set card that CREATECARD copies each turn",
         Marsh("Caller", "It calls.") +
             "#EFFECT, SELF, TURNSTART, \"CREATECARD:3:Long Reed:Long_Set.txt\"\r\n" +
             kStartsInPlay,
         {{"Long_Set.txt", Marsh("Long Reed", longDescription)}},
         "Long_Set.txt",
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUpGame(r.opponent, r.files);
        ASSERT_TRUE(StartFromLink());
        for (int turn = 1; turn <= r.turns; ++turn)
            PlayCards(0);
        EXPECT_TRUE(Told(host, r.toldFile)) << "the message names the file";
        int cards = 0;
        for (const Card& card : St().InPlay.Cards()) {
            if (card.Name.empty()) continue;
            ++cards;
            EXPECT_LE(card.Name.size(), kMaxFileCardText);
            EXPECT_LE(card.Description.size(), kMaxFileCardDescription);
            for (const Effect& effect : card.Effects)
                EXPECT_LE(effect.Text.size(), kMaxFileCardText);
        }
        EXPECT_GT(cards, 0);
        for (const RandomStringList& list : St().RandomStringLists)
            for (const std::string& text : list.Strings)
                EXPECT_LE(text.size(), kMaxFileCardText);
        // A board cell with every text at its bound is some 1 KB.
        const auto page = fs::file_size(Game() / "Display.html");
        EXPECT_LT(page, 64 * 1024 + static_cast<std::uintmax_t>(cards) * 1024) << cards << " cards";
    }

    // Such a card in the player's own collection (from an opponent's BOOSTER, say) is read, and
    // then written, within the bounds: the deck manager meets no longer text in a later session.
    const fs::path playerFile = Game() / "Mosslight_Guest.plr";
    const std::string longCard = "#CARD, COLLECTION, \"" + longName +
                                 "\", \"longling:7999\", , , , #8FB46A, \"" + longDescription +
                                 "\"\r\n";
    const std::string guest =
        ReadWholeFile(fs::path(DV_SOURCE_DIR) / "content" / "Mosslight_Guest.plr").value_or("");
    host.messages.clear();
    SetUpGame(Marsh("Marsh", "It stays."), {{"../Mosslight_Guest.plr", guest + longCard}});
    ASSERT_TRUE(StartFromLink());
    EXPECT_TRUE(Told(host, "Mosslight_Guest.plr"));
    int collected = 0;
    for (const Card& card : St().Collection) {
        collected += card.Name.starts_with("NNN") ? 1 : 0;
        EXPECT_LE(card.Name.size(), kMaxFileCardText);
        EXPECT_LE(card.Description.size(), kMaxFileCardDescription);
    }
    EXPECT_EQ(collected, 1) << "the card stays in the collection, its texts cut";
    ASSERT_TRUE(SaveCurrentPlayer());
    const std::string saved = ReadWholeFile(playerFile).value_or("");
    EXPECT_NE(saved.find(std::string(kMaxFileCardText, 'N')), std::string::npos);
    EXPECT_EQ(saved.find(std::string(kMaxFileCardText + 1, 'N')), std::string::npos);
    EXPECT_EQ(saved.find(std::string(kMaxFileCardDescription + 1, 'd')), std::string::npos);
}

// The kept set reads counted a set's file bytes and 848 bytes a card, while a card of many
// effects holds some 13 times its file's bytes: 40 sets of 14 MB held 7 GB under a bound of 1 GB.
// A kept read counts what its cards hold, however few bytes their file took.
TEST_F(PlayerPathBounds, AKeptSetReadCountsWhatItsCardsHoldNotItsFileBytes) {
    std::string set;
    for (int c = 1; c <= 50; ++c) {
        set += Marsh("Reed " + std::to_string(c), "A reed.");
        for (int e = 1; e <= 100; ++e)
            set += "#EFFECT, ALL, PHASE" + std::to_string(e % 9 + 1) +
                   ", \"REQTRAIT:HP:MODTRAIT:HP:" + std::to_string(e) + "\"\r\n";
    }
    SetUpGame(Marsh("Caller", "It calls.") +
                  "#EFFECT, SELF, TURNSTART, \"CREATECARD:1:Reed 1:Reeds.txt\"\r\n" + kStartsInPlay,
              {{"Reeds.txt", set}});
    ASSERT_TRUE(StartFromLink());
    ASSERT_EQ(St().KeptSetReads.size(), 1u);
    const CardReadMemo& kept = St().KeptSetReads.front();
    std::size_t held = 0;
    for (const CardReadMemo::Placed& placed : kept.Cards)
        held += CardHeldBytes(placed.card);
    EXPECT_GE(kept.HeldBytes, held);
    EXPECT_GT(kept.HeldBytes, 5 * set.size()) << "a card of many effects holds more than its lines";
    EXPECT_LT(kept.HeldBytes, 2 * held + 64 * 1024);
}

int Unlocked() {
    int held = 0;
    for (const std::string& item : St().CurrentProfile.Unlocked)
        held += item.empty() ? 0 : 1;
    return held;
}

// NEWENEMY appended the file's deck to the opponent's at every run (891,000 cards at turn 8),
// UNLOCK kept every item an opponent's card named in the profile list (280 MB after three games),
// and a BOOSTER each turn grew the collection until the saved player file could not be read.
// Each list a file or command grows has a bound, and a refusal is told in the turn log.
TEST_F(PlayerPathBounds, AListAnOpponentsCardsGrowStopsAtItsBoundAndTheTurnLogSaysSo) {
    std::string deck;
    for (int c = 1; c <= 9; ++c)
        deck += "#CARD, INDECK, \"Pebble " + std::to_string(c) +
                "\", \"p:" + std::to_string(9900 + c) +
                "\", , , , #6A8F4A, \"A stone.\"\r\n#DUPLICATE, 999\r\n";
    // Unlockers: 5 cards of 250 effects, each unlocking another item of `itemBytes`.
    auto unlockers = [](int itemBytes) {
        std::string text;
        for (int c = 1; c <= 5; ++c) {
            text += Marsh("Unlocker " + std::to_string(c), "Opens.");
            for (int e = 1; e <= 250; ++e)
                text += "#EFFECT, SELF, TURNSTART, \"UNLOCK:" + std::to_string(c * 1000 + e) +
                        std::string(static_cast<std::size_t>(itemBytes), 'u') + "\"\r\n";
            text += kStartsInPlay;
        }
        return text;
    };
    struct Row {
        const char* what;
        std::string opponent;
        std::function<bool()> held;
        const char* toldLine;
        std::string player;  // the player file, when not the sample's
    };
    // A player whose collection lacks 300 cards of its bound, and a player file that reads back.
    std::string player = Guest();
    for (int c = 1; c <= kMaxCollectionCards - 300; ++c)
        player += "#CARD, COLLECTION, \"Stone " + std::to_string(c) +
                  "\", \"stone:" + std::to_string(c) + "\", , , , #6A8F4A, x\r\n";
    auto collectionHeldAndSaved = [this] {
        auto named = [](const List<Card>& cards) {
            return std::count_if(cards.begin(), cards.end(),
                                 [](const Card& c) { return !c.Name.empty(); });
        };
        List<Card> read;
        Player reader;
        return St().Collection.size() == kMaxCollectionCards && SaveCurrentPlayer() &&
               ReadCards(read, (Game() / "Mosslight_Guest.plr").string(), reader) &&
               named(read) == named(St().Collection);
    };
    const Row rows[] = {
        {"NEWENEMY at every turn start",
         Marsh("Summoner", "Calls more.") +
             "#EFFECT, SELF, TURNSTART, \"NEWENEMY:Pebbles_Enemy.txt\"\r\n" + kStartsInPlay,
         [] { return St().Players[2].Deck.size() <= kMaxDeckCards; }, "one deck holds at most", ""},
        {"1,250 items unlocked", unlockers(10), [] { return Unlocked() == kMaxUnlockedItems; },
         "unlocked items", ""},
        {"items of 200 bytes", unlockers(200),
         [] {
             std::size_t bytes = 0;
             for (const std::string& item : St().CurrentProfile.Unlocked)
                 bytes += item.size();
             return bytes <= kMaxUnlockedBytes && Unlocked() < kMaxUnlockedItems;
         },
         "unlocked items", ""},
        {"BOOSTER inside REPEAT at every turn start",
         Marsh("Buyer", "Buys.") + "#EFFECT, SELF, TURNSTART, \"REPEAT:SELF:20:BOOSTER:100\"\r\n" +
             kStartsInPlay + deck,
         collectionHeldAndSaved, "a collection holds at most", player},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUpGame(r.opponent, {{"Pebbles_Enemy.txt", deck},
                               {"../Mosslight_Guest.plr", r.player.empty() ? Guest() : r.player}});
        ASSERT_TRUE(StartFromLink());
        std::string shown = ReadWholeFile(Game() / "Display.html").value_or("");
        for (int turn = 1; turn <= 3; ++turn) {
            PlayCards(0);
            shown += ReadWholeFile(Game() / "Display.html").value_or("");
        }
        EXPECT_TRUE(r.held());
        EXPECT_NE(shown.find(r.toldLine), std::string::npos) << "the board's turn log tells it";
    }
}

// "#REFINPLAY" lines into more than some 20 sets of 5,000 cards placed 19 cards of 30 lines and
// said nothing: a set refused by a bound was kept as empty by the scratch read that looks for
// refusals, and the line then placed nothing. Every line is placed, or the read refused naming
// the file, or the line named.
TEST_F(PlayerPathBounds, ARefLineThatPlacesNothingIsNamedNeverDroppedSilently) {
    struct Row {
        const char* what;
        int sets;
        int cardsASet;
        int faultySet;  // a set with a line that cannot be read, or 0
        const char* told;
        int placed;
    };
    const Row rows[] = {
        {"21 sets of 5,000 cards", 21, 5000, 0, "more than 100000 cards", 0},
        {"a set that cannot be read whole", 3, 10, 2, "Left out \"#REFINPLAY", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::map<std::string, std::string> sets;
        std::string opponent;
        for (int set = 1; set <= r.sets; ++set) {
            const std::string file = "Many" + std::to_string(set) + ".txt";
            std::string text;
            for (int c = 1; c <= r.cardsASet; ++c)
                text += "#CARD, INDECK, \"M" + std::to_string(set) + "-" + std::to_string(c) +
                        "\", \"m:" + std::to_string(set * 10000 + c) + "\", , , , #6A8F4A, x\r\n";
            if (set == r.faultySet) text += "#EXTRADATA, many, \r\n";
            sets[file] = text;
            opponent += "#REFINPLAY, \"M" + std::to_string(set) + "-1\", " + file + "\r\n";
        }
        host.messages.clear();
        SetUpGame(opponent, sets);
        StartFromLink();
        int placed = 0;
        for (const Card& card : St().InPlay.Cards())
            placed += card.Name.starts_with("M") && card.Name.ends_with("-1") ? 1 : 0;
        EXPECT_EQ(placed, r.placed);
        EXPECT_TRUE(Told(host, r.told));
        EXPECT_TRUE(Told(host, kOpponent)) << "the message names the file of the lines";
    }
}

}  // namespace
}  // namespace dv
