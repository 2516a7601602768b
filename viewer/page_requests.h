#pragma once
// What the pages the control shows may load. Page text comes from files other people wrote, so
// it is data: it may show what lies in the folders its host names, and nothing it asks for may
// leave those folders, leave the machine or reach another program. This filter is the one place
// that sees every load a page makes (pictures, style sheets and what they load, fonts, media,
// SVG animation), so the rule stands here rather than in the text a host writes.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace ulk {

// The folders whose files every page of the program may show, as the host gives them; held for
// the whole process, links followed. A folder that does not exist, or the root of a drive, is
// left out.
void SetAllowedFolders(const QStringList& folders);
// The folders kept, links followed.
QStringList AllowedFolders();

// Whether `path`, links followed, is a regular file inside one of `folders` (themselves with
// links followed) or one of `ownFiles`. Anything else a page names (a FIFO, a device) can hold the
// browser's loading thread for good.
bool FileInside(const QString& path, const QStringList& folders, const QStringList& ownFiles);

// Whether a request of this type and scheme may go on at all. A "file:" request only for what a
// page shows (the page itself, pictures, style sheets, fonts, sound and video, its icon), never
// for a script, a frame or a read by script; a scheme the program itself serves
// (`programScheme`: the profile has a handler for it) only for a page of that scheme
// (`pageScheme`) or as the page itself. Nothing else: "qrc:" (the control's own script comes
// whole, the channel's library within it), "blob:", remote addresses. A "data:" address holds
// its bytes and is decoded in the page process without coming here; what it loads in turn does.
// Schemes in lower case.
bool RequestAllowed(const QString& scheme, QWebEngineUrlRequestInfo::ResourceType type,
                    bool programScheme, const QString& pageScheme);

// Refuses every request of the page that RequestAllowed does not allow, and every "file:" one
// that is not a regular file inside the allowed folders or one of the control's own pages.
class RequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
  public:
    // `ownPages` are the files the control writes its own pages to, in a folder of its own
    // choosing (the rendered properties, the message of a page that could not be shown).
    RequestFilter(const QWebEngineProfile* profile, const QStringList& ownPages, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

  private:
    const QWebEngineProfile* profile_;
    QStringList ownPages_;  // their folders' links followed
};

}  // namespace ulk
