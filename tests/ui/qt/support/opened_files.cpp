/*
 * Watches the given files with inotify for opens and reads by any process, starting at
 * construction. Opened drains every event queued on the nonblocking descriptor and remembers each
 * watched file seen, so a file once reported stays reported.
 */
#include "tests/ui/qt/support/opened_files.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>

namespace dv::test {

OpenedFiles::OpenedFiles(const QStringList& files)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const QString& file : files) {
        const int watch =
            ::inotify_add_watch(fd_, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS);
        if (watch >= 0) files_[watch] = file;
    }
}

OpenedFiles::~OpenedFiles() {
    ::close(fd_);
}

bool OpenedFiles::Opened(const QString& file) {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (const auto found = files_.find(event->wd); found != files_.end())
                opened_.insert(found->second);
            // Each event is a fixed header followed by len bytes of name, so the next one starts
            // past both.
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
    return opened_.contains(file);
}

}  // namespace dv::test
