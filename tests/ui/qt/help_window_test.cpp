// The help window: the help menu and a games page's help link show their page in it, modeless
// and in front; its viewer fills it.

#include "ui/main/help_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "engine/model/files.h"
#include "engine/model/state.h"
#include "game/startup.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/ui/qt/support/opened_files.h"
#include "tests/ui/qt/support/page_clicks.h"
#include "tests/ui/qt/support/program_steps.h"
#include "tests/ui/qt/support/window_steps.h"
#include "tests/ui/qt/support/window_test_main.h"
#include "ui/main/main_window.h"
#include "ui/main/program.h"
#include "ui/main/qt_host.h"
#include "viewer/ulk_browser.h"

namespace dv::ui {
namespace {

namespace fs = std::filesystem;

// Pages load in the browser engine asynchronously, so each check on a page polls for up to this
// long.
constexpr int kWaitMs = 20000;

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Each test gets its own copy of the sample game, and the state is reset before the Program is
    // built on that folder, so nothing set by an earlier test reaches it.
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        const fs::path folder = fs::path(root_->path().toStdString()) / "program folder";
        fs::create_directories(folder);
        test::CopySampleGame(folder);
        ResetState();
        program_ = std::make_unique<Program>(folder, &dialogs_);
        program_->Window().show();
    }
    // The program is destroyed first, then the state is cleared, so the next init starts from
    // nothing.
    void cleanup() {
        program_.reset();
        ResetState();
    }

    // Modeless is checked three ways: the window is not modal, no modal widget is active, and the
    // main window stays enabled.
    void theHelpMenuShowsTheMainHelpModeless() {
        HelpWindow& help = program_->Help();
        QVERIFY(!help.isVisible());
        test::ChooseMenuItem(program_->Window(), "helpmen");
        QVERIFY(help.isVisible());
        QVERIFY(!help.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(program_->Window().isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(test::PageText(*help.Viewer()).contains("collectible card game"),
                                 kWaitMs);
    }

    // With the profile named Guest, QuickStart leads to the games page. The link's text after
    // HELP: names the help file to show.
    void aHelpLinkOnTheGamesPageShowsTheGamesHelp() {
        St().CurrentProfile.Name = "Guest";
        QuickStart();
        ulkBrowser& board = *program_->Window().BoardView();
        QTRY_VERIFY_WITH_TIMEOUT(test::PageText(board).contains("Mosslight"), kWaitMs);
        QVERIFY(test::PressLink(board, "HELP:MosslightHelp.html"));
        HelpWindow& help = program_->Help();
        QTRY_VERIFY_WITH_TIMEOUT(help.isVisible(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(test::PageText(*help.Viewer()).contains("Night has fallen"),
                                 kWaitMs);
    }

    // A game's help page is shown as its file is written, with no gate over its text: what it
    // loads from outside the program and game folders is refused by the viewer itself, and a
    // game folder elsewhere (one added since the last page) reaches the viewer as one. So is
    // what an opponent's name animates into the board at the start of its game.
    void pagesOfSharedFilesLoadOnlyFromTheProgramAndGameFolders() {
        const fs::path root = root_->path().toStdString();
        const fs::path program = root / "program folder";
        const fs::path otherGame = root / "other game";
        const fs::path outside = root / "outside";
        fs::create_directories(otherGame);
        fs::create_directories(outside);
        const fs::path picture = program / "Pictures" / "Card-bogwarden-mini.jpg";
        fs::copy_file(picture, program / "Mosslight" / "near.jpg");
        fs::copy_file(picture, otherGame / "far.jpg");
        fs::copy_file(picture, outside / "secret.jpg");
        // The stylesheet sets a colour that nothing else uses, so its effect can be seen in the
        // computed style at the end.
        std::ofstream(outside / "look.css") << "p{color:rgb(1,2,3)}";
        auto url = [](const fs::path& file) {
            return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString();
        };
        // Removing the program folder's copy leaves the page written into the game folder as the
        // only one to show.
        fs::remove(program / "MosslightHelp.html");
        std::ofstream(program / "Mosslight" / "MosslightHelp.html")
            << "<html><head><link rel=stylesheet href='" << url(outside / "look.css").toStdString()
            << "'></head><body><p id=t>Probe help</p><img id=near src=near.jpg>"
            << "<img id=far src='" << url(otherGame / "far.jpg").toStdString() << "'>"
            << "<img id=out src='" << url(outside / "secret.jpg").toStdString() << "'>"
            << "</body></html>";
        const fs::path opponent = program / "Mosslight" / "Bogwarden_Enemy.txt";
        // Both places where the opponent is named are rewritten. The replacement does not contain
        // the searched text again, so the loop ends. A count other than 2 means the file no longer
        // matches, and the probe would not reach the board.
        std::string cards = ReadWholeFile(opponent).value_or("");
        const std::string name = "\"Bogwarden\", \"bogwarden:8001\"";
        fs::copy_file(picture, outside / "board.jpg");
        const std::string hostile =
            "\"Bogwarden<svg width=9 height=9><image width=9 height=9>"
            "<set attributeName=href to='" +
            url(outside / "board.jpg").toStdString() + "'/></image></svg>\", \"bogwarden:8001\"";
        int named = 0;
        for (std::size_t at; (at = cards.find(name)) != std::string::npos; ++named)
            cards.replace(at, name.size(), hostile);
        QCOMPARE(named, 2);
        std::ofstream(opponent, std::ios::binary | std::ios::trunc) << cards;

        St().CurrentProfile.Name = "Guest";
        QuickStart();
        ulkBrowser& board = *program_->Window().BoardView();
        QTRY_VERIFY_WITH_TIMEOUT(test::PageText(board).contains("Mosslight"), kWaitMs);
        // The game is added after the games page was drawn, so far.jpg can load only if its folder
        // is taken up when the help page is shown.
        GameInfo other;
        other.Name = "Fenwick";
        other.Folder = otherGame.string();
        St().Games.PushBack(other);
        QVERIFY(test::PressLink(board, "HELP:MosslightHelp.html"));
        ulkBrowser& help = *program_->Help().Viewer();
        QTRY_VERIFY_WITH_TIMEOUT(test::PageText(help).contains("Probe help"), kWaitMs);
        // naturalWidth stays 0 for an image that never loaded.
        auto width = [&](const char* id) {
            return test::RunScript(help,
                                   QString("document.getElementById('%1').naturalWidth").arg(id))
                .toInt();
        };
        QTRY_VERIFY_WITH_TIMEOUT(width("near") > 0 && width("far") > 0, kWaitMs);
        // This is checked only after near and far have loaded, so out had as long as they did.
        QCOMPARE(width("out"), 0);
        const QString colour =
            test::RunScript(help, "getComputedStyle(document.getElementById('t')).color")
                .toString();
        // An empty colour would mean the script gave nothing back, which must not pass as a
        // refused stylesheet.
        QVERIFY2(!colour.isEmpty() && colour != "rgb(1, 2, 3)", qPrintable(colour));

        const QString boardProbe = QString::fromStdString((outside / "board.jpg").string());
        test::OpenedFiles opened({boardProbe});
        // One watch confirms the file is really watched. Without it, a file never watched would
        // always read as unopened.
        QCOMPARE(opened.Watched(), 1);
        // The deck manager call is answered by setting the current deck to 1, so the game starts
        // without that window.
        program_->Host().SetAnswer(WindowCall::ShowDeckManager,
                                   [](const std::string&) { St().CurrentDeck = 1; });
        // The board's own href to the opponent's file is read back, since the page builds it.
        const QString link =
            test::RunScript(board,
                            "Array.from(document.querySelectorAll('[href]'), function (e) {"
                            " return e.getAttribute('href'); }).filter(function (h) {"
                            " return h.indexOf('Bogwarden_Enemy.txt') >= 0; })[0] || ''")
                .toString();
        QVERIFY(test::PressLink(board, link));
        QTRY_VERIFY_WITH_TIMEOUT(test::PageText(board).contains("Bogwarden"), kWaitMs);
        // An open that never happens can't be waited for, so the engine gets a fixed half second
        // after the name shows to fetch the animated image.
        QTest::qWait(500);
        QVERIFY2(!opened.Opened(boardProbe), "the board opened a file outside the folders");
    }

    void theViewerFillsTheWindowOnResize() {
        HelpWindow& help = program_->Help();
        help.show();
        help.resize(500, 300);
        // The viewer takes the whole 500 by 300 area, starting at the window's corner.
        QTRY_COMPARE(help.Viewer()->geometry(), QRect(0, 0, 500, 300));
    }

  private:
    std::unique_ptr<QTemporaryDir> root_;
    test::ScriptedDialogs dialogs_;
    std::unique_ptr<Program> program_;
};

}  // namespace dv::ui

int main(int argc, char** argv) {
    return dv::test::RunWindowTest<dv::ui::HelpWindowTest>(argc, argv);
}

#include "help_window_test.moc"
