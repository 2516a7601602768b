/*
 * Decides which loads a page of the browser control may make. RequestFilter::interceptRequest
 * lowercases the request's scheme and the page's scheme, asks RequestAllowed about scheme and
 * resource type, and then checks each "file:" request with FileInside against the process-wide
 * folder list and the filter's own page files. SetAllowedFolders fills that list and
 * AllowedFolders copies it out, both under one read-write lock.
 */
#include "viewer/page_requests.h"

#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>
#include <QWebEngineProfile>

namespace ulk {
namespace {

#ifdef Q_OS_WIN
// Path comparisons follow the platform: case is ignored only on Windows.
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

struct Folders {
    QReadWriteLock lock;
    QStringList canonical;
};

Folders& Allowed() {
    static Folders folders;
    return folders;
}

// The character after the folder's prefix must be a separator, so for folder "/a/b" the file
// "/a/b/x" is inside and "/a/bc/x" is not.
bool Inside(const QString& file, const QString& folder) {
    return file.size() > folder.size() && file.startsWith(folder, kPathCase) &&
           (folder.endsWith(u'/') || file[folder.size()] == u'/');
}

}  // namespace

void SetAllowedFolders(const QStringList& folders) {
    QStringList canonical;
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        const QString real = info.canonicalFilePath();
        // Each folder is kept as its canonical path, so links resolve before comparison; a missing
        // folder, a non-folder or a root is dropped.
        if (real.isEmpty() || !QFileInfo(real).isDir() || QDir(real).isRoot()) continue;
        if (!canonical.contains(real, kPathCase)) canonical.append(real);
    }
    Folders& allowed = Allowed();
    // The new list is built before the lock is taken, so readers wait only for the swap.
    QWriteLocker hold(&allowed.lock);
    allowed.canonical = canonical;
}

QStringList AllowedFolders() {
    Folders& allowed = Allowed();
    QReadLocker hold(&allowed.lock);
    return allowed.canonical;
}

bool FileInside(const QString& path, const QStringList& folders, const QStringList& ownFiles) {
    const QString real = QFileInfo(path).canonicalFilePath();
    // Canonicalising first means a link inside a folder that points outside it is judged by its
    // target, and a missing file gives an empty path and is refused.
    if (real.isEmpty() || !QFileInfo(real).isFile()) return false;
    if (ownFiles.contains(real, kPathCase)) return true;
    for (const QString& folder : folders)
        if (Inside(real, folder)) return true;
    return false;
}

bool RequestAllowed(const QString& scheme, QWebEngineUrlRequestInfo::ResourceType type,
                    bool programScheme, const QString& pageScheme) {
    using Info = QWebEngineUrlRequestInfo;
    const bool mainFrame = type == Info::ResourceTypeMainFrame;
    if (scheme == u"file") {
        switch (type) {
            case Info::ResourceTypeMainFrame:
                return true;
            case Info::ResourceTypeImage:
            case Info::ResourceTypeStylesheet:
            case Info::ResourceTypeFontResource:
            case Info::ResourceTypeMedia:
            case Info::ResourceTypeFavicon:
                // A file resource is allowed only inside a page that was itself loaded from a
                // file.
                return pageScheme == u"file";
            default:
                return false;
        }
    }
    // The page the control shows while it has none, and after a load it stopped.
    if (scheme == u"about") return mainFrame;
    // A scheme the profile serves may load as the page itself or inside a page of the same scheme,
    // never across schemes.
    return programScheme && (mainFrame || pageScheme == scheme);
}

RequestFilter::RequestFilter(const QWebEngineProfile* profile, const QStringList& ownPages,
                             QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), profile_(profile) {
    // The files are written (and replaced) later; their folder is there already.
    for (const QString& page : ownPages) {
        const QFileInfo file(page);
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        // An entry is stored only when its folder already exists and resolves, since the file
        // itself may not exist yet.
        if (!page.isEmpty() && !folder.isEmpty()) ownPages_.append(folder + "/" + file.fileName());
    }
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme().toLower();
    const bool programScheme = !scheme.isEmpty() && scheme != u"file" && profile_ &&
                               profile_->urlSchemeHandler(scheme.toUtf8()) != nullptr;
    const QString pageScheme = info.firstPartyUrl().scheme().toLower();
    if (!RequestAllowed(scheme, info.resourceType(), programScheme, pageScheme)) {
        info.block(true);
        return;
    }
    // A "file:" request that passed the scheme check is still blocked unless it names a local file
    // inside the allowed folders or the filter's own pages.
    if (scheme == u"file" &&
        (!url.isLocalFile() || !FileInside(url.toLocalFile(), AllowedFolders(), ownPages_)))
        info.block(true);
}

}  // namespace ulk
