// Times turns on the player's path (the game started from the opponent's game link, with the turn
// log and the pages on) against an opponent whose card creates a card from each of many set files
// at every turn start: whether a turn reads those sets again or does again what it kept of them.
// Built against an earlier commit's engine too (bench/compare-with), so it asks the engine only
// what that had.
//
//     build/set_turn_timing [turns, default 3] [sets, default 13] [cards a set, default 20000]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/sample_game_folder.h"
#include "engine/model/state.h"
#include "game/game_start.h"
#include "game/startup.h"
#include "game/turn.h"

namespace {

constexpr const char* kOpponentFile = "Sets_Enemy.txt";

std::string SetName(int set) {
    return "Bench_Set" + std::to_string(set) + ".txt";
}

std::string SetFile(int set, int cards) {
    std::string text;
    for (int c = 1; c <= cards; ++c) {
        const std::string name = "Reed " + std::to_string(set) + "-" + std::to_string(c);
        text += "#CARD, INDECK, \"" + name + "\", \"reed" + std::to_string(set) + ":" +
                std::to_string(c) + "\", , , , #6A8F4A, \"A reed of the marsh.\"\r\n" +
                "#TRAIT, \"CREATURE:\", #TRAIT, \"HP:1\", \r\n";
    }
    return text;
}

// One card that enters play at the game start and creates a card of every set at each turn
// start.
std::string Opponent(int sets) {
    std::string text =
        "#CARD, INDECK, \"Reed Caller\", \"reedcaller:9901\", , , , #6A8F4A, \"It calls.\"\r\n"
        "#TRAIT, \"CREATURE:\", #TRAIT, \"HP:50\", #TRAIT, \"STARTSINPLAY:\", \r\n";
    for (int set = 1; set <= sets; ++set)
        text += "#EFFECT, SELF, TURNSTART, \"CREATECARD:1:Reed " + std::to_string(set) +
                "-1:" + SetName(set) + "\"\r\n";
    return text + "#EXTRADATA, 101, GAMESTART, , %%%0%0%0%0%0%0%0%0, \r\n";
}

bool Write(const std::filesystem::path& file, const std::string& text) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dv;
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int sets = argc > 2 ? std::max(1, std::atoi(argv[2])) : 13;
    const int cards = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20000;

    bench::SampleGameFolder folder(2024);
    State& st = St();
    const std::filesystem::path game = st.ProgramFolder / "Mosslight";
    for (int set = 1; set <= sets; ++set)
        if (!Write(game / SetName(set), SetFile(set, cards))) return 1;
    if (!Write(game / kOpponentFile, Opponent(sets))) return 1;
    Main();
    auto start = std::chrono::steady_clock::now();
    if (!StartGameFromLink(std::string("GAME:1:") + kOpponentFile)) return 1;
    std::printf("%d sets of %d cards: game start %8.3f s\n", sets, cards, bench::Seconds(start));
    for (int t = 1; t <= turns && st.GameOver == 0; ++t) {
        start = std::chrono::steady_clock::now();
        PlayCards(0);
        std::printf("%d sets of %d cards: turn %d     %8.3f s, %zu set reads kept\n", sets, cards,
                    t, bench::Seconds(start), st.KeptSetReads.size());
    }
    std::printf("peak memory %9.1f MB\n", bench::PeakMegabytes());
    return 0;
}
