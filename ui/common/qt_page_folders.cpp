/*
 * Gives the viewer the folders it may load page files from, read afresh from PageFolders on each
 * call.
 */
#include "ui/common/qt_page_folders.h"

#include <QFile>
#include <QStringList>

#include "engine/model/files.h"
#include "viewer/ulk_browser.h"

namespace dv::ui {

void GivePageFolders() {
    QStringList folders;
    // Empty paths are dropped; decodeName turns each path's local 8-bit bytes into a QString.
    for (const fs::path& folder : PageFolders())
        if (!folder.empty()) folders.append(QFile::decodeName(folder.string().c_str()));
    ulkBrowser::SetAllowedFolders(folders);
}

}  // namespace dv::ui
