// The random file of a folder and the picture search path.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/model/case_fold.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"

namespace dv {
namespace {

// A link or a very deep tree must not keep the search path growing.
constexpr int kMaxFolderDepth = 32;
constexpr int kMaxImageFolders = 10'000;
// Names whose search answers are kept; past this they are all forgotten and searched anew.
constexpr std::size_t kMaxRememberedPictures = 10'000;
// Folders a location's way to the root is followed through at most (a path is at most 4096 bytes).
constexpr int kMaxPathParts = 4096;

std::string FolderText(const fs::path& folder) {
    std::string text = folder.lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// A folder by its device and inode: links may lead to one folder by many names.
using FolderId = std::pair<dev_t, ino_t>;

struct SearchPathBuild {
    std::set<FolderId> listed;
    bool cut = false;  // a cap left folders out
};

// Whether the folder is one not met before in this build; a folder that cannot be read is none.
bool FirstVisit(const fs::path& folder, SearchPathBuild& build) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    return build.listed.insert({info.st_dev, info.st_ino}).second;
}

void FillBelow(const std::string& relativeFolder, int depth, SearchPathBuild& build) {
    auto& st = St();
    const fs::path folder = relativeFolder.empty()
                                ? st.ProgramFolder
                                : ResolveDataPath(st.ProgramFolder, relativeFolder);
    // All sub-folders of a folder are listed before any folder below them.
    std::vector<std::string> children;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
        if (depth > kMaxFolderDepth || st.ImageFolders.size() >= kMaxImageFolders) {
            build.cut = true;
            break;
        }
        // A link back into the tree would list the same folders again, without end.
        if (!FirstVisit(folder / entry.name, build)) continue;
        st.ImageFolders.PushBack(FolderText(folder / entry.name));
        children.push_back(relativeFolder.empty() ? entry.name : relativeFolder + "/" + entry.name);
    }
    for (const std::string& child : children)
        FillBelow(child, depth + 1, build);
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A name handed over as a "file://" location is looked up as the path it names.
std::string PathOfLocation(const std::string& name) {
    const std::string prefix = "file://";
    if (!StartsWithNoCase(name, prefix)) return name;
    std::string path;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size() &&
            std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
            path += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += name[i];
        }
    }
    return path;
}

std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    for (char c : path) {
        switch (c) {
            case ' ':
                url += "%20";
                break;
            case '%':
                url += "%25";
                break;
            case '#':
                url += "%23";
                break;
            case '?':
                url += "%3F";
                break;
            default:
                url += c;
        }
    }
    return url;
}

std::string FindPicture(const std::string& given) {
    auto& st = St();
    const std::string name = PathOfLocation(given);
    if (name.empty()) return {};
    ++st.PictureDiskLooks.namesLookedFor;
    const fs::path direct = ResolveDataPath(st.ProgramFolder, name);
    if (IsFile(direct)) return direct.lexically_normal().string();
    std::string base = name;
    for (char& c : base)
        if (c == '\\') c = '/';
    UrlFileNameOf(base);
    if (base.empty()) return {};
    // Exact names first: a stat per folder, where a caseless match lists the folder.
    for (const std::string& folder : st.ImageFolders)
        if (IsFile(fs::path(folder) / base)) return (fs::path(folder) / base).string();
    for (const std::string& folder : st.ImageFolders) {
        const fs::path found = ResolveDataPath(folder, base);
        if (IsFile(found)) return found.string();
    }
    return {};
}

// A name without folders is looked for in the program folder and the folders of the path only.
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; });
}

void ForgetPictureLocations() {
    auto& st = St();
    st.PictureFolderWatch.Stop();
    st.PictureLocations.clear();
    st.PictureWatchRefused.clear();
}

// Watches the folders the search of a bare name reads; false when they cannot be watched.
bool WatchSearchFolders() {
    auto& st = St();
    const std::vector<std::string>& watched = st.PictureFolderWatch.Folders();
    // The watched list is the path's folders followed by the program folder.
    if (st.PictureFolderWatch.Active() &&
        watched.size() == static_cast<std::size_t>(st.ImageFolders.size()) + 1 &&
        std::equal(st.ImageFolders.begin(), st.ImageFolders.end(), watched.begin()) &&
        watched.back() == st.ProgramFolder.native())
        return true;
    std::vector<std::string> folders(st.ImageFolders.begin(), st.ImageFolders.end());
    folders.push_back(st.ProgramFolder.string());
    st.PictureLocations.clear();
    if (folders == st.PictureWatchRefused) return false;
    if (st.PictureFolderWatch.Watch(folders)) return true;
    st.PictureWatchRefused = folders;
    return false;
}

// The entry names whose change in a searched folder may change the answer for a name: its file
// name, and for a name with folders, each folder on its way down from the program folder. Empty
// when the answer cannot be kept: the name leads outside the program folder, which is not
// watched.
std::vector<std::string> NamesToWatch(const std::string& given) {
    if (IsBareName(given)) return {LowerText(given)};
    std::string name = PathOfLocation(given);
    for (char& c : name)
        if (c == '\\') c = '/';
    fs::path path = fs::path(name).lexically_normal();
    if (path.is_absolute())
        path = path.lexically_relative(fs::absolute(St().ProgramFolder).lexically_normal());
    if (path.empty() || *path.begin() == "..") return {};
    std::vector<std::string> names;
    for (const auto& part : path)
        if (!part.empty() && part != ".") names.push_back(LowerText(part.string()));
    return names;
}

// Whether a change of the file a name with folders names directly would be seen: the deepest of
// its folders that exists is one the search reads, and so is watched.
bool DirectFolderWatched(const std::string& name) {
    auto& st = St();
    fs::path folder = ResolveDataPath(st.ProgramFolder, PathOfLocation(name)).parent_path();
    std::error_code ec;
    for (int up = 0; up <= kMaxFolderDepth && !folder.empty(); ++up) {
        if (fs::is_directory(folder, ec)) {
            const std::string text = FolderText(folder);
            return std::find(st.ImageFolders.begin(), st.ImageFolders.end(), text) !=
                   st.ImageFolders.end();
        }
        folder = folder.parent_path();
    }
    return false;
}

// Whether the file or a folder on its way to the root is a link (or cannot be told): the watch
// sees a file or folder go from a watched folder, but not a link's target, nor a linked folder
// taken away from above the folder it leads to.
bool ReachedThroughLink(const std::string& location) {
    std::error_code ec;
    fs::path path = fs::absolute(location, ec);
    if (ec) return true;
    for (int up = 0; up < kMaxPathParts && !path.empty(); ++up) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return true;
        if (!path.has_relative_path()) return false;  // the root
        path = path.parent_path();
    }
    return true;
}

// A file found for a name, with the folder rule of the files that data names applied.
SearchedFile Gated(std::string found) {
    if (found.empty()) return {};
    const bool refused = !InsideProgramOrGameFolders(found);
    return {std::move(found), refused};
}

}  // namespace

// The folders a batch of look-ups listed: a set of thousands of cards names thousands of pictures,
// and a search for each on disk costs a look in every folder of the path (a listing of each, for
// a name that is not there); a listing of each folder once answers them all.
struct PictureListings {
    struct Entry {
        std::string name;
        bool regular;  // a regular file, links followed
        bool link;
    };
    // Found once for a folder's plain files: whether they pass a folder rule, and whether they are
    // reached through a link.
    struct Checks {
        std::optional<bool> allowed, throughLink;
    };
    struct Folder {
        std::unordered_map<std::string, std::vector<Entry>> byLowerName;
        Checks onPath, beside;
    };
    std::unordered_map<std::string, Folder> folders;  // by the folder as looked in
    // The places on the search path of the folders that hold a lower-case name, in the path's
    // order, and the path's folders as listed. Made at the batch's first search.
    std::optional<std::unordered_map<std::string, std::vector<std::size_t>>> path;
    std::vector<Folder*> pathFolders;
    Folder* programFolder = nullptr;
};

namespace {

PictureListings& Listings() {
    auto& st = St();
    if (!st.PictureBatchListings) st.PictureBatchListings = std::make_shared<PictureListings>();
    return *st.PictureBatchListings;
}

PictureListings::Folder& Listed(const fs::path& folder) {
    PictureListings& listings = Listings();
    const auto known = listings.folders.find(folder.native());
    if (known != listings.folders.end()) return known->second;
    ++St().PictureDiskLooks.foldersListed;
    PictureListings::Folder& listed = listings.folders[folder.native()];
    std::error_code ec;
    for (fs::directory_iterator at(folder, ec), end; !ec && at != end; at.increment(ec)) {
        std::error_code kind;
        const bool link = at->is_symlink(kind);
        const bool regular = at->is_regular_file(kind);
        std::string name = at->path().filename().string();
        listed.byLowerName[LowerText(name)].push_back({std::move(name), regular, link});
    }
    return listed;
}

// The entry a look-up by path takes in a listed folder: that very name when it is there, else the
// least name of another case, as ResolveDataPath's caseless walk takes it; nullptr for none.
const PictureListings::Entry* Taken(const PictureListings::Folder& folder,
                                    const std::string& name) {
    const auto found = folder.byLowerName.find(LowerText(name));
    if (found == folder.byLowerName.end()) return nullptr;
    const PictureListings::Entry* least = nullptr;
    for (const PictureListings::Entry& entry : found->second) {
        if (entry.name == name) return &entry;
        if (!least || entry.name < least->name) least = &entry;
    }
    return least;
}

// The search path listed, each folder once.
const std::unordered_map<std::string, std::vector<std::size_t>>& PathListed() {
    PictureListings& listings = Listings();
    if (listings.path) return *listings.path;
    auto& places = listings.path.emplace();
    for (const std::string& folder : St().ImageFolders) {
        PictureListings::Folder& listed = Listed(folder);
        for (const auto& entries : listed.byLowerName)
            places[entries.first].push_back(listings.pathFolders.size());
        listings.pathFolders.push_back(&listed);
    }
    return places;
}

// A search answer, and whether it must be checked each time it is used.
struct Searched {
    SearchedFile file;
    bool checkOnUse = false;
};

// A file of a listed folder as the search answers it: a plain file passes the folder rule and is
// reached through a link as the folder's other plain files do.
Searched ListedAnswer(PictureListings::Checks& checks, const PictureListings::Entry& entry,
                      std::string path) {
    if (entry.link) {
        SearchedFile found = Gated(std::move(path));
        return {std::move(found), true};
    }
    if (!checks.allowed) checks.allowed = InsideProgramOrGameFolders(path);
    if (!checks.throughLink) checks.throughLink = ReachedThroughLink(path);
    return {{std::move(path), !*checks.allowed}, *checks.throughLink};
}

// FindPicture of a bare name from the folders' listings, in its order: the program folder, that
// very name in each folder of the path, then another case of it in each.
Searched ListedSearch(const std::string& name) {
    auto& st = St();
    PictureListings& listings = Listings();
    // Listed as the path's first folder is.
    if (!listings.programFolder) listings.programFolder = &Listed(FolderText(st.ProgramFolder));
    PictureListings::Folder& home = *listings.programFolder;
    if (const PictureListings::Entry* entry = Taken(home, name); entry && entry->regular)
        return ListedAnswer(home.onPath, *entry,
                            (st.ProgramFolder / entry->name).lexically_normal().string());
    const auto& path = PathListed();
    const auto found = path.find(LowerText(name));
    if (found == path.end()) return {};
    auto answer = [&](std::size_t place, const PictureListings::Entry& entry) {
        const std::string& folder = st.ImageFolders[static_cast<int>(place) + 1];
        return ListedAnswer(listings.pathFolders[place]->onPath, entry,
                            (fs::path(folder) / entry.name).string());
    };
    for (const bool exact : {true, false})
        for (const std::size_t place : found->second) {
            const PictureListings::Entry* entry = Taken(*listings.pathFolders[place], name);
            if (entry && entry->regular && (!exact || entry->name == name))
                return answer(place, *entry);
        }
    return {};
}

// A search of the disk, or while a batch is open, of its listings.
Searched Search(const std::string& name) {
    if (St().PictureBatchDepth > 0 && IsBareName(name)) return ListedSearch(name);
    SearchedFile found = Gated(FindPicture(name));
    const bool checkOnUse = !found.path.empty() && ReachedThroughLink(found.path);
    return {std::move(found), checkOnUse};
}

// Every card read looks up its picture and thumbnail, mostly by a bare name, and each search
// costs a stat per folder of the path and a listing of the program folder. An answer is kept
// until an entry of a name it depends on (in any case) is added, removed or renamed in one of the
// folders searched. A file found through a link is checked to be there still each time, for a
// link whose target has gone; where a link leads can change unseen too, so such a file passes the
// folder rule again each time.
SearchedFile RememberedPicture(const std::string& name) {
    auto& st = St();
    if (!IsBareName(name) && NamesToWatch(name).empty()) return Search(name).file;
    if (!WatchSearchFolders()) return Search(name).file;
    auto& known = st.PictureLocations;
    bool tracked = true;
    if (st.PictureBatchDepth == 0 || !st.PictureBatchDrained) {
        // The names changed are gathered first: thousands of pictures written at once would
        // otherwise each walk every answer kept.
        std::unordered_set<std::string> changedNames;
        tracked = st.PictureFolderWatch.Drain([&](std::string_view changed) {
            changedNames.insert(LowerText(std::string(changed)));
        });
        if (!changedNames.empty())
            std::erase_if(known, [&](const auto& entry) {
                const std::vector<std::string>& names = entry.second.lowerNames;
                return std::any_of(names.begin(), names.end(),
                                   [&](const std::string& n) { return changedNames.count(n) > 0; });
            });
        st.PictureBatchDrained = st.PictureBatchDepth > 0;
    }
    if (!tracked) {
        known.clear();
        if (!WatchSearchFolders()) return Search(name).file;
    }
    const auto remembered = known.find(name);
    if (remembered != known.end()) {
        const ModelState::PictureLocation& kept = remembered->second;
        if (!kept.checkOnUse) return {kept.location, kept.refused};
        struct stat info {};
        // As IsFile, without making a path of the text.
        if (::stat(kept.location.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return Gated(kept.location);
    }
    if (known.size() >= kMaxRememberedPictures) known.clear();
    Searched found = Search(name);
    if (IsBareName(name) || DirectFolderWatched(name))
        known.insert_or_assign(
            name, ModelState::PictureLocation{NamesToWatch(name), found.file.path, found.checkOnUse,
                                              found.file.refused});
    return found.file;
}

}  // namespace

std::string pickrandomfile(const std::string& folder, const std::string& pattern) {
    auto& st = St();
    if (folder.empty() || folder != st.RandomFileFolder) {
        st.RandomFileFolder = folder;
        st.RandomFileNames.Clear();
        const std::string wanted = pattern.empty() ? "*" : pattern;
        for (const FolderEntry& entry : ListFolder(ResolveDataPath(st.CurrentFolder, folder)))
            if (!entry.isFolder && MatchesPattern(entry.name, wanted))
                st.RandomFileNames.PushBack(entry.name);
        st.RandomFileCount = st.RandomFileNames.size();
        st.RandomFileNames.PushBack("");
    }
    if (st.RandomFileCount <= 0) return folder;
    return folder + st.RandomFileNames[RandomNum(st.RandomFileCount)];
}

void FillSubDirectories(const std::string& relativeFolder) {
    auto& st = St();
    if (relativeFolder.empty()) st.ImageFolders = List<std::string>{FolderText(st.ProgramFolder)};
    SearchPathBuild build;
    FirstVisit(st.ProgramFolder, build);
    if (!relativeFolder.empty())
        FirstVisit(ResolveDataPath(st.ProgramFolder, relativeFolder), build);
    FillBelow(relativeFolder, 0, build);
    if (build.cut && !st.PictureSearchCutTold) {
        st.PictureSearchCutTold = true;
        TheHost().MessageBox(
            "Pictures are looked for in at most " + std::to_string(kMaxImageFolders) +
                " folders, " + std::to_string(kMaxFolderDepth) + " deep, below " +
                st.ProgramFolder.string() + ": pictures in the folders past that are not found.",
            "Duvenhall");
    }
    // An open batch's listings of the path were of the path before.
    st.PictureBatchListings.reset();
    ForgetPictureLocations();
}

const List<std::string>& PictureSearchFolders() {
    auto& st = St();
    if (!st.ImageFoldersBuilt) {
        FillSubDirectories("");
        st.ImageFoldersBuilt = true;
    }
    return st.ImageFolders;
}

SearchedFile SearchDataPath(const std::string& name) {
    // No file has a longer name: it is not looked for, nor kept among the answers.
    if (name.size() > kMaxDataPathBytes) return {};
    PictureSearchFolders();
    return RememberedPicture(name);
}

std::string GetImagePath(const std::string& name, int urlMode, const std::string&) {
    SearchedFile found = SearchDataPath(name);
    if (found.refused) found.path.clear();
    if (urlMode == 1) return FileUrl(found.path);
    return found.path;
}

std::string FindCardPicture(const std::string& name, const fs::path& folder) {
    if (name.empty()) return {};
    if (folder.empty()) return GetImagePath(name, 0);
    if (St().PictureBatchDepth > 0 && IsBareName(name)) {
        PictureListings::Folder& listed = Listed(folder);
        if (const PictureListings::Entry* entry = Taken(listed, name); entry && entry->regular) {
            const fs::path path = folder / entry->name;
            if (!entry->link && !listed.beside.allowed)
                listed.beside.allowed = LiesInside(path, {folder});
            if (entry->link ? LiesInside(path, {folder}) : *listed.beside.allowed)
                return path.string();
        }
    } else {
        ++St().PictureDiskLooks.namesLookedFor;
        const fs::path beside = ResolveDataPath(folder, name);
        std::error_code ec;
        if (fs::is_regular_file(beside, ec) && LiesInside(beside, {folder})) return beside.string();
    }
    return GetImagePath(name, 0);
}

std::string ShownPicture(const Card& card, bool thumbnail, int urlMode) {
    const std::string& name = thumbnail ? card.Thumbnail : card.Picture;
    const std::string& located = thumbnail ? card.ThumbnailUrl : card.PictureUrl;
    if (InCardTest() && !name.empty() && fs::path(located).is_absolute() && IsFile(located))
        return urlMode == 1 ? FileUrl(located) : located;
    return GetImagePath(name, urlMode);
}

PictureLookupBatch::PictureLookupBatch() {
    if (St().PictureBatchDepth++ == 0) St().PictureBatchDrained = false;
}

PictureLookupBatch::~PictureLookupBatch() {
    // Looked up again here: the batch closes in whichever state is current now.
    if (St().PictureBatchDepth > 0) --St().PictureBatchDepth;
    // What the folders held is kept only while the batch's moment lasts.
    if (St().PictureBatchDepth == 0) St().PictureBatchListings.reset();
}

void PictureWritten(const fs::path& file) {
    auto& listings = St().PictureBatchListings;
    if (!listings) return;
    const auto listed = listings->folders.find(file.parent_path().native());
    if (listed == listings->folders.end()) return;
    std::string name = file.filename().string();
    std::vector<PictureListings::Entry>& entries = listed->second.byLowerName[LowerText(name)];
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; }))
        entries.push_back({std::move(name), true, false});
}

std::string ProgramFolderText() {
    return St().ProgramFolder.string();
}

}  // namespace dv
