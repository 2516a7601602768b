// Times what an author does with a large card set in the card designer, as its window does it
// with the dialogs answered: Load Cards of a set of 10,000 cards with their pictures beside it,
// switching from card to card, and Save Cards after one card was changed. Nothing is drawn.
// Before that, Load Cards of three sets of as many cards in a folder of the author's own, outside
// the program folder: one that names no pictures, one that names pictures lying beside it, and one
// that names pictures that are nowhere.
//
//     build/designer_timing [cards, default 10000] [switches, default 500]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/sample_game_folder.h"
#include "engine/model/state.h"
#include "ui/common/dialogs.h"
#include "ui/designer/card_designer.h"

namespace {

using dv::bench::Seconds;

// Cards as an author's set holds them: each of its own name, with traits, two actions and the
// picture data the designer writes.
// `pictures` is the stem of the card pictures' names ("Card-lantern": "Card-lantern1.jpg" and
// "Card-lantern1-mini.jpg"); empty for cards that name none.
std::string LargeSet(int cards, const std::string& pictures = "Card-lantern") {
    std::string text =
        "*****************************************\r\n#TOKENS, 0\r\n\r\n"
        "#LASTMODIFIED, #2024-05-01 10:00:00#\r\n\r\n";
    for (int c = 1; c <= cards; ++c) {
        const std::string name = "Lantern " + std::to_string(c);
        const std::string stem = pictures.empty() ? "" : pictures + std::to_string(c);
        text += "***************************************** " + name + "\r\n#CARD, COLLECTION, \"" +
                name + "\", \"lantern" + std::to_string(c) + ":" + std::to_string(100000 + c) +
                "\", Large_Set.txt, " + (stem.empty() ? "" : stem + ".jpg") + ", " +
                (stem.empty() ? "" : stem + "-mini.jpg") +
                ", #6A8F4A, \"A lantern of the marsh, one of many.\"\r\n"
                "#TRAIT, \"CREATURE:\", #TRAIT, \"HP:3\", #TRAIT, \"GLOW:1\", \r\n"
                "#EFFECT, SELF, TURNSTART, \"REQTRAIT:HP:MODTRAIT:HP:1\"\r\n"
                "#EFFECT, ALL, \"MENU:TURNEND:Shine, once\", \"ECHO:It shines\"\r\n"
                "#EXTRADATA, 3, TURNSTART, , lantern.jpg%backs-generic.bmp%%1%2%3%4%5%6%7%8, "
                "\r\n\r\n";
    }
    return text;
}

class AnsweredDialogs : public dv::ui::Dialogs {
  public:
    explicit AnsweredDialogs(std::string file) : file_(std::move(file)) {}
    void Answer(std::string file) { file_ = std::move(file); }
    void Message(const std::string&, const std::string&) override {}
    std::optional<std::string> Input(const std::string&, const std::string&,
                                     const std::string&) override {
        return std::nullopt;
    }
    bool YesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> OpenFile(const std::string&, const std::string&,
                                        const std::string&) override {
        return file_;
    }
    std::optional<std::string> SaveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&) override {
        return file_;
    }
    std::optional<uint32_t> Colour(uint32_t) override { return std::nullopt; }

  private:
    std::string file_;
};

// The windows beside the designer, drawing nothing.
class NoPeers : public dv::ui::DesignerPeers {
  public:
    void EditEnemyDeck() override {}
    void ShowDeckManagerFor(int) override {}
    void UpdatePic(int) override {}
    bool StorePictureFiles(const std::string&, const std::string&, dv::Card&) override {
        return false;
    }
    void UnloadPicPick() override {}
    std::string PickEffect() override { return {}; }
    void ShowMainWindow() override {}
};

}  // namespace

int main(int argc, char** argv) {
    using namespace dv;
    const int cards = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int switches = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    bench::SampleGameFolder folder(2024);
    const std::filesystem::path file = St().ProgramFolder / "Large_Set.txt";
    std::ofstream(file, std::ios::binary) << LargeSet(cards);
    AnsweredDialogs dialogs(file.string());
    ui::SetDialogs(&dialogs);
    NoPeers peers;
    ui::Designer designer(peers);
    designer.Open(ui::DesignerOpener::MainMenu);
    designer.Activate();

    // The author's own folder, outside the program folder: the picture search path does not
    // reach it. Each set names pictures of names of its own, so that no load finds another's
    // answers kept.
    const std::filesystem::path own = St().ProgramFolder.string() + "-author";
    std::filesystem::create_directories(own);
    for (int c = 1; c <= cards; ++c)
        for (const char* suffix : {".jpg", "-mini.jpg"})
            std::ofstream(own / ("Card-reed" + std::to_string(c) + suffix)) << "jpeg";
    const struct {
        const char* what;
        const char* file;
        const char* pictures;
    } authorSets[] = {{"naming no pictures", "None.txt", ""},
                      {"naming pictures beside it", "Beside.txt", "Card-reed"},
                      {"naming missing pictures", "Missing.txt", "Card-wick"}};
    // Each load times a large set replacing a set of one card, so that none pays for freeing
    // another's cards.
    const std::filesystem::path small = own / "Small.txt";
    std::ofstream(small, std::ios::binary) << LargeSet(1, "");
    const auto loadSmall = [&] {
        dialogs.Answer(small.string());
        designer.LoadCards();
    };
    double authorLoads[3] = {};
    for (int k = 0; k < 3; ++k) {
        const std::filesystem::path set = own / authorSets[k].file;
        std::ofstream(set, std::ios::binary) << LargeSet(cards, authorSets[k].pictures);
        loadSmall();
        dialogs.Answer(set.string());
        const auto began = std::chrono::steady_clock::now();
        designer.LoadCards();
        authorLoads[k] = Seconds(began);
        if (St().EditCards.size() < cards) {
            std::printf("%s did not load\n", authorSets[k].file);
            return 1;
        }
    }
    // The designer writes every card's pictures beside its set. Written only now: the author's
    // sets above are loaded beside the sample game's program folder as it comes.
    for (int c = 1; c <= cards; ++c)
        for (const char* suffix : {".jpg", "-mini.jpg"})
            std::ofstream(St().ProgramFolder / ("Card-lantern" + std::to_string(c) + suffix))
                << "jpeg";
    loadSmall();
    dialogs.Answer(file.string());

    auto start = std::chrono::steady_clock::now();
    designer.LoadCards();
    const double load = Seconds(start);
    if (St().EditCards.size() < cards) {
        std::printf("the set did not load: %d cards\n", St().EditCards.size());
        return 1;
    }

    start = std::chrono::steady_clock::now();
    const int step = std::max(1, cards / switches);
    for (int i = 0; i < switches; ++i)
        designer.form.CardComboClick((i * step) % cards);
    const double switching = Seconds(start) / switches;

    designer.form.CardComboClick(cards / 2);
    designer.form.OnDescText("Changed by the author.");
    start = std::chrono::steady_clock::now();
    designer.SaveCards();
    const double save = Seconds(start);
    ui::SetDialogs(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(own, ec);

    for (int k = 0; k < 3; ++k)
        std::printf("designer: load %d cards %s  %.3f s\n", cards, authorSets[k].what,
                    authorLoads[k]);
    std::printf("designer: load %d cards  %.3f s\n", cards, load);
    std::printf("designer: switch card  %.4f ms\n", switching * 1000);
    std::printf("designer: save %d cards  %.3f s\n", cards, save);
    std::printf("peak memory  %.1f MB\n", bench::PeakMegabytes());
    return 0;
}
