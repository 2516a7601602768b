// Starts games the way a player starts them, from the opponent's game link with the turn log and
// the pages on, against an opponent whose deck is thousands of copies of one card that enters
// play at the game start with ten ALL effects on phases 1 to 10, and times the start and the
// first turns. The card's effects come with a requirement every card meets and with one none
// meets. Last, it times game starts whose opponent file places its cards in play as it is read:
// 11 cards each copied 999 times, near the bound of play, and 100 cards each copied 999 times,
// which is refused.
//
//     build/player_path_timing [turns, default 3] [copies ...; default 8000 11000]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/player_path.h"
#include "bench/sample_game_folder.h"
#include "engine/model/state.h"
#include "game/turn.h"

namespace {

// A #DUPLICATE line copies the card at most this many times.
constexpr int kMaxCopiesPerLine = 1000;
constexpr int kPlacedCards = 11;
constexpr int kRefusedCards = 100;
constexpr int kPlacedCopies = 999;

std::string CrowdDeck(int copies, const char* requirement) {
    std::string text =
        "#CARD, INDECK, \"Swarmling\", \"swarmling:9901\", , , , #6A8F4A, \"One of many.\"\r\n"
        "#TRAIT, \"CREATURE:\", #TRAIT, \"HP:5\", #TRAIT, \"STARTSINPLAY:\", \r\n";
    for (int phase = 1; phase <= 10; ++phase)
        text += "#EFFECT, ALL, PHASE" + std::to_string(phase) + ", \"" + requirement +
                ":ECHOMINOR:x\"\r\n";
    text += "#EXTRADATA, 101, GAMESTART, , %%%0%0%0%0%0%0%0%0, \r\n";
    for (int left = copies - 1; left > 0; left -= kMaxCopiesPerLine)
        text += "#DUPLICATE, " + std::to_string(std::min(left, kMaxCopiesPerLine)) + "\r\n";
    return text;
}

std::string PlacedDeck(int cards) {
    std::string text;
    for (int c = 1; c <= cards; ++c)
        text += "#CARD, INPLAY, \"Pebble " + std::to_string(c) +
                "\", \"pebble:" + std::to_string(9900 + c) +
                "\", , , , #6A8F4A, \"A stone.\"\r\n#DUPLICATE, " + std::to_string(kPlacedCopies) +
                "\r\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dv;
    const bench::CrowdRuns runs = bench::ReadCrowdRuns(argc, argv);
    const int turns = runs.turns;

    for (const char* requirement : {"REQTRAIT:HP", "REQTRAIT:NEVERHELD"})
        for (int copies : runs.copies) {
            bench::SampleGameFolder folder(2024);
            State& st = St();
            const double started = bench::StartFromLink(CrowdDeck(copies, requirement));
            if (started < 0) return 1;
            std::printf("%d copies, %s: game start %8.3f s, %d cards in play\n", copies,
                        requirement, started, bench::NamedInPlay());
            for (int t = 1; t <= turns && st.GameOver == 0; ++t) {
                const auto start = std::chrono::steady_clock::now();
                PlayCards(0);
                std::printf("%d copies, %s: turn %d     %8.3f s, %d cards in play\n", copies,
                            requirement, t, bench::Seconds(start), bench::NamedInPlay());
            }
            // The same in every build of the engine: the timings are of the same game.
            std::printf("runs asked %lld, dropped %lld; page of %zu bytes\n", st.RunBudget.Asked,
                        st.RunBudget.Dropped, st.HTMLText.size());
        }
    {
        bench::SampleGameFolder folder(2024);
        const double started = bench::StartFromLink(PlacedDeck(kPlacedCards));
        if (started < 0) return 1;
        std::printf(
            "%d cards placed in play as the file is read: game start %8.3f s, %d cards in "
            "play\n",
            kPlacedCards * (kPlacedCopies + 1), started, bench::NamedInPlay());
    }
    {
        bench::SampleGameFolder folder(2024);
        if (!bench::WriteOpponent(PlacedDeck(kRefusedCards))) return 1;
        dv::Main();
        const auto start = std::chrono::steady_clock::now();
        const bool started = dv::StartGameFromLink(std::string("GAME:1:") + bench::kOpponentFile);
        std::printf("%d cards placed in play as the file is read: %s in %8.3f s\n",
                    kRefusedCards * (kPlacedCopies + 1), started ? "started" : "refused",
                    bench::Seconds(start));
    }
    std::printf("peak memory %9.1f MB\n", bench::PeakMegabytes());
    return 0;
}
