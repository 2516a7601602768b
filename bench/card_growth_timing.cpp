// Plays, on the player's path, games against an opponent one of whose cards makes itself grow
// every turn, and times each turn: the name game, whose card doubles its name at each turn's end
// (CHANGEMYNAME:$MYNAME$MYNAME), and the nested-effect game, whose card's effect adds an effect
// that adds an effect, six deep. An engine that lets a card grow soon takes minutes a turn and
// gigabytes: a game stops after its first turn slower than the limit, and says so.
//
//     build/card_growth_timing [name turns, default 30] [nested turns, default 20]
//                              [turn limit in seconds, default 2]
//
// Each turn's line gives its seconds and what the card holds then; each game's last lines give
// the seconds of its first turns, which every engine plays within the limit, and of all the turns
// it played.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/player_path.h"
#include "bench/sample_game_folder.h"
#include "engine/model/state.h"
#include "game/turn.h"

namespace {

constexpr int kNestingDepth = 6;
constexpr int kFillerCopies = 29;
// Turns of each game that an engine without bounds on what a card holds plays within a second
// each: timed on their own, they compare the same play.
constexpr int kNameTurnsCompared = 18;
constexpr int kNestedTurnsCompared = 10;

struct Game {
    const char* name;
    const char* grower;  // the card's name
    std::string effect;  // its #EFFECT line's target, trigger and script
    int turns;
    int compared;
};

// A card in play from the start, with one effect.
std::string StartingCard(const std::string& name, const std::string& effect) {
    return "#CARD, INDECK, \"" + name + "\", \"" + name + ":9901\", , , , #6A8F4A, \"\"\r\n" +
           "#TRAIT, \"STARTSINPLAY:\", \r\n#EFFECT, " + effect +
           "\r\n#EXTRADATA, 101, GAMESTART, , %%%0%0%0%0%0%0%0%0, \r\n";
}

// The growing card; a keeper of the night, so that the sample game's long night does not end the
// game before its turns are played; and a deck of pebbles to draw.
std::string Opponent(const Game& game) {
    return StartingCard(game.grower, game.effect) +
           StartingCard("Keeper", "ALL, TURNSTART, \"REQTRAIT:PLAYER:SETTRAIT:ROUND:1\"") +
           "#CARD, INDECK, \"Pebble\", \"pebble:9902\", , , , #6A8F4A, \"A stone.\"\r\n"
           "#DUPLICATE, " +
           std::to_string(kFillerCopies) + "\r\n";
}

std::string NestedScript() {
    std::string script;
    for (int d = 0; d < kNestingDepth; ++d)
        script += "ADDEFFECT:TURNEND:SELF:";
    return script + "ECHOMINOR:moss";
}

const dv::Card* Grower(const char* name) {
    for (const dv::Card& card : dv::St().InPlay.Cards())
        if (card.Name.find(name) != std::string::npos) return &card;
    return nullptr;
}

bool Play(const Game& game, double limit) {
    using namespace dv;
    bench::SampleGameFolder folder(2024);
    const double started = bench::StartFromLink(Opponent(game));
    if (started < 0) return false;
    std::printf("%s: game start %8.3f s\n", game.name, started);
    double total = 0, compared = 0, slowest = 0;
    int played = 0;
    for (int t = 1; t <= game.turns && St().GameOver == 0; ++t) {
        const auto start = std::chrono::steady_clock::now();
        PlayCards(0);
        const double seconds = bench::Seconds(start);
        const Card* grower = Grower(game.grower);
        std::printf("%s: turn %2d %8.3f s, name of %zu bytes, %d effects, page of %ju bytes\n",
                    game.name, t, seconds, grower ? grower->Name.size() : 0,
                    grower ? grower->Effects.size() : 0, bench::ShownPageBytes());
        played = t;
        total += seconds;
        if (t <= game.compared) compared += seconds;
        slowest = std::max(slowest, seconds);
        if (seconds > limit) {
            std::printf("%s: stopped, turn %d took more than %.1f s\n", game.name, t, limit);
            break;
        }
    }
    std::printf("%s: first %d turns %8.3f s\n", game.name, game.compared, compared);
    std::printf("%s: %d turns played %8.3f s, slowest turn %.3f s\n", game.name, played, total,
                slowest);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int nameTurns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int nestedTurns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const double limit = argc > 3 ? std::max(0.1, std::atof(argv[3])) : 2.0;
    const Game games[] = {
        {"name game", "Doubler", "SELF, TURNEND, \"CHANGEMYNAME:$MYNAME$MYNAME\"", nameTurns,
         std::min(nameTurns, kNameTurnsCompared)},
        {"nested effects", "Nester", "SELF, TURNEND, \"" + NestedScript() + "\"", nestedTurns,
         std::min(nestedTurns, kNestedTurnsCompared)},
    };
    for (const Game& game : games)
        if (!Play(game, limit)) return 1;
    std::printf("peak memory %9.1f MB\n", dv::bench::PeakMegabytes());
    return 0;
}
