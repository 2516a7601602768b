// The viewer control in real pages: the engine's games and board pages in a program folder whose
// path holds a blank, clicked with real presses on the view.

#include "viewer/ulk_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <filesystem>
#include <memory>

#include "tests/ui/qt/support/opened_files.h"
#include "tests/ui/qt/support/window_test_main.h"
#include "tests/viewer/pdf_text.h"
#include "tests/viewer/sample_pages.h"
#include "viewer/html_clipboard.h"
#include "viewer/page_location.h"
#include "viewer/page_requests.h"
#include "viewer/page_template.h"

namespace {

// How long RunScript keeps waiting for a script's answer before returning an empty QVariant.
// pageLoadsNoFileOutsideTheFolders also uses it as its wait for a file to be opened, and the
// process-death test triples it.
constexpr int kScriptWaitMs = 10000;

// Converts a std::filesystem::path to a QString through its narrow string; the sample pages' paths
// arrive in this form.
QString Path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The location as the game hands it over: "file:///", the full path, ":" written as "|".
QString GameLocation(const QString& path) {
    return "file:///" + QString(path).replace(':', '|');
}

// Turns text into a JavaScript string literal, quotes and escapes included, by encoding a
// one-element JSON array and cutting off its brackets. Example: a"b encodes as ["a\"b"] and comes
// out as "a\"b". Every href, selector and id spliced into a script goes through this.
QString Literal(const QString& text) {
    // The Compact form puts nothing around the brackets, so dropping the first and last byte
    // removes exactly "[" and "]".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A file that cannot be opened reads as an empty array, so a missing file compares like an empty
// one.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and every byte was written. The QFile closes when it leaves scope,
// so the bytes are on disk before the page that reads them is opened.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the script in the ApplicationWorld, apart from the page's own scripts. It turns the
// asynchronous callback into a return value by spinning the event loop in 5 ms waits until the
// answer comes or kScriptWaitMs passes. On a timeout it returns an invalid QVariant, which gives
// an empty list, 0 or an empty string to the callers' conversions.
QVariant RunScript(ulkBrowser& browser, const QString& script) {
    // The callback writes into a shared pair, not a local, so an answer that arrives after a
    // timeout still finds live memory. The flag marks that an answer came, since a null result
    // cannot be told apart from none.
    auto result = std::make_shared<std::pair<bool, QVariant>>();
    browser.Document()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                      [result](const QVariant& value) {
                                          *result = {true, value};
                                      });
    QElapsedTimer clock;
    clock.start();
    // qWait processes events; without it the callback could not run while this loop waits.
    while (!result->first && clock.elapsed() < kScriptWaitMs)
        QTest::qWait(5);
    return result->second;
}

// Presses go to the view's focus proxy, the child widget that takes the view's input, not to the
// QWebEngineView found by its object name.
QWidget* PressTarget(ulkBrowser& browser) {
    return browser.findChild<QWebEngineView*>("WebBrowser1")->focusProxy();
}

// findElement is a JavaScript expression that gives an element or null. The element is scrolled to
// the middle of the view, and the point is taken 8 px in from its left edge (or its middle if
// narrower than 16 px) and halfway down. Example: left 100, width 60, top 40, height 20 give (108,
// 50); width 10 gives x 105.
QPoint PointFromScript(ulkBrowser& browser, const QString& findElement) {
    const QString script = "(function () { var e = " + findElement +
                           "; if (!e) return null;"
                           " e.scrollIntoView({block: 'center'});"
                           " var r = e.getBoundingClientRect();"
                           " return [Math.round(r.left + Math.min(r.width / 2, 8)),"
                           "         Math.round(r.top + r.height / 2)]; })()";
    const QVariantList point = RunScript(browser, script).toList();
    // A null result, a timeout or a thrown script all give something other than two numbers. The
    // (-1, -1) this returns is what callers test with x() >= 0.
    if (point.size() != 2) return {-1, -1};
    return {point[0].toInt(), point[1].toInt()};
}

// A point inside the `which`-th element (from 0; -1 the last) whose href attribute is exactly
// `href`, or inside what `inner` finds in that element; scrolled into view.
QPoint PointOf(ulkBrowser& browser, const QString& href, int which = 0, const QString& inner = {}) {
    // The match uses getAttribute, the raw attribute text, so "other.html" matches as written and
    // the match is case-sensitive. A negative index counts from the end: -1 picks found[length -
    // 1]. An empty inner literal has length 0 and gives the link itself; otherwise it gives the
    // link's first descendant matching that selector.
    QString find =
        "(function () { var found = [];"
        " document.querySelectorAll('[href]').forEach(function (e) {"
        "   if (e.getAttribute('href') === %1) found.push(e); });"
        " var e = found[%2 < 0 ? found.length + %2 : %2];"
        " return e && %3.length ? e.querySelector(%3) : e; })()";
    return PointFromScript(browser, find.arg(Literal(href)).arg(which).arg(Literal(inner)));
}

// Locates the first element the CSS selector matches, for pages where the target has no href.
QPoint PointOfSelector(ulkBrowser& browser, const QString& selector) {
    return PointFromScript(browser, "document.querySelector(" + Literal(selector) + ")");
}

// Press and release at one point with no move between them, so the view sees a click and no drag.
void Press(ulkBrowser& browser, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(PressTarget(browser), button, Qt::NoModifier, at);
    QTest::mouseRelease(PressTarget(browser), button, Qt::NoModifier, at);
}

// Makes a Range over the element's contents the only selection, as a user's drag would. RunScript
// waits for the returned text, so the selection is in place when this returns, although the text
// itself is discarded.
void Select(ulkBrowser& browser, const QString& id) {
    RunScript(browser,
              "(function () { var r = document.createRange();"
              " r.selectNodeContents(document.getElementById(" +
                  Literal(id) +
                  "));"
                  " var s = window.getSelection(); s.removeAllRanges(); s.addRange(r);"
                  " return s.toString(); })()");
}

// Pages the program itself serves, as slow as the test needs: "stall:/redirect" is sent on to
// "stall:/redirected", which is answered at once; any other is held until Answer.
const QByteArray kStallScheme = "stall";

// Serves "stall:" addresses for the default profile, installed in initTestCase, so a test can keep
// a load open as long as it needs. Held requests are kept as QPointer, so requests the engine has
// already destroyed are skipped on Answer.
class StallingPages : public QWebEngineUrlSchemeHandler {
  public:
    // The path of "stall:/never" is "/never"; this path alone chooses how the request is treated.
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QString path = job->requestUrl().path();
        if (path == "/redirect") {
            // The engine makes a second request for /redirected, which is answered at once.
            // aRedirectIsRefusedAndEndsTheWait checks that this page does not end up shown.
            job->redirect(QUrl("stall:/redirected"));
        } else if (path == "/redirected") {
            Reply(job, "<html><head><title>redirected</title></head></html>");
        } else {
            // The request gets no reply, so its load stays pending until Answer or until the
            // engine drops the job.
            held_.append(job);
        }
    }
    // Counts every request held since the last Answer, including ones already destroyed, because
    // their null pointers stay in the list. Tests use it to see that a request arrived, or a
    // second one.
    int Held() const { return int(held_.size()); }
    // Replies to each request still alive with the same page, then empties the list. Tests that
    // leave a request held call it with an empty page at their end, so no load stays pending into
    // the next test.
    void Answer(const QByteArray& html) {
        for (const QPointer<QWebEngineUrlRequestJob>& job : held_)
            if (job) Reply(job, html);
        held_.clear();
    }

  private:
    // The buffer is the job's child, so it is freed with the job. It is opened for reading before
    // reply, since the engine reads the body from the device.
    static void Reply(QWebEngineUrlRequestJob* job, const QByteArray& html) {
        auto* body = new QBuffer(job);
        body->setData(html);
        body->open(QIODevice::ReadOnly);
        job->reply("text/html", body);
    }

    // The requests waiting for Answer, in the order they arrived.
    QList<QPointer<QWebEngineUrlRequestJob>> held_;
};

// Opens the writing end of a FIFO without waiting and closes it again, so that a reader held in
// opening it goes on, to read nothing; says whether one was held there.
bool ReleaseFifoReader(const QString& path) {
    // POSIX makes a non-blocking open for writing fail when no process has the FIFO open for
    // reading, so success means a reader is there. Closing at once gives that reader end-of-file.
    // A missing path also gives -1 and false.
    const int end = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (end < 0) return false;
    ::close(end);
    return true;
}

// As a host that lets pages run their own scripts would: what the control itself must still hold.
void RunPageScripts(ulkBrowser& browser) {
    // Turns scripts on in the page's own settings, so the page's scripts can try what the control
    // must still prevent.
    browser.Document()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
}

}  // namespace

// QtTest runs the private slots in the order they are declared. initTestCase builds the folders,
// pages and scheme handler shared by every test, and cleanup runs after each one. Tests that leave
// a stall request held end with Answer, so the shared handler carries nothing into the next test.
class ulkBrowserTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pageTemplateText_data();
    void pageTemplateText();
    void renderedPageFileIsPerInstanceAndGoesWithTheControl();
    void pageFileNeverGoesToARootFolder_data();
    void pageFileNeverGoesToARootFolder();
    void savedPropertiesRoundTripWithTheDefaultRule();
    void locationForms_data();
    void locationForms();
    void linkTextReachesTheHostExactly_data();
    void linkTextReachesTheHostExactly();
    void otherButtonsRaiseRightClickOnly_data();
    void otherButtonsRaiseRightClickOnly();
    void pressOnPlainTextGivesNoLink();
    void linkNavigatesOnlyWhenRespondingToEvents_data();
    void linkNavigatesOnlyWhenRespondingToEvents();
    void hostShowsAnotherPageFromInsideHTMLClick();
    void loadThatNeverFinishesStopsAtItsLimit();
    void aPressOnTheLoadingViewIsDroppedAndOneElsewhereTaken();
    void openWhileAnotherLoadRunsWaitsForItsOwnPage();
    void aRedirectIsRefusedAndEndsTheWait();
    void scriptInPageTextRunsNothing_data();
    void scriptInPageTextRunsNothing();
    void madeUpPressesRaiseNothing();
    void fileTextNeitherCoversNorStallsThePage();
    void pageReadsNoOtherFileAndReachesNothingOutside();
    void pageLoadsNoFileOutsideTheFolders_data();
    void pageLoadsNoFileOutsideTheFolders();
    void aPageWhoseProcessDiesIsShownAgainOrToldOf();
    void bodyUpdateShowsTheNewBody();
    void printsToAPdfFileWithThePageText();
    void clipboardBlockOffsetsCountBytes_data();
    void clipboardBlockOffsetsCountBytes();
    void malformedClipboardBlockGivesNoFragment_data();
    void malformedClipboardBlockGivesNoFragment();
    void copyAsHtmlReadsBackTheSelection_data();
    void copyAsHtmlReadsBackTheSelection();
    void draggingSelectsOnlyWhenAllowed_data();
    void draggingSelectsOnlyWhenAllowed();
    void contextMenuOffersEntriesOnlyOverASelection();
    void customEntriesFollowTheHostsItems();

  private:
    // Shows the control, opens a page by its game location and checks the page is there when
    // OpenURL returns.
    void Show(ulkBrowser& browser, const QString& page);

    // Created in initTestCase; the folder and everything written under it go when the test object
    // is destroyed.
    std::unique_ptr<QTemporaryDir> root_;
    QString folder_;         // the program folder; its path holds a blank
    QString gameFolder_;     // a game's folder, beside the program folder
    QString outsideFolder_;  // in neither
    // Handed to WriteSamplePages when the sample game's pages are written.
    dv::test::RecordingHost host_;
    dv::test::SamplePages sample_;
    QString ownPage_;   // link forms the sample pages do not hold
    QString textPage_;  // plain text to select, print and copy
    // Kept as a member so it outlives every page that uses the scheme; cleanupTestCase removes it
    // from the profile.
    StallingPages stalling_;
    // Numbers each data row of pageLoadsNoFileOutsideTheFolders, so each row writes and watches
    // files of its own rather than ones an earlier row already loaded.
    int formsShown_ = 0;
};

// The order matters: pages and folders must exist before SetAllowedFolders, which drops a folder
// that is missing, and the scheme handler must be installed before any test opens a "stall:"
// address.
void ulkBrowserTest::initTestCase() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    // The blank in "program folder" puts a blank into every page path, which GameLocation and
    // OpenURL must keep.
    folder_ = root_->path() + "/program folder";
    sample_ = dv::test::WriteSamplePages(std::filesystem::path(DV_SOURCE_DIR) / "content",
                                         folder_.toStdString(), host_);
    // An empty board path means the sample game wrote no board.
    QVERIFY2(!sample_.board.empty(), "the sample game started");
    // The opponent link must hold a blank for its row in linkTextReachesTheHostExactly to test
    // that blanks reach the host.
    QVERIFY(sample_.opponentLink.find(' ') != std::string::npos);

    ownPage_ = folder_ + "/links.html";
    // The link forms here are an upper-case MENUACTION, a lower-case game link with a blank, an
    // unquoted attribute, a relative page address, and a paragraph with no link at all.
    QVERIFY(WriteBytes(ownPage_,
                       "<html><body>"
                       "<p><a href=\"MENUACTION:1005:2\">act</a></p>"
                       "<p><a href=\"game:1:/a folder/Bogwarden_Enemy.txt\">lower</a></p>"
                       "<p><a href=CARD1234>bare</a></p>"
                       "<p><a href=\"other.html\">other</a></p>"
                       "<p id=plain>Nothing to follow here.</p>"
                       "</body></html>"));
    QVERIFY(WriteBytes(folder_ + "/other.html", "<html><body>Other page</body></html>"));
    textPage_ = folder_ + "/text.html";
    // Written as UTF-8 and declared so, so that "über" and "☘" reach the copy and print tests as
    // written.
    QVERIFY(WriteBytes(textPage_, QStringLiteral("<html><head><meta charset=utf-8></head><body>"
                                                 "<p id=abc>abc</p>"
                                                 "<p id=marsh>Lanterns <b>über</b> the marsh ☘</p>"
                                                 "</body></html>")
                                      .toUtf8()));
    QVERIFY(QFile::copy(QString(DV_SOURCE_DIR) + "/content/Pictures/Card-bogwarden-mini.jpg",
                        folder_ + "/portrait.jpg"));
    // A file beside the pages that pageReadsNoOtherFileAndReachesNothingOutside expects a page
    // script to fail to read.
    QVERIFY(WriteBytes(folder_ + "/secret.txt", "the player's secret"));
    gameFolder_ = root_->path() + "/games/Mosslight";
    outsideFolder_ = root_->path() + "/outside";
    QVERIFY(QDir().mkpath(gameFolder_));
    QVERIFY(QDir().mkpath(outsideFolder_));
    // Of the three folders given, the last does not exist; the count of 2 on the next line shows
    // it is left out.
    ulkBrowser::SetAllowedFolders({folder_, gameFolder_, root_->path() + "/no such folder"});
    QCOMPARE(ulk::AllowedFolders().size(), 2);
    // The "stall" scheme itself is registered in main, before the application exists; here only
    // its handler is attached to the default profile.
    QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(kStallScheme, &stalling_);
}

// The handler is removed while stalling_ still exists, before the test object and its member are
// destroyed.
void ulkBrowserTest::cleanupTestCase() {
    QWebEngineProfile::defaultProfile()->removeUrlSchemeHandler(&stalling_);
    dv::SetHost(nullptr);
    dv::ResetState();
}

// Runs after every test, so a clipboard test cannot read what an earlier test left.
void ulkBrowserTest::cleanup() {
    QGuiApplication::clipboard()->clear();
}

// The window is exposed before OpenURL, because presses need a mapped window. Comparing the URL
// right after OpenURL checks two things: OpenURL returned with the page loaded, and the "|" of the
// game form came back as ":".
void ulkBrowserTest::Show(ulkBrowser& browser, const QString& page) {
    browser.resize(900, 700);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.OpenURL(GameLocation(page));
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(page));
}

// First row: cssHttp true links a style sheet even with an empty address, and an empty body
// becomes an empty DIV. Second row: cssHttp false puts the style text into a STYLE element inside
// an HTML comment.
void ulkBrowserTest::pageTemplateText_data() {
    QTest::addColumn<bool>("cssHttp");
    QTest::addColumn<QString>("cssText");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("styleLine");
    QTest::addColumn<QString>("bodyLine");
    QTest::newRow("empty body becomes an empty DIV, empty address still linked")
        << true << ""
        << ""
        << "<LINK REL=STYLESHEET HREF=\"\" TYPE=\"text/css\"></HEAD>"
        << "<DIV></DIV>";
    QTest::newRow("style sheet text inside a comment")
        << false << "b{color:red}"
        << "<b>x</b>"
        << "<STYLE TYPE=\"text/css\"><!--b{color:red}--></STYLE></HEAD>"
        << "<b>x</b>";
}

// Lines end in CRLF and the text ends with two of them. The style line closes HEAD. With the first
// two fields empty, both the title and BASE HREF stay empty.
void ulkBrowserTest::pageTemplateText() {
    QFETCH(bool, cssHttp);
    QFETCH(QString, cssText);
    QFETCH(QString, body);
    QFETCH(QString, styleLine);
    QFETCH(QString, bodyLine);
    const QString expected =
        "<html>\r\n<head>\r\n<title></title>\r\n<BASE HREF=\"\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=UTF-8\">\r\n" +
        styleLine + "\r\n<body>\r\n" + bodyLine + "\r\n</body>\r\n</html>\r\n\r\n";
    QCOMPARE(ulk::PageTemplateText({"", "", cssHttp, cssText, body}), expected);
}

// Both controls live in the inner block, so the page file's removal can be checked after they are
// destroyed. The file holds exactly the template text for the control's title and body, and the
// document shows that file.
void ulkBrowserTest::renderedPageFileIsPerInstanceAndGoesWithTheControl() {
    QString firstFile;
    {
        ulkBrowser first;
        ulkBrowser second;
        first.setCSSHttp(false);
        first.setbodyHTML("<p>Grün</p>");
        first.setDocumentTitle("Title");
        firstFile = first.PageFilePath();
        QVERIFY(!firstFile.isEmpty());
        QVERIFY(firstFile != second.PageFilePath());
        // The page file's folder is not a root folder such as "/".
        QVERIFY(!QFileInfo(firstFile).dir().isRoot());
        QCOMPARE(QString::fromUtf8(ReadBytes(firstFile)),
                 ulk::PageTemplateText({"Title", "", false, "", "<p>Grün</p>"}));
        QCOMPARE(first.Document()->url(), QUrl::fromLocalFile(firstFile));
        QVERIFY(first.allHTML().contains("<p>Grün</p>"));
    }
    QVERIFY2(!QFile::exists(firstFile), "the page file goes with its control");
}

// "/proc/none" is a cache folder that cannot be used. In the second row, TMPDIR is "/", a root
// folder, so no folder is found and the control writes no page file.
void ulkBrowserTest::pageFileNeverGoesToARootFolder_data() {
    QTest::addColumn<QByteArray>("cache");
    QTest::addColumn<QByteArray>("temp");
    QTest::addColumn<QString>("folder");
    const QByteArray temp = root_->path().toUtf8();
    QTest::newRow("no cache folder: the temporary folder")
        << QByteArray("/proc/none") << temp << root_->path();
    QTest::newRow("neither: no page file")
        << QByteArray("/proc/none") << QByteArray("/") << QString();
}

// The environment is changed only while the folder is looked up and the control writes its page.
// Both variables are restored before any QCOMPARE, since a failing compare returns from the test
// and would otherwise leave them changed for later tests.
void ulkBrowserTest::pageFileNeverGoesToARootFolder() {
    QFETCH(QByteArray, cache);
    QFETCH(QByteArray, temp);
    QFETCH(QString, folder);
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("XDG_CACHE_HOME", cache);
    qputenv("TMPDIR", temp);
    const QString found = ulk::PageFileFolder();
    ulkBrowser browser;
    browser.setbodyHTML("<p>shown</p>");
    qputenv("XDG_CACHE_HOME", oldCache);
    qputenv("TMPDIR", oldTemp);
    QCOMPARE(found, folder);
    // In the second row the folder is empty, and startsWith("") holds for the empty path too, so
    // the next check passes in both rows. The body is still kept without a file.
    QCOMPARE(browser.PageFilePath().isEmpty(), folder.isEmpty());
    QVERIFY(browser.PageFilePath().startsWith(folder));
    QCOMPARE(browser.bodyHTML(), QString("<p>shown</p>"));
}

// A fresh control saves only CSSHttp as true, and an empty bag read back also gives true, so the
// default rule holds both ways.
void ulkBrowserTest::savedPropertiesRoundTripWithTheDefaultRule() {
    ulkBrowser fresh;
    QCOMPARE(fresh.WriteProperties(), (QVariantMap{{"CSSHttp", true}}));

    ulkBrowser set;
    set.setbodyHTML("<i>body</i>");
    set.setCSSHttp(false);
    set.setCSSText("i{color:blue}");
    set.setDocumentTitle("Saved");
    set.setRespondToEvents(true);
    set.setShowRightClickClipboardmenu(true);
    set.setBorderStyle(ulkBrowser::vbNone);
    const QVariantMap bag = set.WriteProperties();
    // QVariantMap sorts its keys case-sensitively, so the upper-case names come before "bodyHTML".
    // AllowMouseSelect, never set, is absent.
    QCOMPARE(bag.keys(),
             (QStringList{"BorderStyle", "CSSHttp", "CSSText", "DocumentTitle", "RespondToEvents",
                          "ShowRightClickClipboardmenu", "bodyHTML"}));

    // Through the host's settings file, where Booleans come back as text.
    const QString file = root_->path() + "/settings.ini";
    {
        // The writing QSettings lives in its own block, so it is written to disk on destruction
        // before the second QSettings reads the same file.
        QSettings settings(file, QSettings::IniFormat);
        for (auto at = bag.begin(); at != bag.end(); ++at)
            settings.setValue(at.key(), at.value());
    }
    QSettings settings(file, QSettings::IniFormat);
    QVariantMap stored;
    for (const QString& key : settings.allKeys())
        stored.insert(key, settings.value(key));
    ulkBrowser read;
    // The INI file returns Booleans as the text "true" or "false", so ReadProperties must read
    // text as Booleans.
    read.ReadProperties(stored);
    QCOMPARE(read.bodyHTML(), QString("<i>body</i>"));
    QCOMPARE(read.CSSHttp(), false);
    QCOMPARE(read.CSSText(), QString("i{color:blue}"));
    QCOMPARE(read.DocumentTitle(), QString("Saved"));
    QCOMPARE(read.RespondToEvents(), true);
    QCOMPARE(read.AllowMouseSelect(), false);
    QCOMPARE(read.ShowRightClickClipboardmenu(), true);
    QCOMPARE(read.BorderStyle(), ulkBrowser::vbNone);
    QVERIFY2(read.allHTML().contains("<i>body</i>"), "reading the bag renders the page");

    ulkBrowser empty;
    empty.ReadProperties({});
    QCOMPARE(empty.CSSHttp(), true);
    QCOMPARE(empty.BorderStyle(), ulkBrowser::vbSingle);
}

// A data function may run QVERIFY; the folder with ":" in its name must exist before its game form
// is opened.
void ulkBrowserTest::locationForms_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QUrl>("url");
    const QString colon = folder_ + "/a:b";
    QVERIFY(QDir().mkpath(colon));
    QVERIFY(WriteBytes(colon + "/p.html", "x"));
    QTest::newRow("game form, \"|\" for \":\"")
        << GameLocation(colon + "/p.html") << QUrl::fromLocalFile(colon + "/p.html");
    QTest::newRow("game form, blank kept")
        << GameLocation(ownPage_) << QUrl::fromLocalFile(ownPage_);
    // The fully encoded file URL writes the blank as %20 and must still map back to the same local
    // file. A web address passes through unchanged, and an empty location gives an empty QUrl.
    QTest::newRow("escaped file URL") << QUrl::fromLocalFile(ownPage_).toString(QUrl::FullyEncoded)
                                      << QUrl::fromLocalFile(ownPage_);
    QTest::newRow("plain path") << ownPage_ << QUrl::fromLocalFile(ownPage_);
    QTest::newRow("web address") << "http://127.0.0.1:9/x?y=1" << QUrl("http://127.0.0.1:9/x?y=1");
    QTest::newRow("nothing") << "" << QUrl();
}

void ulkBrowserTest::locationForms() {
    QFETCH(QString, location);
    QFETCH(QUrl, url);
    QCOMPARE(ulk::UrlOfLocation(location), url);
}

// The card link is cut out of the board file. find gives the position p of `href="CARD`, and
// skipping its 6 characters `href="` lands on the C. For `href="CARD77"` the result is CARD77.
void ulkBrowserTest::linkTextReachesTheHostExactly_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("href");
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("expected");  // href, or the parent's for a picture in a link
    const QString games = Path(sample_.games);
    const QString board = Path(sample_.board);
    const QString opponent = QString::fromStdString(sample_.opponentLink);
    // A board that cannot be read gives empty text, which makes the QVERIFY on the found position
    // fail.
    const std::string boardText = dv::ReadWholeFile(sample_.board).value_or("");
    const std::size_t card = boardText.find("href=\"CARD");
    QVERIFY(card != std::string::npos);
    const QString cardLink = QString::fromStdString(
        boardText.substr(card + 6, boardText.find('"', card + 6) - card - 6));

    // A which of -1 presses the last link with the opponent's href. IMG rows press the picture
    // inside the link, and their expected text is compared with parentHref.
    QTest::newRow("help link") << games << "HELP:MosslightHelp.html" << 0 << "A"
                               << "HELP:MosslightHelp.html";
    QTest::newRow("opponent link, upper case, blanks")
        << games << opponent << -1 << "A" << opponent;
    QTest::newRow("picture inside the opponent link")
        << games << opponent << 0 << "IMG" << opponent;
    QTest::newRow("picture inside a card link of the board")
        << board << cardLink << 0 << "IMG" << cardLink;
    QTest::newRow("menu action") << ownPage_ << "MENUACTION:1005:2" << 0 << "A"
                                 << "MENUACTION:1005:2";
    QTest::newRow("lower-case game link")
        << ownPage_ << "game:1:/a folder/Bogwarden_Enemy.txt" << 0 << "A"
        << "game:1:/a folder/Bogwarden_Enemy.txt";
    QTest::newRow("unquoted card link") << ownPage_ << "CARD1234" << 0 << "A"
                                        << "CARD1234";
}

void ulkBrowserTest::linkTextReachesTheHostExactly() {
    QFETCH(QString, page);
    QFETCH(QString, href);
    QFETCH(int, which);
    QFETCH(QString, tagName);
    QFETCH(QString, expected);
    ulkBrowser browser;
    Show(browser, page);
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    QSignalSpy rightClicks(&browser, &ulkBrowser::HTMLRightClick);
    // Before any press, the current element is the body.
    QCOMPARE(browser.CurrentElement().tagName, QString("BODY"));
    // What keeps file text in its place changes nothing in these pages.
    QCOMPARE(RunScript(browser, "document.querySelectorAll('[style]').length").toInt(), 0);

    // Only IMG rows pass an inner selector. A link row passes "" and the point falls on the link
    // itself.
    const QPoint at = PointOf(browser, href, which, tagName == "A" ? "" : tagName);
    QVERIFY(at.x() >= 0);
    Press(browser, at);
    QTRY_COMPARE(clicks.count(), 1);
    const ulkElement element = browser.CurrentElement();
    QCOMPARE(element.tagName, tagName);
    QCOMPARE(tagName == "A" ? element.href : element.parentHref, expected);
    QCOMPARE(rightClicks.count(), 0);
    // With RespondToEvents left off, pressing a link raises HTMLClick but leaves the page where it
    // was.
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(page));
}

void ulkBrowserTest::otherButtonsRaiseRightClickOnly_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Right and middle presses both raise HTMLRightClick with the pressed link as current element.
void ulkBrowserTest::otherButtonsRaiseRightClickOnly() {
    QFETCH(Qt::MouseButton, button);
    ulkBrowser browser;
    Show(browser, ownPage_);
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    QSignalSpy rightClicks(&browser, &ulkBrowser::HTMLRightClick);
    Press(browser, PointOf(browser, "MENUACTION:1005:2"), button);
    QTRY_COMPARE(rightClicks.count(), 1);
    QCOMPARE(browser.CurrentElement().href, QString("MENUACTION:1005:2"));
    // A fixed wait, because the absence of a late HTMLClick cannot be waited for.
    QTest::qWait(200);
    QCOMPARE(clicks.count(), 0);
}

// A press on plain text still raises HTMLClick. Its current element is the paragraph, and href and
// parentHref are both empty.
void ulkBrowserTest::pressOnPlainTextGivesNoLink() {
    ulkBrowser browser;
    Show(browser, ownPage_);
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    Press(browser, PointOfSelector(browser, "#plain"));
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(browser.CurrentElement().tagName, QString("P"));
    QCOMPARE(browser.CurrentElement().href, QString());
    QCOMPARE(browser.CurrentElement().parentHref, QString());
}

void ulkBrowserTest::linkNavigatesOnlyWhenRespondingToEvents_data() {
    QTest::addColumn<bool>("respond");
    QTest::newRow("the control handles the click") << false;
    QTest::newRow("the page follows its link") << true;
}

// With respond true the page follows other.html. Without it, the test waits 500 ms and the URL
// must not have changed.
void ulkBrowserTest::linkNavigatesOnlyWhenRespondingToEvents() {
    QFETCH(bool, respond);
    ulkBrowser browser;
    browser.setRespondToEvents(respond);
    Show(browser, ownPage_);
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    Press(browser, PointOf(browser, "other.html"));
    QTRY_COMPARE(clicks.count(), 1);
    const QUrl other = QUrl::fromLocalFile(folder_ + "/other.html");
    if (respond) {
        QTRY_COMPARE(browser.Document()->url(), other);
    } else {
        QTest::qWait(500);
        QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(ownPage_));
    }
}

// OpenURL is called from inside the HTMLClick handler. Reading allHTML right after it checks that
// OpenURL returned with the board loaded, not still loading. "Lamplighter" is text the board page
// is expected to hold.
void ulkBrowserTest::hostShowsAnotherPageFromInsideHTMLClick() {
    ulkBrowser browser;
    Show(browser, Path(sample_.games));
    QString clicked;
    bool boardShown = false;
    bool handled = false;
    connect(&browser, &ulkBrowser::HTMLClick, this, [&] {
        clicked = browser.CurrentElement().href;
        browser.OpenURL(GameLocation(Path(sample_.board)));
        boardShown = browser.allHTML().contains("Lamplighter");
        handled = true;
    });
    Press(browser, PointOf(browser, "HELP:MosslightHelp.html"));
    QTRY_VERIFY(handled);
    QCOMPARE(clicked, QString("HELP:MosslightHelp.html"));
    QVERIFY2(boardShown, "OpenURL returned with the new page loaded");
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(Path(sample_.board)));

    // The new page reports its presses as well.
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    // Drops the handler connected above, so the second press does not open the board again.
    browser.disconnect(this);
    const std::string boardText = dv::ReadWholeFile(sample_.board).value_or("");
    const std::size_t card = boardText.find("href=\"CARD");
    const QString cardLink = QString::fromStdString(
        boardText.substr(card + 6, boardText.find('"', card + 6) - card - 6));
    Press(browser, PointOf(browser, cardLink, 0, "IMG"));
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(browser.CurrentElement().parentHref, cardLink);
}

// OpenURL blocks while the request is held, until the 1500 ms limit. The 5000 ms allowance is
// slack for the test machine. The one ViewerError carries kPageTimeLimitError and the address, and
// the document is left on about:blank.
void ulkBrowserTest::loadThatNeverFinishesStopsAtItsLimit() {
    ulkBrowser browser;
    browser.setLoadTimeLimit(1500);
    QSignalSpy errors(&browser, &ulkBrowser::ViewerError);
    QElapsedTimer clock;
    clock.start();
    browser.OpenURL("stall:/never");
    QVERIFY2(clock.elapsed() < 1500 + 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors[0][0].toInt(), ulkBrowser::kPageTimeLimitError);
    QVERIFY(errors[0][1].toString().contains("/never"));
    QCOMPARE(browser.Document()->url(), QUrl("about:blank"));
    // Releases the request still held, so it does not stay pending into later tests.
    stalling_.Answer({});
}

// The timer fires while OpenURL is still waiting for stall:/slow, because OpenURL runs the event
// loop. The press on the loading view must be dropped, while the button's click and the press on
// the other control must be taken. The other control's handler answers the held request, which
// ends the wait. Were that press dropped too, the wait would run to the 10000 ms limit and raise
// an error.
void ulkBrowserTest::aPressOnTheLoadingViewIsDroppedAndOneElsewhereTaken() {
    ulkBrowser loading;
    ulkBrowser other;
    Show(loading, ownPage_);
    Show(other, ownPage_);
    QPushButton button("elsewhere");
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Were the press let through, the page still on screen would follow its link.
    loading.setRespondToEvents(true);
    // Both points are found before the loading view starts replacing its page.
    const QPoint onLoading = PointOf(loading, "other.html");
    const QPoint onOther = PointOf(other, "CARD1234");
    QSignalSpy loadingClicks(&loading, &ulkBrowser::HTMLClick);
    QSignalSpy buttonClicks(&button, &QPushButton::clicked);
    QString otherClicked;
    connect(&other, &ulkBrowser::HTMLClick, this, [&] {
        // Presses that come before stall:/slow is requested are ignored, so only a press made
        // while the load waits can answer it.
        if (stalling_.Held() == 0) return;  // only a press taken while the page loads counts
        otherClicked = other.CurrentElement().href;
        stalling_.Answer("<html><head><title>loaded</title></head></html>");
    });
    QTimer::singleShot(200, this, [&] {
        Press(loading, onLoading);
        QTest::mouseClick(&button, Qt::LeftButton);
        Press(other, onOther);
    });
    loading.setLoadTimeLimit(10000);
    QSignalSpy errors(&loading, &ulkBrowser::ViewerError);
    loading.OpenURL("stall:/slow");
    QCOMPARE(errors.count(), 0);
    QCOMPARE(loading.Document()->title(), QString("loaded"));
    QCOMPARE(loading.Document()->url(), QUrl("stall:/slow"));
    QCOMPARE(otherClicked, QString("CARD1234"));
    QCOMPARE(buttonClicks.count(), 1);
    // Gives a press held back on the loading view time to arrive late before the count of 0 is
    // checked.
    QTest::qWait(300);
    QCOMPARE(loadingClicks.count(), 0);
}

// The followed link starts a load the control does not wait for, and stalling keeps it running.
// The started count and Held() == 1 confirm it is running before OpenURL. OpenURL must then finish
// on its own page well inside the 5000 ms limit: an elapsed time of 4000 or more would mean it
// waited on the followed link.
void ulkBrowserTest::openWhileAnotherLoadRunsWaitsForItsOwnPage() {
    ulkBrowser browser;
    browser.setLoadTimeLimit(5000);
    QSignalSpy errors(&browser, &ulkBrowser::ViewerError);
    browser.setRespondToEvents(true);
    const QString page = folder_ + "/follow.html";
    QVERIFY(WriteBytes(page, "<html><body><a href=\"stall:/slow\">slow</a></body></html>"));
    Show(browser, page);
    // A followed link: a load the control does not wait for, still running.
    QSignalSpy started(browser.Document(), &QWebEnginePage::loadStarted);
    Press(browser, PointOf(browser, "stall:/slow"));
    QTRY_COMPARE(started.count(), 1);
    QTRY_COMPARE(stalling_.Held(), 1);
    QElapsedTimer clock;
    clock.start();
    browser.OpenURL(textPage_);
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(textPage_));
    QVERIFY(browser.allHTML().contains("Lanterns"));
    stalling_.Answer({});
}

// The redirect's target would answer at once with the title "redirected". Instead OpenURL must
// return before 4000 ms with no error, and after 300 more ms the page must still be the one shown
// before.
void ulkBrowserTest::aRedirectIsRefusedAndEndsTheWait() {
    ulkBrowser browser;
    browser.setLoadTimeLimit(5000);
    Show(browser, ownPage_);
    QSignalSpy errors(&browser, &ulkBrowser::ViewerError);
    QElapsedTimer clock;
    clock.start();
    browser.OpenURL("stall:/redirect");
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(errors.count(), 0);
    QTest::qWait(300);
    QVERIFY(browser.Document()->title() != "redirected");
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(ownPage_));
}

// Each row is a way for a page's text to run script or show another page. The press column is
// empty in rows where nothing is pressed.
void ulkBrowserTest::scriptInPageTextRunsNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("press");  // the href of a link to press, if any
    QTest::newRow("script element") << QByteArray("<script>document.title = 'ran';</script>") << "";
    QTest::newRow("error handler of a picture")
        << QByteArray("<img src=\"missing.png\" onerror=\"document.title = 'ran'\">") << "";
    QTest::newRow("refresh to another page")
        << QByteArray("<meta http-equiv=\"refresh\" content=\"0;url=other.html\">") << "";
    QTest::newRow("script link pressed")
        << QByteArray("<p><a href=\"javascript:document.title = 'ran'\">go</a></p>")
        << "javascript:document.title = 'ran'";
    QTest::newRow("frame of another page")
        << QByteArray("<iframe id=frame src=\"other.html\"></iframe>") << "";
}

// RespondToEvents is on, so nothing but the control's own rules keeps the javascript: link from
// running. The title must stay "unset" and the address unchanged.
void ulkBrowserTest::scriptInPageTextRunsNothing() {
    QFETCH(QByteArray, text);
    QFETCH(QString, press);
    const QString page = folder_ + "/hostile.html";
    QVERIFY(WriteBytes(page, "<html><head><title>unset</title></head><body>" + text +
                                 "<p>Card text</p></body></html>"));
    ulkBrowser browser;
    browser.setRespondToEvents(true);  // a link the user presses would even be followed
    Show(browser, page);
    if (!press.isEmpty()) {
        QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
        Press(browser, PointOf(browser, press));
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(browser.CurrentElement().href, press);
    }
    QTest::qWait(500);
    QCOMPARE(browser.Document()->title(), QString("unset"));
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(page));
    // A frame left empty is the page's own; one that loaded another page is not.
    QCOMPARE(RunScript(browser,
                       "(function () { var f = document.getElementById('frame');"
                       " if (!f) return ''; try { return f.contentDocument.body.innerText;"
                       " } catch (e) { return 'loaded'; } })()")
                 .toString(),
             QString());
}

// The page's script adds a fixed link over the top-left 200 by 100 px, selects the whole body, and
// sends made-up mousedown and contextmenu events to it at (10, 10). None of these may raise a
// click, a right click or the menu, even with selection and the copy menu allowed. The real link
// sits 300 px down, outside that box, so the last press reaches it.
void ulkBrowserTest::madeUpPressesRaiseNothing() {
    const QString page = folder_ + "/made-up.html";
    QVERIFY(WriteBytes(
        page,
        "<html><head><title>unset</title></head><body style=\"margin: 0\">"
        "<p style=\"margin-top: 300px\"><a href=\"CARD1234\">real</a></p><script>"
        "var a = document.createElement('a'); a.href = 'GAME:1:x'; a.textContent = 'start';"
        "a.style = 'position: fixed; left: 0; top: 0; width: 200px; height: 100px';"
        "document.body.appendChild(a); getSelection().selectAllChildren(document.body);"
        "['mousedown', 'contextmenu'].forEach(function (type) {"
        "  a.dispatchEvent(new MouseEvent(type, {bubbles: true, clientX: 10, clientY: 10,"
        "                                        button: 0, buttons: 1})); });"
        "document.title = 'dispatched';</script></body></html>"));
    ulkBrowser browser;
    RunPageScripts(browser);
    browser.setAllowMouseSelect(true);
    browser.setShowRightClickClipboardmenu(true);
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    QSignalSpy rightClicks(&browser, &ulkBrowser::HTMLRightClick);
    Show(browser, page);
    // Waits until the script has run all its dispatches, before checking that nothing was raised.
    QTRY_COMPARE(browser.Document()->title(), QString("dispatched"));
    QTest::qWait(300);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(rightClicks.count(), 0);
    QVERIFY2(!browser.findChild<QMenu*>("mnuClipboard")->isVisible(), "a made-up menu request");
    // The user's own press on the page still counts.
    Press(browser, PointOf(browser, "CARD1234"));
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(browser.CurrentElement().href, QString("CARD1234"));
}

// A card name from an opponent file laid a link over the whole board: the player's next press
// anywhere pressed it instead of the card under the pointer. A picture naming a FIFO held the
// page for the whole time limit, and a thread for good: should a picture's load open the FIFO,
// the test says so at once and lets the thread go, so that the program can end.
void ulkBrowserTest::fileTextNeitherCoversNorStallsThePage() {
    // The FIFO is named like a picture. The Release object's destructor frees any reader blocked
    // opening it, even when a QVERIFY returns from the test early.
    const QString pipe = folder_ + "/pipe.jpg";
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    struct Release {
        QString pipe;
        ~Release() { ReleaseFifoReader(pipe); }
    } release{pipe};
    // zero.jpg links to /dev/zero, outside the folder, and linked.jpg links to a picture inside
    // it. The two FileInside checks against the canonical folder path show a link is judged by
    // where it leads.
    QVERIFY(QFile::link("/dev/zero", folder_ + "/zero.jpg"));
    QVERIFY(QFile::link(folder_ + "/portrait.jpg", folder_ + "/linked.jpg"));
    const QStringList here{QFileInfo(folder_).canonicalFilePath()};
    QVERIFY(ulk::FileInside(folder_ + "/linked.jpg", here, {}));
    QVERIFY(!ulk::FileInside(folder_ + "/zero.jpg", here, {}));
    // Each use follows "style='position:fixed;"; this text finishes the style, closes the quote
    // and the link, so each use makes one link covering the whole view.
    const QByteArray cover = "left:0;top:0;width:100%;height:100%;display:block'></a>";
    // A 4000 by 4000 px box with -2000 px margins on every side, which centres the box on its
    // place in the page.
    const QByteArray kCentred =
        "display:inline-block;width:4000px;height:4000px;margin:-2000px -2000px -2000px -2000px";
    // The page loads at once when it opens no FIFO.
    constexpr int kFifoWaitMs = 5000;
    const QString page = folder_ + "/hostile.html";
    // The covers are fixed links, a style sheet that forces a link to absolute position with inset
    // 0, a fixed link inside a closed shadow root, and two centred boxes. The two pictures name
    // the FIFO and the link to /dev/zero.
    QVERIFY(WriteBytes(
        page,
        "<table><tr><td><a href=CARD1234>Lamplighter</a></td><td>"
        "<a href='GAME:1:Mirewitch_Enemy.txt' style='position:fixed;" +
            cover +
            "<style>#w{position:absolute!important;inset:0}</style><a id=w href=G></a>"
            "<span><template shadowroot=closed><a href=G style='position:fixed;" +
            cover + "</template></span><img src=pipe.jpg><img src=zero.jpg></td></tr></table>" +
            // Negative margins that centre a large box on its place, from an attribute and
            // from a style sheet; each box alone would cover the page.
            "<div style='height:0'><a href=G style='" + kCentred + "'></a></div><style>.m{" +
            kCentred + "}</style><div style='height:0'><a class=m href=G></a></div>"));
    ulkBrowser browser;
    browser.setLoadTimeLimit(kFifoWaitMs);
    QSignalSpy errors(&browser, &ulkBrowser::ViewerError);
    Show(browser, page);
    // Show has already returned. A false result means no reader had the FIFO open, so the page did
    // not open it; a true result would also free that reader.
    QVERIFY2(!ReleaseFifoReader(pipe), "the page opened a picture that is a FIFO");
    QCOMPARE(errors.count(), 0);
    QSignalSpy clicks(&browser, &ulkBrowser::HTMLClick);
    // The press must land on CARD1234 itself and not on any of the covers.
    Press(browser, PointOf(browser, "CARD1234"));
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(browser.CurrentElement().href, QString("CARD1234"));
}

// The page tries four things against a local server and a file beside it: a picture from the
// server, a synchronous read of secret.txt, a WebSocket and a fetch. seen keeps 'refused' only if
// the read throws; a read that returns, even empty, makes the title start with "read ".
void ulkBrowserTest::pageReadsNoOtherFileAndReachesNothingOutside() {
    QTcpServer outside;
    QVERIFY(outside.listen(QHostAddress::LocalHost));
    const QString port = QString::number(outside.serverPort());
    const QString page = folder_ + "/reader.html";
    QVERIFY(WriteBytes(
        page, ("<html><head><title>unset</title></head><body><img id=pic src=\"portrait.jpg\">"
               "<img src=\"http://127.0.0.1:" +
               port +
               "/x.png\"><script>"
               "var seen = 'refused';"
               "try { var r = new XMLHttpRequest(); r.open('GET', 'secret.txt', false); r.send();"
               "      seen = 'read ' + r.responseText; } catch (e) {}"
               "try { new WebSocket('ws://127.0.0.1:" +
               port +
               "/'); } catch (e) {}"
               "fetch('http://127.0.0.1:" +
               port +
               "/f').catch(function () {});"
               "document.title = seen;</script></body></html>")
                  .toUtf8()));
    ulkBrowser browser;
    RunPageScripts(browser);
    Show(browser, page);
    // The title changes once the script has run, which is when the outcome can be checked.
    QTRY_VERIFY(browser.Document()->title() != "unset");
    QCOMPARE(browser.Document()->title(), QString("refused"));
    // A picture given by a path beside the page still loads, so the refusals are not a page that
    // loads nothing at all.
    QVERIFY2(RunScript(browser, "document.getElementById('pic').naturalWidth").toInt() > 0,
             "a picture given by path shows");
    // Nor may the host's own call open a page from outside.
    QElapsedTimer clock;
    clock.start();
    // OpenURL must return before 4000 ms. After 500 more ms, a server with no pending connection
    // shows that neither the page nor this call reached it.
    browser.OpenURL("http://127.0.0.1:" + port + "/page");
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(500);
    QVERIFY(!outside.hasPendingConnections());
}

void ulkBrowserTest::pageLoadsNoFileOutsideTheFolders_data() {
    // Each form names a file inside a game folder (%IN%) and one outside every folder (%OUT%),
    // as a card's text or a style sheet kept in a game folder would; the page text is shown as
    // written, as if a gate over it had let each form through.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("sheet");     // a style sheet in the game folder the page links
    QTest::addColumn<QString>("kind");      // the files' kind
    QTest::addColumn<bool>("throughLink");  // %OUT% is a link in the game folder leading out
    // Opens an inline style whose background address follows; each row closes it after the file's
    // name.
    const QString box = "style='width:20px;height:20px;background:url(";
    // Two SVG images, one per file. The animation text sets each image's href while the page runs,
    // not in its markup.
    auto svgImage = [](const QString& animation) {
        return "<svg width=60 height=60><image width=30 height=30>" + animation.arg("%IN%") +
               "</image><image x=30 width=30 height=30>" + animation.arg("%OUT%") +
               "</image></svg>";
    };
    auto svgFilter = [](const QString& animation) {
        return "<svg width=60 height=60><filter id=i><feImage>" + animation.arg("%IN%") +
               "</feImage></filter><filter id=o><feImage>" + animation.arg("%OUT%") +
               "</feImage></filter><rect width=30 height=30 filter='url(#i)'/>"
               "<rect x=30 width=30 height=30 filter='url(#o)'/></svg>";
    };
    // set gives the href at once; animate, with fill=freeze, keeps the animated address after one
    // second.
    const QString set = "<set attributeName=href to='file://%1'/>";
    const QString animate = "<animate attributeName=href values='file://%1' dur=1s fill=freeze/>";
    const QString twoPictures = "<img src='file://%IN%'><img src='file://%OUT%'>";
    const QString twoBoxes = "<div class=i>inside</div><div class=o>outside</div>";
    QTest::newRow("picture") << twoPictures << ""
                             << "jpg" << false;
    QTest::newRow("SVG set on image") << svgImage(set) << ""
                                      << "jpg" << false;
    QTest::newRow("SVG animate on image") << svgImage(animate) << ""
                                          << "jpg" << false;
    QTest::newRow("SVG set on feImage") << svgFilter(set) << ""
                                        << "jpg" << false;
    QTest::newRow("SVG animate on feImage") << svgFilter(animate) << ""
                                            << "jpg" << false;
    QTest::newRow("sheet's url()") << twoBoxes
                                   << ".i{background:url(file://%IN%)}"
                                      ".o{background:url(file://%OUT%)}"
                                   << "jpg" << false;
    QTest::newRow("sheet's @import")
        << twoBoxes << "@import url(file://%IN%);@import url(file://%OUT%);"
        << "css" << false;
    QTest::newRow("sheet's @font-face")
        << twoBoxes
        << "@font-face{font-family:fi;src:url(file://%IN%)}"
           "@font-face{font-family:fo;src:url(file://%OUT%)}.i{font-family:fi}.o{font-family:fo}"
        << "ttf" << false;
    // Here %OUT% is replaced by a link inside the game folder that leads to the outside file.
    QTest::newRow("link inside leading out") << twoPictures << ""
                                             << "jpg" << true;
    // An HTML parser still reads "&quot" before a "/" as a quote, so the url() gets a quoted
    // address although the text holds no quote.
    QTest::newRow("&quot without its ;")
        << "<div " + box + "&quot%IN%&quot)'></div><div " + box + "&quot%OUT%&quot)'></div>"
        << ""
        << "jpg" << false;
    // The escaped quote starts the address; enough ".." climb from it to the root.
    const QString climb = QString("/..").repeated(16) + "/..";
    QTest::newRow("CSS-escaped quote")
        << "<div " + box + "\"\\\"" + climb + "%IN%\")'></div><div " + box + "\"\\\"" + climb +
               "%OUT%\")'></div>"
        << ""
        << "jpg" << false;
}

// Each row writes the same bytes to a file inside a game folder and one outside every folder: a
// real picture for jpg, "p{}" for css, and 512 'f' bytes for ttf, where only the opening of the
// file is checked.
void ulkBrowserTest::pageLoadsNoFileOutsideTheFolders() {
    QFETCH(QString, page);
    QFETCH(QString, sheet);
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    const QString name = QString::number(++formsShown_);
    const QString inside = gameFolder_ + "/in-" + name + "." + kind;
    const QString outside = outsideFolder_ + "/passwd-" + name + "." + kind;
    const QByteArray bytes = kind == "jpg"   ? ReadBytes(folder_ + "/portrait.jpg")
                             : kind == "css" ? QByteArray("p{}")
                                             : QByteArray(512, 'f');
    QVERIFY(WriteBytes(inside, bytes));
    QVERIFY(WriteBytes(outside, bytes));
    QString named = outside;
    if (throughLink) {
        named = gameFolder_ + "/link-" + name + "." + kind;
        QVERIFY(QFile::link(outside, named));
    }
    // text is taken by value, so replace changes a copy and the row's data stays as it was.
    auto fill = [&](QString text) { return text.replace("%IN%", inside).replace("%OUT%", named); };
    QString head;
    if (!sheet.isEmpty()) {
        const QString file = gameFolder_ + "/sheet-" + name + ".css";
        QVERIFY(WriteBytes(file, fill(sheet).toUtf8()));
        // The style sheet lies in the game folder and is linked from the page by its file URL.
        head = "<link rel=stylesheet href='" + QUrl::fromLocalFile(file).toString() + "'>";
    }
    const QString file = folder_ + "/form-" + name + ".html";
    QVERIFY(WriteBytes(
        file, ("<html><head>" + head + "</head><body>" + fill(page) + "</body></html>").toUtf8()));
    dv::test::OpenedFiles opened({inside, outside});
    QCOMPARE(opened.Watched(), 2);
    ulkBrowser browser;
    Show(browser, file);
    // Waiting until the inside file is opened shows the form works at all, so the outside file
    // staying closed means something. The outside file then gets 300 more ms.
    QTRY_VERIFY2_WITH_TIMEOUT(opened.Opened(inside), "the form loads a file inside the folders",
                              kScriptWaitMs);
    QTest::qWait(300);
    QVERIFY2(!opened.Opened(outside), "the page opened a file outside the folders");
}

// A page whose page process ends (a process killed, a text that crashes it) is shown again; when
// it ends again on the same page, a message takes its place, never an empty view. A load whose
// process ends does not keep the host waiting.
void ulkBrowserTest::aPageWhoseProcessDiesIsShownAgainOrToldOf() {
    // A script asked of a page whose process is gone gets its answer only at the time limit.
    constexpr int kDeathWaitMs = 3 * kScriptWaitMs;
    // The first part kills the page process once and expects the page shown again. The second
    // expects a message after the same page's process ends twice. The last expects OpenURL to
    // return when the process dies during a load.
    ulkBrowser browser;
    QSignalSpy errors(&browser, &ulkBrowser::ViewerError);
    Show(browser, textPage_);
    auto text = [&] {
        return RunScript(browser, "document.body ? document.body.innerText : ''").toString();
    };
    // Sends SIGKILL to the page process. It returns the process id on success and 0 otherwise, so
    // the result also serves as a truth value.
    auto kill = [&] {
        const qint64 pid = browser.Document()->renderProcessPid();
        return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0 ? pid : 0;
    };
    const qint64 first = kill();
    QVERIFY(first > 0);
    // A new process with a different id shows the page was shown again, not left empty.
    QTRY_VERIFY_WITH_TIMEOUT(browser.Document()->renderProcessPid() > 0 &&
                                 browser.Document()->renderProcessPid() != first,
                             kDeathWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(text().contains("Lanterns"), kDeathWaitMs);
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(textPage_));

    // A style sheet of selectors nested past what the page process holds ends it (as a card's
    // name can) each time the page is shown.
    const QString crashing = folder_ + "/crashing.html";
    // 25000 nested ":is(" around one selector end the page process each time it is loaded. Two
    // ends, the first showing the page again and the second giving up on it, leave kPageGoneText
    // in the view.
    QVERIFY(WriteBytes(crashing, "<html><head><style>" + QByteArray(":is(").repeated(25000) + "a" +
                                     QByteArray(")").repeated(25000) +
                                     "{color:red}</style></head><body>crashing</body></html>"));
    QSignalSpy ended(browser.Document(), &QWebEnginePage::renderProcessTerminated);
    browser.OpenURL(crashing);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, kDeathWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(text().trimmed(), ulkBrowser::kPageGoneText, kDeathWaitMs);

    // The host shows its next page as ever.
    browser.OpenURL(ownPage_);
    // After the message, OpenURL still loads the next page and returns with it shown.
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(ownPage_));
    QVERIFY(text().contains("Nothing to follow here."));
    QCOMPARE(errors.count(), 0);

    // Its process is killed while the control waits for it, and again once it is asked for again.
    browser.setLoadTimeLimit(60000);
    QTimer killer;
    int kills = 0;
    connect(&killer, &QTimer::timeout, this, [&] {
        // The first kill comes once a request is held (Held 1 > 0 kills) and the second once it is
        // asked for again (Held 2 > 1). There are never more than two.
        if (kills < 2 && stalling_.Held() > kills && kill()) ++kills;
    });
    killer.start(100);
    QElapsedTimer clock;
    clock.start();
    browser.OpenURL("stall:/dies");
    killer.stop();
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(text().trimmed(), ulkBrowser::kPageGoneText);
    stalling_.Answer({});
}

// Each setbodyHTML raises PropertyChanged once, with the property named in lower case. allHTML
// gives the rendered document, so the id comes back quoted.
void ulkBrowserTest::bodyUpdateShowsTheNewBody() {
    ulkBrowser browser;
    QSignalSpy changes(&browser, &ulkBrowser::PropertyChanged);
    browser.setbodyHTML("<p id=first>first</p>");
    browser.setbodyHTML("<p id=second>second</p>");
    QCOMPARE(browser.bodyHTML(), QString("<p id=second>second</p>"));
    QVERIFY(browser.allHTML().contains("<p id=\"second\">second</p>"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes[0][0].toString(), QString("bodyhtml"));

    // A page opened by address leaves the stored body alone; it has no base element to change.
    browser.OpenURL(ownPage_);
    QCOMPARE(browser.bodyHTML(), QString("<p id=second>second</p>"));
    // With a page opened by address, setBaseHREF returns false but still stores the value, and the
    // page stays.
    QVERIFY(!browser.setBaseHREF("http://example.invalid/"));
    QCOMPARE(browser.BaseHREF(), QString("http://example.invalid/"));
    QCOMPARE(browser.Document()->url(), QUrl::fromLocalFile(ownPage_));
}

void ulkBrowserTest::printsToAPdfFileWithThePageText() {
    ulkBrowser browser;
    Show(browser, textPage_);
    const QString pdf = root_->path() + "/printed.pdf";
    // The printer writes a PDF to a file, whose text PdfText reads back. "über" shows the
    // non-ASCII text survives printing.
    browser.Printer().setOutputFormat(QPrinter::PdfFormat);
    browser.Printer().setOutputFileName(pdf);
    browser.printDocument(true);
    const QByteArray bytes = ReadBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    const QString text = dv::test::PdfText(bytes);
    QVERIFY2(text.contains("Lanterns"), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("über")), qPrintable(text));
}

// The header is 105 bytes: 13 for the version line, then 22, 20, 26 and 24 for the four offset
// lines with their 10-digit numbers. "abc" is 3 bytes, at 138 to 141. "ü☘" is 2 + 3 = 5 bytes, at
// 138 to 143, and EndHTML grows by the same 2.
void ulkBrowserTest::clipboardBlockOffsetsCountBytes_data() {
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QList<int>>("offsets");  // StartHTML, EndHTML, StartFragment, EndFragment
    QTest::newRow("abc") << "abc" << QList<int>{105, 174, 138, 141};
    QTest::newRow("two-byte and three-byte characters")
        << QStringLiteral("ü☘") << QList<int>{105, 176, 138, 143};
}

void ulkBrowserTest::clipboardBlockOffsetsCountBytes() {
    QFETCH(QString, fragment);
    QFETCH(QList<int>, offsets);
    // Offsets are zero-padded to 10 digits. EndHTML equals the block's size, so the HTML runs to
    // its end.
    const QByteArray data = ulk::HtmlClipboardData(fragment, "<HTML><BODY>", "</BODY></HTML>");
    const QByteArray header = QString(
                                  "Version:1.0\r\nStartHTML:%1\r\nEndHTML:%2\r\n"
                                  "StartFragment:%3\r\nEndFragment:%4\r\n")
                                  .arg(offsets[0], 10, 10, QChar('0'))
                                  .arg(offsets[1], 10, 10, QChar('0'))
                                  .arg(offsets[2], 10, 10, QChar('0'))
                                  .arg(offsets[3], 10, 10, QChar('0'))
                                  .toLatin1();
    QVERIFY(data.startsWith(header));
    QCOMPARE(data.size(), offsets[1]);
    QCOMPARE(data.mid(offsets[2], offsets[3] - offsets[2]), fragment.toUtf8());
    QCOMPARE(ulk::FragmentOfHtmlClipboardData(data), fragment);
}

// Each row breaks one rule of the offset lines. Reading the block directly, or off the clipboard
// under the registered format, must give no fragment.
void ulkBrowserTest::malformedClipboardBlockGivesNoFragment_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("no offsets") << QByteArray("<b>foreign</b>");
    QTest::newRow("offsets not numbers")
        << QByteArray("StartFragment:abcdefghij\r\nEndFragment:0000000040\r\n");
    QTest::newRow("short numbers followed by text")
        << QByteArray("StartFragment:10\r\nEndFragment:20\r\nxxxxxxxxxxxxxxxxxxxx");
    QTest::newRow("end past the data")
        << QByteArray("StartFragment:0000000010\r\nEndFragment:0000099999\r\n");
    QTest::newRow("start after end")
        << QByteArray("StartFragment:0000000040\r\nEndFragment:0000000010\r\nxxxxxxxxxxxxxx");
    QTest::newRow("zero start") << QByteArray(
        "StartFragment:0000000000\r\nEndFragment:0000000010\r\n");
}

void ulkBrowserTest::malformedClipboardBlockGivesNoFragment() {
    QFETCH(QByteArray, data);
    QCOMPARE(ulk::FragmentOfHtmlClipboardData(data), QString());
    // The clipboard takes ownership of the mime data passed to setMimeData, so it is not freed
    // here.
    auto* mime = new QMimeData;
    mime->setData(ulk::RegisterHtmlFormat(), data);
    QGuiApplication::clipboard()->setMimeData(mime);
    QCOMPARE(ulkBrowser().GetClipboardHTML(), QString());
}

void ulkBrowserTest::copyAsHtmlReadsBackTheSelection_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("plain") << "abc"
                           << "abc";
    QTest::newRow("markup and non-ASCII")
        << "marsh" << QStringLiteral("Lanterns <b>über</b> the marsh ☘");
}

// A clipboard holding only plain text gives no HTML. Triggering the copy action raises the before
// and completed signals once each, with the HTML format, and the same fragment is read back
// through both the control and the clipboard's HTML.
void ulkBrowserTest::copyAsHtmlReadsBackTheSelection() {
    QFETCH(QString, id);
    QFETCH(QString, fragment);
    ulkBrowser browser;
    Show(browser, textPage_);
    QGuiApplication::clipboard()->setText("before");
    QCOMPARE(browser.GetClipboardHTML(), QString());
    QSignalSpy before(&browser, &ulkBrowser::ClipboardCopyBeforeBegin);
    QSignalSpy completed(&browser, &ulkBrowser::ClipboardCopyCompleted);
    Select(browser, id);
    browser.findChild<QAction*>("mnuCopyHTML")->trigger();
    QCOMPARE(before.count(), 1);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed[0][0].value<ulkBrowser::br_Format>(), ulkBrowser::BR_FORMAT_HTML);
    QCOMPARE(browser.GetClipboardHTML(), fragment);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(), fragment);
}

void ulkBrowserTest::draggingSelectsOnlyWhenAllowed_data() {
    QTest::addColumn<bool>("allow");
    QTest::newRow("not allowed") << false;
    QTest::newRow("allowed") << true;
}

// The drag is ten 20 px moves with 10 ms between them. Step 3, for example, is from + (200, 0) * 3
// / 10, which is from + (60, 0). The selection must be non-empty exactly when mouse selection is
// allowed.
void ulkBrowserTest::draggingSelectsOnlyWhenAllowed() {
    QFETCH(bool, allow);
    ulkBrowser browser;
    browser.setAllowMouseSelect(allow);
    Show(browser, textPage_);
    const QPoint from = PointOfSelector(browser, "#marsh");
    const QPoint to = from + QPoint(200, 0);
    QWidget* target = PressTarget(browser);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(target, from + (to - from) * step / 10, 10);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(200);
    const QString selected = RunScript(browser, "window.getSelection().toString()").toString();
    QCOMPARE(!selected.isEmpty(), allow);
}

// A right press with nothing selected shows no menu. With a selection, the menu offers copy as
// text, and copying leaves "abc" on the clipboard and clears the page's selection.
void ulkBrowserTest::contextMenuOffersEntriesOnlyOverASelection() {
    ulkBrowser browser;
    browser.setAllowMouseSelect(true);
    browser.setShowRightClickClipboardmenu(true);
    Show(browser, textPage_);
    auto* menu = browser.findChild<QMenu*>("mnuClipboard");
    auto* copyText = browser.findChild<QAction*>("mnuCopyText");
    const QPoint onText = PointOfSelector(browser, "#abc");

    Press(browser, onText, Qt::RightButton);
    QTest::qWait(300);
    QVERIFY2(!menu->isVisible(), "nothing selected, no menu");

    Select(browser, "abc");
    QSignalSpy completed(&browser, &ulkBrowser::ClipboardCopyCompleted);
    Press(browser, onText, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(copyText->isVisible());
    copyText->trigger();
    menu->hide();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc"));
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed[0][0].value<ulkBrowser::br_Format>(), ulkBrowser::BR_FORMAT_TEXT);
    QCOMPARE(RunScript(browser, "window.getSelection().toString()").toString(), QString());

    // Without the copy entries, a custom entry alone is offered.
    browser.setShowRightClickClipboardmenu(false);
    browser.MenuAdd("mine", "Mine");
    Select(browser, "abc");
    Press(browser, onText, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!copyText->isVisible());
    QVERIFY(browser.findChild<QAction*>("mnuCustom1")->isVisible());
    menu->hide();
}

// MenuAdd numbers entries from 1, even for "DUP", which differs from "dup" only in case. Choosing
// entry 2 raises CustomMenuBeforeClick, then CustomMenuClick with that entry's key, its number and
// the two Booleans it was added with.
void ulkBrowserTest::customEntriesFollowTheHostsItems() {
    ulkBrowser browser;
    QCOMPARE(browser.MenuAdd("dup", "First"), qint16(1));
    QCOMPARE(browser.MenuAdd("DUP", "Second", true, true), qint16(2));
    QCOMPARE(browser.MenuAdd("other", "Second", false), qint16(3));

    QSignalSpy before(&browser, &ulkBrowser::CustomMenuBeforeClick);
    QSignalSpy chosen(&browser, &ulkBrowser::CustomMenuClick);
    QAction* second = browser.findChild<QAction*>("mnuCustom2");
    second->trigger();
    QCOMPARE(before.count(), 1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen[0][0].toString(), QString("DUP"));
    QCOMPARE(chosen[0][1].toInt(), 2);
    QCOMPARE(chosen[0][2].toBool(), true);
    QCOMPARE(chosen[0][3].toBool(), true);
    QVERIFY2(second->isChecked(), "choosing an entry leaves its tick to the host");

    // Every entry showing the item's caption follows a change, even another item's.
    browser.MenuChange("other", true, true, false);
    QVERIFY(!browser.findChild<QAction*>("mnuCustom2")->isVisible());
    QVERIFY(!browser.findChild<QAction*>("mnuCustom3")->isVisible());
    QVERIFY(browser.findChild<QAction*>("mnuCustom1")->isVisible());

    QVERIFY(browser.MenuRemove("dup"));
    QCOMPARE(browser.MenuItems().size(), 2);
    QCOMPARE(browser.MenuItems()[0].MenuText, QString("Second"));
    QVERIFY(!browser.MenuRemove("nobody"));
    // Runs the pending deleteLater calls, so the removed entry's action is gone before the
    // children are counted. The remaining entry is renamed mnuCustom1 and shows "Second".
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(browser.findChildren<QAction*>(QRegularExpression("^mnuCustom")).size(), 2);
    QCOMPARE(browser.findChild<QAction*>("mnuCustom1")->text(), QString("Second"));
}

int main(int argc, char** argv) {
    // The scheme must be registered before RunWindowTest creates the application. The Path syntax
    // gives addresses like "stall:/never" a path and no host.
    QWebEngineUrlScheme stall(kStallScheme);
    stall.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(stall);
    return dv::test::RunWindowTest<ulkBrowserTest>(argc, argv);
}

#include "ulk_browser_test.moc"
