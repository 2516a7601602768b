#pragma once
// The viewer loads a page's files (the page, its pictures, style sheets and what they load,
// fonts) only from the folders it is given. The program gives it its own folder and the game
// folders as the engine knows them when a page is shown, so that a game added meanwhile counts,
// and the folders of the card files the designer tests (PageFolders).

namespace dv::ui {

void GivePageFolders();

}  // namespace dv::ui
