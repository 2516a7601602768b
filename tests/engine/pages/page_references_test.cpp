// What a written page would load. Texts of shared files are HTML, and a location that leads
// outside the program folder and the game folders, in whatever form the viewer reads it, would
// have the viewer read a file past the gate that a card's pictures pass.

#include "engine/pages/page_references.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/state.h"
#include "tests/support/engine_fixture.h"

namespace dv {
namespace {

class PageReferencesTest : public test::EngineTest {};

TEST_F(PageReferencesTest, EveryFormOfALocationOutsideTheFoldersIsEmptiedAndTheRestKept) {
    const std::string inside = "file://" + (Folder() / "pics" / "a.jpg").string();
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
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        EXPECT_EQ(WithLocationsInside(r.page), r.written);
    }
}

}  // namespace
}  // namespace dv
