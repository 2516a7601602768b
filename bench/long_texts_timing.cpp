// Starts a game from the opponent's game link against a 46 KB opponent file of 11 cards with names
// of 4 KB, each copied 1,000 times into play as it is read, and prints the board page it writes
// (its bytes, and the time to write it again at the first turn), in rounds, with the medians.
//
//     build/long_texts_timing [rounds, default 5] [name bytes, default 4096]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/player_path.h"
#include "bench/sample_game_folder.h"
#include "engine/model/state.h"
#include "game/turn.h"

namespace {

constexpr int kCards = 11;
constexpr int kCopies = 999;

std::string LongNames(std::size_t nameBytes) {
    std::string text;
    for (int c = 1; c <= kCards; ++c)
        text += "#CARD, INPLAY, \"" + std::to_string(c) + std::string(nameBytes, 'N') +
                "\", \"n:" + std::to_string(9900 + c) +
                "\", , , , #6A8F4A, \"A stone.\"\r\n#DUPLICATE, " + std::to_string(kCopies) +
                "\r\n";
    return text;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dv;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::size_t nameBytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 4096;
    const std::string opponent = LongNames(nameBytes);
    std::vector<double> starts, turns, pages;
    for (int r = 0; r < rounds; ++r) {
        bench::SampleGameFolder folder(2024);
        const double started = bench::StartFromLink(opponent);
        if (started < 0) return 1;
        const auto start = std::chrono::steady_clock::now();
        PlayCards(0);
        turns.push_back(bench::Seconds(start));
        starts.push_back(started);
        pages.push_back(static_cast<double>(bench::ShownPageBytes()) / (1 << 20));
        std::printf("round %d: %d cards in play, board page %.2f MB, start %.3f s, turn %.3f s\n",
                    r + 1, bench::NamedInPlay(), pages.back(), starts.back(), turns.back());
    }
    std::printf("opponent file of %zu bytes\n", opponent.size());
    std::printf("long names: board page %10.2f MB\n", Median(pages));
    std::printf("long names: game start %10.3f s\n", Median(starts));
    std::printf("long names: board turn %10.3f s\n", Median(turns));
    std::printf("peak memory %9.1f MB\n", bench::PeakMegabytes());
    return 0;
}
