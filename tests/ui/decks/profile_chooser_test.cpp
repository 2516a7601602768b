/*
 * Tests of ProfileChooser, each built the same way: write a PlayerProfiles.txt into the fixture's
 * folder, call Load so the chooser reads it, then Scroll or Click and check the captions, the
 * state's current profile, the dialogs asked and whether the list file changed. Picking, creating,
 * refusing a name and a list that cannot be read whole are each checked. Each row calls Load
 * again, because the chooser only sees a list file as it was at its last Load.
 */
#include "ui/decks/profile_chooser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "data/card_files.h"
#include "engine/model/cards.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "tests/support/dialogs_fixture.h"
#include "ui/common/dialogs.h"

namespace dv::ui {
namespace {

namespace fs = std::filesystem;

class ProfileChooserTest : public test::DialogsTest {
  protected:
    // Each call replaces the list with `count` records named P1 to Pn, each naming player file
    // Pn.plr and game Mosslight.gam, with an empty unlocked list; a count of 0 writes an empty
    // file.
    void WriteProfiles(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "\"#PLAYERPROFILE\",\"P" + std::to_string(i) + "\",\"P" + std::to_string(i) +
                    ".plr:Mosslight.gam\",\"\",\"\",\"\"\r\n\r\n#UNLOCKED, #ENDUNLOCKED\r\n\r\n";
        WriteFile("PlayerProfiles.txt", text);
    }
    // "(none)" stands in when the list cannot be read, so a before-and-after comparison still
    // holds when no file exists.
    std::string ProfileFile() const {
        return ReadWholeFile(Folder() / "PlayerProfiles.txt").value_or("(none)");
    }

    ProfileChooser chooser;
};

// Eight buttons show New Player followed by the profiles. For 10 profiles there are 11 entries, so
// the scroll maximum is 11 - 8 = 3. Offset 3 starts at entry 3, P3, and offset 9 is held to 3.
// Seven profiles fill exactly 8 entries, so no scroll bar shows, and shorter lists leave empty
// captions.
TEST_F(ProfileChooserTest, ButtonsShowNewPlayerAndAWindowOfTheListThatScrolls) {
    using Captions = std::array<std::string, kProfileButtons>;
    struct Row {
        int profiles;
        int offset;
        bool scrollShown;
        int scrollMaximum;
        Captions captions;
    };
    const Row rows[] = {
        {10, 0, true, 3, {"New Player", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}},
        {10, 3, true, 3, {"P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
        {10, 9, true, 3, {"P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
        {3, 0, false, 0, {"New Player", "P1", "P2", "P3", "", "", "", ""}},
        {7, 0, false, 0, {"New Player", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}},
        {0, 0, false, 0, {"New Player", "", "", "", "", "", "", ""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.profiles) + " at " + std::to_string(r.offset));
        WriteProfiles(r.profiles);
        chooser.Load();
        chooser.Scroll(r.offset);
        EXPECT_EQ(chooser.ScrollShown(), r.scrollShown);
        EXPECT_EQ(chooser.ScrollMaximum(), r.scrollMaximum);
        EXPECT_EQ(chooser.Captions(), r.captions);
    }
}

// With the list at offset 0, button 2 is P2. Its player file sets the tokens to 77 and adds one
// collection card, read from index 1.
TEST_F(ProfileChooserTest, PickingAProfileMakesAnIndependentCopyCurrentAndReadsItsPlayerFile) {
    WriteProfiles(3);
    WriteFile("P2.plr",
              "#PLAYERDECK\r\n#TOKENS, 77\r\n#CARD, COLLECTION, \"Moss\", \"moss:1\", , , , "
              "#FFFFFF, \"\"\r\n");
    chooser.Load();
    EXPECT_EQ(chooser.Click(2), ProfileChooser::Choice::Picked);
    State& st = St();
    EXPECT_EQ(st.CurrentProfile.Name, "P2");
    EXPECT_EQ(st.CurrentProfile.PlayerFile, "P2.plr");
    EXPECT_EQ(st.CurrentProfile.GameFile, "Mosslight.gam");
    EXPECT_EQ(st.Players[1].Tokens, 77);
    ASSERT_GE(st.Collection.size(), 1);
    EXPECT_EQ(st.Collection[1].Name, "Moss");
    // Renaming the current profile must leave the list's P2 untouched, so picking copies the
    // record rather than referring to it.
    st.CurrentProfile.Name = "Changed";
    EXPECT_EQ(st.PlayerProfiles[2].Name, "P2");
    EXPECT_TRUE(dialogs.asked.empty());

    // A profile whose player file is missing is picked without reading anything.
    EXPECT_EQ(chooser.Click(3), ProfileChooser::Choice::Picked);
    EXPECT_EQ(st.CurrentProfile.Name, "P3");
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
}

// No blank profile is ever written: not for a cancelled name, not for an empty one; the nameless
// record of an empty list asks for a name rather than being picked.
TEST_F(ProfileChooserTest, NewPlayerNamesAreAskedForAndOnlyRealNamesAreSaved) {
    struct Row {
        const char* name;
        int profiles;
        int button;
        std::optional<std::string> answer;
        ProfileChooser::Choice choice;
        const char* current;
    };
    // Every row asks for a name once. Button 0 asks, and so do an empty caption (button 5 of two
    // profiles) and button 1 of an empty list. Cancel, an empty name, a name leading out of the
    // folder and a taken name all leave the list byte for byte as it was.
    const Row rows[] = {
        {"new player", 2, 0, "Wren", ProfileChooser::Choice::Created, "Wren"},
        {"empty button", 2, 5, "Wren", ProfileChooser::Choice::Created, "Wren"},
        {"nameless record of an empty list", 0, 1, "Wren", ProfileChooser::Choice::Created, "Wren"},
        {"cancelled", 2, 0, std::nullopt, ProfileChooser::Choice::StaysOpen, ""},
        {"empty", 2, 0, "", ProfileChooser::Choice::StaysOpen, ""},
        {"leaves the folder", 2, 0, "../Wren", ProfileChooser::Choice::StaysOpen, ""},
        {"taken", 2, 0, "P1", ProfileChooser::Choice::StaysOpen, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteProfiles(r.profiles);
        const std::string before = ProfileFile();
        // Resetting these per row lets each row's result come only from its own click. A created
        // player starts with 500 tokens.
        St().CurrentProfile = {};
        St().Players[1].Tokens = 0;
        dialogs.asked.clear();
        dialogs.inputs = {r.answer};
        chooser.Load();
        EXPECT_EQ(chooser.Click(r.button), r.choice);
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{"New Player Name?"});
        EXPECT_EQ(St().CurrentProfile.Name, r.current);
        if (r.choice == ProfileChooser::Choice::Created) {
            EXPECT_EQ(St().Players[1].Tokens, 500);
            EXPECT_NE(ProfileFile().find("\"Wren\""), std::string::npos);
            // A run of five empty quoted fields would be a blank record written beside Wren.
            EXPECT_EQ(ProfileFile().find("\"\",\"\",\"\",\"\",\"\""), std::string::npos);
        } else {
            EXPECT_EQ(ProfileFile(), before);
        }
        // A refused name may leave a message, so it is cleared before the next row.
        host.messages.clear();
    }
}

// A name of some 234 letters was taken, and no save of its player file could ever succeed: the
// temporary file a save writes first has a name longer than the folder allows. The longest name
// taken is one whose player file is saved.
TEST_F(ProfileChooserTest, ANameWhosePlayerFileCouldNotBeSavedIsRefused) {
    // The program's content is copied in so that a player file save has the game data it needs.
    std::filesystem::copy(std::filesystem::path(DV_SOURCE_DIR) / "content", Folder(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    WriteProfiles(1);
    // `allowed` is the longest name the folder saves, less the bytes a player file name adds to
    // the profile name. A one-letter name's file name is one byte longer than what it adds, hence
    // the -1.
    const std::size_t allowed =
        LongestSavedName(Folder()) - (PlayerFileName("Mosslight", "w").size() - 1);
    ASSERT_GT(allowed, 200u);
    // InitCard makes the card a real one, so the test save below writes a file.
    Card moss;  // a collection of no card saves no file
    InitCard(moss, 1, 0);
    moss.Name = "Moss";
    St().Collection.PushBack(moss);
    struct Row {
        std::size_t letters;
        ProfileChooser::Choice choice;
    };
    // The rows are one letter past the bound, the 240 letters that once were taken, and the bound
    // itself, which must be accepted.
    for (const Row& r : {Row{allowed + 1, ProfileChooser::Choice::StaysOpen},
                         Row{240, ProfileChooser::Choice::StaysOpen},
                         Row{allowed, ProfileChooser::Choice::Created}}) {
        SCOPED_TRACE(r.letters);
        const std::string name(r.letters, 'w');
        const std::string before = ProfileFile();
        host.messages.clear();
        dialogs.inputs = {name};
        chooser.Load();
        EXPECT_EQ(chooser.Click(0), r.choice);
        // The player file is saved separately from the chooser, so that a refusal and a failed
        // save, or an acceptance and a successful save, must agree.
        const SaveResult saved = SavePlayerReason(PlayerFileName("Mosslight", name));
        if (r.choice == ProfileChooser::Choice::Created) {
            EXPECT_TRUE(saved.Saved()) << saved.reason;
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        EXPECT_FALSE(saved.Saved()) << "a name refused whose player file is saved";
        EXPECT_EQ(ProfileFile(), before);
        ASSERT_EQ(host.messages.size(), 1u);
        // The message counts 14 bytes beyond the name, so a 5-letter name is reported as 19 bytes.
        EXPECT_EQ(host.messages[0].find("This profile name is too long: the player file for "
                                        "Mosslight would have a name of " +
                                        std::to_string(r.letters + 14) + " bytes"),
                  0u)
            << host.messages[0];
        EXPECT_NE(host.messages[0].find("Choose a name of at most " + std::to_string(allowed) +
                                        " bytes."),
                  std::string::npos);
    }
}

// A profile list grown past what a read may read (280 MB of unlocked items) listed no profile at
// the next start and said nothing; "New Player" then wrote the list again, losing the Guest
// profile and its unlocked items. A list that cannot be read whole is kept as it is, and said.
TEST_F(ProfileChooserTest, AProfileListThatCannotBeReadWholeIsKeptAndSaidAndNeverWrittenOver) {
    const std::string guest =
        "\"#PLAYERPROFILE\",\"Guest\",\"Mosslight_Guest.plr:Mosslight.gam\",\"\",\"\",\"\"\r\n\r\n"
        "#UNLOCKED, \"Old Marsh King\", #ENDUNLOCKED\r\n\r\n";
    const fs::path list = Folder() / "PlayerProfiles.txt";
    struct Row {
        const char* what;
        std::string text;
        // The size is set with resize_file, which pads with zeros.
        std::uintmax_t size;  // grown to this size with zeros (a sparse file), or 0
    };
    // The first row is one byte past what a read may read. The second is a quote never closed, so
    // the list cannot be parsed whole.
    const Row rows[] = {
        {"past the read's bound", guest, kMaxDataFileBytes + 1},
        {"an item never closed", guest + "#UNLOCKED, \"Lantern, #ENDUNLOCKED\r\n", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        WriteFile("PlayerProfiles.txt", r.text);
        if (r.size != 0) fs::resize_file(list, r.size);
        // The write time and size are taken before Load, so any rewrite of the list would show.
        const auto written = fs::last_write_time(list);
        const std::uintmax_t size = fs::file_size(list);
        host.messages.clear();

        chooser.Load();
        ASSERT_FALSE(host.messages.empty()) << "the start says what is wrong";
        EXPECT_NE(host.messages[0].find("PlayerProfiles.txt"), std::string::npos)
            << host.messages[0];
        dialogs.inputs.push_back("Wren");
        // The new player is still created and plays, but saving the list must then fail.
        EXPECT_EQ(chooser.Click(0), ProfileChooser::Choice::Created) << "the new player plays";
        EXPECT_EQ(St().CurrentProfile.Name, "Wren");
        EXPECT_FALSE(SavePlayerProfilesReason().Saved());

        EXPECT_EQ(fs::file_size(list), size);
        EXPECT_EQ(fs::last_write_time(list), written) << "the list is never written over";
        // Only the first bytes are read back, as many as were written, so the padded file is never
        // read whole.
        std::string head(r.text.size(), '\0');
        std::FILE* file = std::fopen(list.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        head.resize(std::fread(head.data(), 1, head.size(), file));
        std::fclose(file);
        EXPECT_EQ(head, r.text);
    }
}

}  // namespace
}  // namespace dv::ui
