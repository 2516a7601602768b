#pragma once
// Tells which of some files any process opened since it was made: whether the browser engine
// loaded a file, whatever the viewer's filter decided or the page shows.

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>

namespace dv::test {

class OpenedFiles {
  public:
    explicit OpenedFiles(const QStringList& files);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    int Watched() const { return int(files_.size()); }
    bool Opened(const QString& file);

  private:
    int fd_;
    std::map<int, QString> files_;
    QSet<QString> opened_;
};

}  // namespace dv::test
