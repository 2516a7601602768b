// Shows pages in the viewer control offscreen and prints the median time until a page has
// loaded: the sample game's board page, a page of about 1 MB, and the board page of the largest
// board play allows: the sample game started against an opponent whose file fills play with
// copies of one of its cards (a picture, traits and hit points each), as the game writes it.
//
//     build/viewer_timing [loads of each page, default 25] [cards of the full board's file]
//                         [bytes of the card's name, colour and description, past their bounds]

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/model/play_list.h"
#include "tests/viewer/sample_pages.h"
#include "viewer/ulk_browser.h"

namespace {

constexpr std::size_t kLargePageBytes = 1 << 20;

// Rows like the board's: a card link, a picture and some text each.
std::string LargePage() {
    std::string page = "<HTML>\r\n<body bgcolor=\"#000000\" text=\"#FFFFFF\">\r\n<table>";
    for (int row = 0; page.size() < kLargePageBytes; ++row) {
        const std::string n = std::to_string(row);
        page += "<tr><td><a href=\"CARD" + n + "\"><font color=#99FF33>Marsh lantern " + n +
                "</font></a></td><td>HP: " + n +
                " POWER: 2 GLOWCOST: 1</td>"
                "<td><i>The lantern sways over the black water and the reeds answer.</i>"
                "</td></tr>\r\n";
    }
    return page + "</table>\r\n</body></HTML>\r\n";
}

// A #DUPLICATE line copies the card at most this many times.
constexpr int kMaxCopiesPerLine = 1000;

// An opponent file that places `cards` copies of a sample card in play as it is read; with
// `long` bytes, its name, colour and description are that long, which the read cuts to their
// bounds.
std::string FullBoardOpponent(int cards, std::size_t longTexts) {
    const std::string name = longTexts ? std::string(longTexts, 'M') : "Mossling";
    const std::string colour = longTexts ? "#8FB46A" + std::string(longTexts, 'c') : "#8FB46A";
    const std::string description = longTexts ? std::string(longTexts, 'd')
                                              : "<i>Costs 1 glow.</i> A small creature of peat "
                                                "and moss.";
    std::string text =
        "#CARD, INPLAY, \"" + name + "\", \"mossling:8002\", Mosslight_Set.txt, " +
        "Card-mossling.jpg, Card-mossling-mini.jpg, \"" + colour + "\", \"" + description +
        "\"\r\n"
        "#TRAIT, \"CREATURE:\", #TRAIT, \"POWER:1\", #TRAIT, \"HP:2\", #TRAIT, \"HPMAX:2\", "
        "#TRAIT, \"GLOWCOST:1\", \r\n";
    for (int left = cards - 1; left > 0; left -= kMaxCopiesPerLine)
        text += "#DUPLICATE, " + std::to_string(std::min(left, kMaxCopiesPerLine)) + "\r\n";
    return text;
}

// Starts the sample game again against an opponent that fills play (or places `cards`, when
// given) and keeps the board page it writes; empty when the game did not start.
std::filesystem::path WriteFullBoard(const dv::test::SamplePages& pages,
                                     const std::filesystem::path& folder, int cards,
                                     std::size_t longTexts) {
    dv::Main();
    if (cards <= 0) cards = dv::kMaxInPlay - dv::St().InPlay.size();
    const std::string link = pages.opponentLink.substr(0, pages.opponentLink.rfind(':') + 1);
    std::ofstream(folder / "Mosslight" / "Full_Enemy.txt", std::ios::binary)
        << FullBoardOpponent(cards, longTexts);
    if (!dv::StartGameFromLink(link + "Full_Enemy.txt")) return {};
    std::filesystem::copy_file(folder / "Display.html", folder / "full_board.html",
                               std::filesystem::copy_options::overwrite_existing);
    return folder / "full_board.html";
}

struct Figures {
    double median = 0;
    double fastest = 0;
    double slowest = 0;
};

Figures Measure(ulkBrowser& browser, const std::string& path, const std::string& other, int loads) {
    auto location = [](std::string p) {
        std::replace(p.begin(), p.end(), ':', '|');
        return QString::fromStdString("file:///" + p);
    };
    std::vector<double> times;
    for (int i = 0; i < loads; ++i) {
        browser.OpenURL(location(other));  // so that every measured load replaces a page
        QElapsedTimer clock;
        clock.start();
        browser.OpenURL(location(path));
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    const int fullBoardCards = argc > 2 ? std::atoi(argv[2]) : 0;
    const std::size_t longTexts = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 0;

    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString() + "/program folder";
    dv::test::RecordingHost host;
    const dv::test::SamplePages pages =
        dv::test::WriteSamplePages(std::filesystem::path(DV_SOURCE_DIR) / "content", folder, host);
    if (pages.board.empty()) {
        std::fprintf(stderr, "The sample game did not start.\n");
        return 1;
    }
    const std::filesystem::path large = folder / "large.html";
    std::ofstream(large, std::ios::binary) << LargePage();
    const std::filesystem::path blank = folder / "blank.htm";
    const std::filesystem::path full = WriteFullBoard(pages, folder, fullBoardCards, longTexts);
    if (full.empty()) {
        std::fprintf(stderr, "The game against a full board did not start.\n");
        return 1;
    }
    int inPlay = 0;
    for (const dv::Card& card : dv::St().InPlay.Cards())
        inPlay += card.Name.empty() ? 0 : 1;

    ulkBrowser::SetAllowedFolders({QString::fromStdString(folder.string())});
    ulkBrowser browser;
    browser.resize(1024, 768);
    browser.show();
    if (!QTest::qWaitForWindowExposed(&browser)) {
        std::fprintf(stderr, "The control was not shown.\n");
        return 1;
    }
    QElapsedTimer first;
    first.start();
    browser.OpenURL(QString::fromStdString(pages.board.string()));
    const double firstMs = first.nsecsElapsed() / 1e6;

    const Figures board = Measure(browser, pages.board.string(), blank.string(), loads);
    const Figures big = Measure(browser, large.string(), blank.string(), loads);
    std::printf("first page of the process   %8.1f ms\n", firstMs);
    std::printf("board page (%6.0f KB)  median %7.1f ms  (fastest %.1f, slowest %.1f; %d loads)\n",
                std::filesystem::file_size(pages.board) / 1024.0, board.median, board.fastest,
                board.slowest, loads);
    std::printf("large page (%6.0f KB)  median %7.1f ms  (fastest %.1f, slowest %.1f; %d loads)\n",
                std::filesystem::file_size(large) / 1024.0, big.median, big.fastest, big.slowest,
                loads);
    // The largest page loads a few times only: each load takes seconds.
    const Figures fullBoard =
        Measure(browser, full.string(), blank.string(), std::max(1, std::min(loads, 5)));
    std::printf(
        "full board (%6.0f KB, %d cards in play)  median %7.1f ms  (fastest %.1f, slowest %.1f; "
        "%d loads)\n",
        std::filesystem::file_size(full) / 1024.0, inPlay, fullBoard.median, fullBoard.fastest,
        fullBoard.slowest, std::max(1, std::min(loads, 5)));
    dv::SetHost(nullptr);
    return 0;
}
