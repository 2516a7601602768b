#pragma once
// The player's path for the timing programs: an opponent file in the sample game's folder, and
// the game started from the opponent's game link as the games page's portrait link starts it,
// with the turn log and the pages on.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/sample_game_folder.h"
#include "engine/model/state.h"
#include "game/game_start.h"
#include "game/startup.h"

namespace dv::bench {

inline constexpr const char* kOpponentFile = "Crowd_Enemy.txt";

inline bool WriteOpponent(const std::string& text) {
    const fs::path file = St().ProgramFolder / "Mosslight" / kOpponentFile;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fclose(out) == 0;
}

// Writes the opponent file into a fresh sample game folder and starts the game from its link;
// returns the seconds the start took, or -1.
inline double StartFromLink(const std::string& opponent) {
    if (!WriteOpponent(opponent)) return -1;
    Main();
    const auto start = std::chrono::steady_clock::now();
    if (!StartGameFromLink(std::string("GAME:1:") + kOpponentFile)) return -1;
    return Seconds(start);
}

// The bytes of the page the last turn showed.
inline std::uintmax_t ShownPageBytes() {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(St().ProgramFolder / "Display.html", ec);
    return ec ? 0 : size;
}

}  // namespace dv::bench
