#include "engine/model/location_gate.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/model/case_fold.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"

namespace dv {
namespace {

// A folder is listed once it is asked about more than kLooksBeforeListing times; before, and when
// it cannot be listed, each entry asked about is looked at alone, at most kMaxLooks of them a
// gate, and a location past that is refused. A gate lists at most kMaxListedEntries entries, its
// folders together; a folder past that is not listed.
constexpr int kLooksBeforeListing = 4;
constexpr std::size_t kMaxLooks = 10'000;
constexpr std::size_t kMaxListedEntries = 200'000;

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The length of the scheme the location begins with ("file" of "file:///..."); 0 for none.
std::size_t SchemeLength(std::string_view url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    std::size_t at = 1;
    while (at < url.size() && (std::isalnum(static_cast<unsigned char>(url[at])) ||
                               url[at] == '+' || url[at] == '-' || url[at] == '.'))
        ++at;
    return at < url.size() && url[at] == ':' ? at : 0;
}

// A path as a location writes it: up to its query or fragment, "%XX" decoded. Nothing for one
// holding an encoded "/" or a NUL, which name no file as they are written.
std::optional<std::string> LocationPath(std::string_view location) {
    std::string path(location.size(), '\0');
    std::size_t length = 0;
    for (std::size_t i = 0; i < location.size(); ++i) {
        char c = location[i];
        if (c == '?' || c == '#') break;
        if (c == '%' && i + 2 < location.size() &&
            std::isxdigit(static_cast<unsigned char>(location[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(location[i + 2]))) {
            c = static_cast<char>(HexDigitValue(location[i + 1]) * 16 +
                                  HexDigitValue(location[i + 2]));
            if (c == '/') return std::nullopt;
            i += 2;
        }
        if (c == '\0') return std::nullopt;
        path[length++] = c;
    }
    path.resize(length);
    return path;
}

// Appends to normal the parts of a "/"-separated path, "." and ".." taken away as a location's
// are.
void AppendParts(std::string& normal, std::string_view path) {
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part == "..") {
            normal.resize(std::min(normal.rfind('/'), normal.size()));
        } else if (!part.empty() && part != ".") {
            normal += '/';
            normal += part;
        }
        at = end + 1;
    }
}

// The path from the root that path names, taken from base unless it begins with "/": "/" alone,
// or parts each after a "/".
std::string NormalPath(std::string_view base, std::string_view path) {
    std::string normal;
    normal.reserve(base.size() + path.size() + 1);
    if (!path.starts_with('/')) AppendParts(normal, base);
    AppendParts(normal, path);
    return normal.empty() ? "/" : normal;
}

// A path with every link on its way followed; a missing end is kept as it is written.
std::optional<std::string> RealPath(const std::string& folder) {
    if (char* real = ::realpath(folder.c_str(), nullptr)) {
        std::string text(real);
        std::free(real);
        return text;
    }
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    return real.string();
}

std::string Slashed(std::string text) {
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

}  // namespace

void LocationGate::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    std::error_code ec;
    const std::vector<fs::path> folders = PageFolders();
    // A relative folder is taken from where the program runs, as a page's location is.
    const bool relative = !St().ProgramFolder.is_absolute() ||
                          std::any_of(folders.begin(), folders.end(),
                                      [](const fs::path& folder) { return folder.is_relative(); });
    const std::string current = relative ? fs::current_path(ec).string() : std::string();
    base_ = NormalPath(current, St().ProgramFolder.native());
    for (const fs::path& folder : folders) {
        ++fileSystemCalls_;
        const std::string written = NormalPath(current, folder.native());
        const std::optional<std::string> real = RealPath(written);
        if (!real) continue;
        real_.push_back(Slashed(*real));
        roots_.push_back(real_.back());
        roots_.push_back(Slashed(written));
    }
    // The deepest folder a location lies in leaves the fewest parts to walk.
    std::sort(roots_.begin(), roots_.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

bool LocationGate::Allows(std::string_view location) {
    bytesRead_ += location.size();
    // As a browser takes it: blanks and controls around it and tabs and line ends in it dropped,
    // "\" read as "/".
    std::string url(location.size(), '\0');
    std::size_t kept = 0;
    for (const char c : location)
        if (c != '\t' && c != '\n' && c != '\r') url[kept++] = c == '\\' ? '/' : c;
    url.resize(kept);
    std::string_view rest = url;
    while (!rest.empty() && Blank(rest.back()))
        rest.remove_suffix(1);
    for (;;) {
        while (!rest.empty() && Blank(rest.front()))
            rest.remove_prefix(1);
        if (rest.empty()) return true;
        const std::size_t colon = SchemeLength(rest);
        if (colon == 0) break;
        const std::string_view scheme = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
        if (SameNoCase(scheme, "file")) return FileAllowed(rest);
        // These show what the location inside them names ("view-source:file:///..."): a prefix
        // is passed over, however many there are, and what follows read once.
        if (!SameNoCase(scheme, "view-source") && !SameNoCase(scheme, "filesystem") &&
            !SameNoCase(scheme, "blob"))
            return true;  // a location of another kind ("http://...") names no file here
    }
    // A page lies in the program folder, and takes its own kind, "file:", for "//...".
    if (rest.starts_with("//")) return FileAllowed(rest);
    const std::optional<std::string> path = LocationPath(rest);
    if (!path) return false;
    if (path->empty()) return true;
    Resolve();
    return PathAllowed(NormalPath(base_, *path));
}

// What follows "file:": a path from the root, after "//" and a host (none, or this machine's).
bool LocationGate::FileAllowed(std::string_view rest) {
    if (rest.starts_with("//")) {
        const std::size_t end = std::min(rest.find('/', 2), rest.size());
        const std::string_view host = rest.substr(2, end - 2);
        // Another machine's file is read through this one's file system as well.
        if (!host.empty() && !SameNoCase(host, "localhost")) return false;
        rest.remove_prefix(end);
    }
    const std::optional<std::string> path = LocationPath(rest);
    if (!path) return false;
    if (path->empty()) return true;  // a bare "file://" names nothing
    Resolve();
    return PathAllowed(NormalPath("/", *path));
}

bool LocationGate::PathAllowed(const std::string& path) {
    // No file has a longer path, or one deeper than data names.
    if (path.size() > kMaxDataPathBytes) return false;
    for (const std::string& root : roots_)
        if (path.size() > root.size() && path.starts_with(root))
            return WalkBelow(path, root.size());
    return false;
}

// Below a folder only a link leads out: each part of the path past the folder is looked up in
// the folder it lies in, and one that is a link must lead inside. A part that is not there ends
// the walk: nothing below it is there either.
bool LocationGate::WalkBelow(const std::string& path, std::size_t at) {
    if (std::count(path.begin() + static_cast<std::ptrdiff_t>(at), path.end(), '/') >=
        kMaxDataPathParts)
        return false;
    std::string folder = path.substr(0, at > 1 ? at - 1 : at);
    while (at < path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        std::string entry = path.substr(0, end);
        switch (Look(folder, std::string_view(path).substr(at, end - at), entry)) {
            case Entry::Absent:
                return true;
            case Entry::Unknown:
                return false;
            case Entry::Link:
                if (!LinkLeadsInside(entry)) return false;
                break;
            case Entry::Plain:
                break;
        }
        folder = std::move(entry);
        at = end + 1;
    }
    return true;
}

LocationGate::Entry LocationGate::Look(const std::string& folder, std::string_view name,
                                       const std::string& path) {
    Folder& listing = folders_[folder];
    if (listing.state == Folder::Unlisted && ++listing.asked > kLooksBeforeListing)
        List(folder, listing);
    if (listing.state == Folder::Missing) return Entry::Absent;
    if (listing.state == Folder::Listed) {
        const auto found = listing.entries.find(std::string(name));
        if (found == listing.entries.end()) return Entry::Absent;
        return found->second ? Entry::Link : Entry::Plain;
    }
    if (looks_ >= kMaxLooks) return Entry::Unknown;
    ++looks_;
    ++fileSystemCalls_;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Entry::Absent : Entry::Unknown;
    return S_ISLNK(info.st_mode) ? Entry::Link : Entry::Plain;
}

void LocationGate::List(const std::string& folder, Folder& listing) {
    ++fileSystemCalls_;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        listing.state = errno == ENOENT || errno == ENOTDIR ? Folder::Missing : Folder::Unlistable;
        return;
    }
    listing.state = Folder::Listed;
    while (const dirent* entry = ::readdir(dir)) {
        if (++listedEntries_ > kMaxListedEntries) {
            listing.state = Folder::Unlistable;
            listing.entries.clear();
            break;
        }
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            ++fileSystemCalls_;
            struct stat info {};
            link = ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                   S_ISLNK(info.st_mode);
        }
        listing.entries.emplace(entry->d_name, link);
    }
    ::closedir(dir);
}

bool LocationGate::LinkLeadsInside(const std::string& link) {
    const auto [kept, added] = links_.try_emplace(link, false);
    if (!added) return kept->second;
    ++fileSystemCalls_;
    const std::optional<std::string> real = RealPath(link);
    if (!real) return false;
    const std::string text = Slashed(*real);
    kept->second = std::any_of(real_.begin(), real_.end(),
                               [&](const std::string& root) { return text.starts_with(root); });
    return kept->second;
}

bool PictureLocationAllowed(const std::string& location) {
    return LocationGate().Allows(location);
}

}  // namespace dv
