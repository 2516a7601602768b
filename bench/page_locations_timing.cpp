// Times one write of the board page when a card in play has a name of many distinct pictures
// (`<img src=...>`, none of them there): every location a page names passes the gate of written
// pages, which once looked each of them up on disk against every folder.
//
//     build/page_locations_timing [locations, default 120000] [writes, default 3]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/player_path.h"
#include "engine/model/state.h"
#include "engine/pages/card_pages.h"
#include "engine/pages/page_buffer.h"

namespace {

constexpr const char* kOpponent =
    "#CARD, INPLAY, \"Mossling\", \"mossling:8002\", Mosslight_Set.txt, Card-mossling.jpg, "
    "Card-mossling-mini.jpg, #8FB46A, \"A small creature of peat and moss.\"\r\n"
    "#TRAIT, \"CREATURE:\", #TRAIT, \"POWER:1\", #TRAIT, \"HP:2\", #TRAIT, \"HPMAX:2\", \r\n";

std::string NameOfPictures(int locations) {
    std::string name = "Mossling";
    for (int i = 0; i < locations; ++i)
        name += "<img src=\"Pictures/p" + std::to_string(i) + ".png\">";
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dv;
    const int locations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120'000;
    const int writes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    bench::SampleGameFolder folder(2024);
    if (bench::StartFromLink(kOpponent) < 0) {
        std::fprintf(stderr, "The game did not start.\n");
        return 1;
    }
    State& st = St();
    Card* named = nullptr;
    for (int i = 1; i <= st.InPlay.size(); ++i)
        if (st.InPlay[i].Name == "Mossling") named = &st.InPlay[i];
    if (named == nullptr) {
        std::fprintf(stderr, "The opponent's card is not in play.\n");
        return 1;
    }
    // Given to the card in play, past what a file or a command may give it: the page's work is
    // what is timed.
    named->Name = NameOfPictures(locations);

    double fastest = 1e9;
    for (int w = 0; w < writes; ++w) {
        st.HTMLText = GenPlayerDesc(st.Players[1]) + GenInPlay(st.Players[1]) +
                      GenInPlay(st.Players[2]);
        const auto start = std::chrono::steady_clock::now();
        CreateHTML("Display.html", "#000000");
        fastest = std::min(fastest, bench::Seconds(start));
    }
    std::printf("board page of %d picture locations: write %8.3f s, %ju bytes\n", locations,
                fastest, bench::ShownPageBytes());
    std::printf("peak memory %9.1f MB\n", bench::PeakMegabytes());
    return 0;
}
