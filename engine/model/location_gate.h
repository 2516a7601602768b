#pragma once
// Whether a location a page or a card file names may lead the viewer to a local file: only one in
// the program folder, a game folder or a folder of the card files the designer tests
// (PageFolders), its links followed, may.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dv {

// Judges many locations against the folders as they stand when it is first asked: the folders are
// resolved once, and a location is decided by its text, with the folders it passes through
// listed once each for the links among their entries (a folder asked about only a few times has
// those entries looked at alone). Only a link leads a location whose text lies inside a folder
// out of it; a link met is resolved once.
class LocationGate {
  public:
    // Whether the location (a "file:" location, a path, or a "view-source:", "blob:" or
    // "filesystem:" location around one) names nothing outside the folders. Remote locations
    // and those of other kinds name no file here.
    bool Allows(std::string_view location);

    // The bytes of location text read so far, prefixes and paths together: the work of Allows,
    // which stays linear in the text however its locations are nested.
    std::size_t BytesRead() const { return bytesRead_; }
    // The calls made on the file system so far (folders resolved and listed, entries looked at).
    std::size_t FileSystemCalls() const { return fileSystemCalls_; }

  private:
    enum class Entry { Absent, Plain, Link, Unknown };
    struct Folder {
        enum { Unlisted, Listed, Missing, Unlistable } state = Unlisted;
        int asked = 0;
        std::unordered_map<std::string, bool> entries;  // name: is a link
    };
    void Resolve();
    bool FileAllowed(std::string_view rest);
    bool PathAllowed(const std::string& path);
    bool WalkBelow(const std::string& path, std::size_t at);
    Entry Look(const std::string& folder, std::string_view name, const std::string& path);
    void List(const std::string& folder, Folder& listing);
    bool LinkLeadsInside(const std::string& link);

    bool resolved_ = false;           // the folders are resolved at the first path judged
    std::string base_;                // the program folder, where a page lies, as written
    std::vector<std::string> roots_;  // every folder as written and as resolved, "/"-ended
    std::vector<std::string> real_;   // every folder resolved, "/"-ended
    std::unordered_map<std::string, Folder> folders_;
    std::unordered_map<std::string, bool> links_;  // a link's path: leads inside
    std::size_t listedEntries_ = 0;
    std::size_t looks_ = 0;
    std::size_t bytesRead_ = 0;
    std::size_t fileSystemCalls_ = 0;
};

}  // namespace dv
