// What a written page would load. Texts of shared files are HTML, and a location that leads
// outside the program folder and the game folders, in whatever form the viewer reads it, would
// have the viewer read a file past the gate that a card's pictures pass.

#include "engine/pages/page_references.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/model/location_gate.h"
#include "engine/model/state.h"
#include "tests/support/engine_fixture.h"

namespace dv {
namespace {

class PageReferencesTest : public test::EngineTest {
  protected:
    // A program folder that holds links: out of it, into it, and to a game's folder.
    std::filesystem::path LinkedProgramFolder() {
        namespace fs = std::filesystem;
        const fs::path program = Folder() / "program";
        WriteFile("program/pics/a.jpg", "a");
        WriteFile("elsewhere/secret.txt", "s");
        WriteFile("game/g.jpg", "g");
        fs::create_directory_symlink(Folder() / "elsewhere", program / "pics" / "out");
        fs::create_symlink(Folder() / "elsewhere" / "secret.txt", program / "pics" / "b.jpg");
        fs::create_symlink(program / "pics" / "a.jpg", program / "pics" / "c.jpg");
        fs::create_directory_symlink(Folder() / "game", program / "togame");
        St().ProgramFolder = St().CurrentFolder = program;
        St().Games = List<GameInfo>(1);
        St().Games[1].Folder = (Folder() / "game").string();
        return program;
    }
};

TEST_F(PageReferencesTest, EveryFormOfALocationOutsideTheFoldersIsEmptiedAndTheRestKept) {
    const std::filesystem::path program = LinkedProgramFolder();
    const std::string inside = "file://" + (program / "pics" / "a.jpg").string();
    std::string nestedOut, nestedIn;
    for (int i = 0; i < 2000; ++i) {
        nestedOut += i % 2 ? " blob:" : "view-source:";
        nestedIn += i % 3 ? "Blob:" : "VIEW-SOURCE:";
    }
    nestedOut += "file:///etc/passwd";
    nestedIn += inside;
    struct Row {
        std::string page, written;
    };
    const Row rows[] = {
        // Kept: inside, remote, an anchor's link (the program takes the press), text.
        {"<img src=\"pics/a.jpg\">", "<img src=\"pics/a.jpg\">"},
        {"<img src=\"" + inside + "\">", "<img src=\"" + inside + "\">"},
        {"<td width = 80 bgcolor = #102030 valign=top>",
         "<td width = 80 bgcolor = #102030 valign=top>"},
        {"<img src=\"http://example.com/a.png\">", "<img src=\"http://example.com/a.png\">"},
        {"<a href=\"file:///etc/passwd\">x</a>", "<a href=\"file:///etc/passwd\">x</a>"},
        {"<p title=\"/etc/passwd\">x</p>", "<p title=\"/etc/passwd\">x</p>"},
        // Emptied, however written.
        {"<img src='file:///etc/passwd'>", "<img src=''>"},
        {"<IMG SRC=/etc/passwd>x", "<IMG SRC=>x"},
        {"<img src=../../../../etc/passwd>", "<img src=>"},
        {"<img/src=\"file:/etc/passwd\">", "<img/src=\"\">"},
        {"<img src=\" FILE:///etc/pa\tsswd \">", "<img src=\"\">"},
        {"<img src=\"&#x2F;etc&sol;passwd\">", "<img src=\"\">"},
        {"<img src=\"%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd\">", "<img src=\"\">"},
        {"<img src=\"\\\\host\\share\\a.png\">", "<img src=\"\">"},
        {"<img src=\"file://otherhost/a.png\">", "<img src=\"\">"},
        {"<img src=\"view-source:file:///etc/passwd\">", "<img src=\"\">"},
        {"<img srcset=\"pics/a.jpg 1x, /etc/b.jpg 2x\">", "<img srcset=\"\">"},
        {"<svg><image href=\"/etc/a.svg\"/></svg>", "<svg><image href=\"\"/></svg>"},
        {"<body background=/etc/a.png>", "<body background=>"},
        {"<meta http-equiv=refresh content=\"0; URL='file:///etc/passwd'\">",
         "<meta http-equiv=refresh content=\"\">"},
        {"<div style=\"background:url(//host/a.png)\">x</div>", "<div style=\"\">x</div>"},
        {"<rect fill=\"u&#114;l(/etc/a.svg#p)\"/>", "<rect fill=\"\"/>"},
        {"<base href=\"pics/\">", "<base href=\"\">"},
        {"<iframe srcdoc=\"&lt;img src=/etc/passwd&gt;\"></iframe>",
         "<iframe srcdoc=\"\"></iframe>"},
        {"<style>p{background:u\\72l(/etc/a.png)}</style>x", "<style></style>x"},
        {"<style>@import '/etc/a.css';</style>x", "<style></style>x"},
        // A "<" that begins no tag read here begins none in the page written either.
        {"1 < 2 <!-- <img src=/etc/a.png> -->3", "1 &lt; 2 3"},
        {"<textarea><x a=\"</textarea><img src=/etc/a.png>\">",
         "<textarea><x a=\"&lt;/textarea>&lt;img src=/etc/a.png>\">"},
        {"ok<img src=\"file:///etc/passwd", "ok"},
        // A reference without its ";" where the page reads one, and an escaped quote, which
        // begins no quoted text.
        {"<div style=\"background:url(&quot/etc/passwd&quot)\">x</div>", "<div style=\"\">x</div>"},
        {"<div style='background:url(&QUOT /etc/passwd)'>x</div>", "<div style=''>x</div>"},
        {"<div style=\"x:url(&quotpics/a.jpg&quot)\">x</div>",
         "<div style=\"x:url(&quotpics/a.jpg&quot)\">x</div>"},
        {"<svg><style>rect{fill:url(&quot/etc/a.svg&quot)}</style></svg>",
         "<svg><style></style></svg>"},
        {"<style>p{background:url(\"\\\"\"), image-set(\"/etc/a.png\" 1x)}</style>x",
         "<style></style>x"},
        {"<p style='background:url(\"\\\"\"), image-set(\"/etc/a.png\" 1x)'>x</p>",
         "<p style=''>x</p>"},
        {"<p style=\"background:url(&quot;\\&quot;&quot;), image-set(&quot/etc/a.png&quot "
         "1x)\">x</p>",
         "<p style=\"\">x</p>"},
        {"<p style='background:url(\"pics/a.jpg\\\"\"), url(pics/a.jpg) /* \"/etc/a.png\" "
         "*/'>x</p>",
         "<p style='background:url(\"pics/a.jpg\\\"\"), url(pics/a.jpg) /* \"/etc/a.png\" "
         "*/'>x</p>"},
        {"<rect fill=\"u\\72l(/etc/a.svg#p)\"/>", "<rect fill=\"\"/>"},
        // Prefixes many deep, around a location outside and one inside.
        {"<img src=\"" + nestedOut + "\">", "<img src=\"\">"},
        {"<img src=\"" + nestedIn + "\">", "<img src=\"" + nestedIn + "\">"},
        // A link is followed: out of the folders, emptied; into them, kept. ".." is taken away
        // from the location's text, as the viewer does, before a link is followed.
        {"<img src=\"pics/out/secret.txt\">", "<img src=\"\">"},
        {"<img src=\"file://" + (program / "pics/out/secret.txt").string() + "\">",
         "<img src=\"\">"},
        {"<img src=pics/b.jpg>", "<img src=>"},
        {"<img src=pics/c.jpg>", "<img src=pics/c.jpg>"},
        {"<img src=togame/g.jpg>", "<img src=togame/g.jpg>"},
        {"<img src=pics/out/../a.jpg>", "<img src=pics/out/../a.jpg>"},
        {"<img src=pics/missing/x.jpg>", "<img src=pics/missing/x.jpg>"},
        {"<img src=\"pics%2F..%2F..%2Fa.jpg\">", "<img src=\"\">"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        EXPECT_EQ(WithLocationsInside(r.page), r.written);
    }
}

// Each prefix of a nested location once cost a copy of all that followed it: a 100 KB description
// took seconds and gigabytes, and more ended the program; and every location was resolved on disk
// against every folder. Now the text is read once whatever its depth, and a folder named many
// times is listed once, its links still followed.
TEST_F(PageReferencesTest, NestedPrefixesAndManyLocationsCostWorkInProportionToThePage) {
    LinkedProgramFolder();
    std::string nested = "<img src=\"";
    while (nested.size() < 100'000)
        nested += "blob:view-source:";
    nested += "file:///etc/passwd\">";
    std::string many, kept;
    for (int i = 0; i < 5000; ++i)
        many += "<img src=\"pics/" + std::to_string(i) + ".jpg\">";
    kept = many += "<img src=pics/c.jpg><img src=togame/g.jpg>";
    many += "<img src=pics/b.jpg><img src=\"pics/out/secret.txt\">";
    kept += "<img src=><img src=\"\">";
    for (const std::string& page : {nested, many}) {
        LocationGate gate;
        const std::string written = WithLocationsInside(page, gate);
        EXPECT_LE(gate.BytesRead(), page.size());
        EXPECT_LE(gate.FileSystemCalls(), 25u);
        EXPECT_EQ(written, page == nested ? "<img src=\"\">" : kept);
    }
}

// The same page written again (the games page at every game's start) is not read again, but its
// locations are judged again: a picture that has become a link out of the folders is emptied.
TEST_F(PageReferencesTest, APageWrittenAgainIsJudgedAsTheFoldersNowStand) {
    const std::filesystem::path program = LinkedProgramFolder();
    const std::string page = "<p style=\"background:url(pics/d.jpg)\"><img src=pics/d.jpg>";
    WriteFile("program/pics/d.jpg", "d");
    EXPECT_EQ(WithLocationsInside(page), page);
    EXPECT_EQ(WithLocationsInside(page), page);
    std::filesystem::remove(program / "pics" / "d.jpg");
    std::filesystem::create_symlink(Folder() / "elsewhere" / "secret.txt", program / "pics/d.jpg");
    EXPECT_EQ(WithLocationsInside(page), "<p style=\"\"><img src=>");
}

}  // namespace
}  // namespace dv
