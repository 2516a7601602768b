#pragma once
// Field tokeniser, replacement, numbers, random numbers, colours, file names, random texts and
// the picture search path: the small utilities every part of the game uses.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/model/list.h"
#include "engine/model/value.h"

namespace dv {

struct Card;

std::string GetField(const std::string& text, int n, const std::string& delimiter = ":",
                     int startPos = 1);
std::string GetField(const std::string& text, int n, const std::string& delimiter, int startPos,
                     int& foundPos);
std::string GetFieldsFrom(const std::string& text, int n, const std::string& delimiter = ":");
void SetField(std::string& text, int n, const std::string& value);

std::string& ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);
std::string ReplaceAllCopy(std::string text, const std::string& find,
                           const std::string& replacement);

Value MaxOf(const Value& a, const Value& b);
Value MinOf(const Value& a, const Value& b);
double AbsDiff(double a, double b);
void SwapValues(Value& a, Value& b);

long long RandomNum(double n);
long long RollDice(double count, double sides);
void SeedRandom(const std::string& seedText, const Value& offset);
// Seeds the generator from the time of day, or from SeedOverride when that is set.
void SeedFromClock();

// A number, or the text "0" for an empty colour.
Value ColorValue(const std::string& colourText);
void SplitColorCore(long long colour, long long& low, long long& middle, long long& high,
                    int width);
void SplitColor(long long colour, long long& low, long long& middle, long long& high);
std::string RGBHex(long long a, long long b, long long c);
// The value of a hexadecimal digit the caller has checked is one.
inline int HexDigitValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The first `shown` of the names joined by ", ", then ", and N more" for the rest of `total`.
std::string NamesAndMore(const std::vector<std::string>& names, std::size_t shown, long long total);

void FileNameOf(std::string& path);
void UrlFileNameOf(std::string& path);

void AddRandomString(const std::string& listName, const std::string& text);
std::string GetRandomString(const std::string& listName);

std::string pickrandomfile(const std::string& folder, const std::string& pattern);
void FillSubDirectories(const std::string& relativeFolder);
std::string GetImagePath(const std::string& name, int urlMode, const std::string& ignoredText = "");
// The folders of the picture search path, found at the first look-up.
const List<std::string>& PictureSearchFolders();
// A file that data names, looked up as GetImagePath looks it up (its path form), and whether the
// folder rule of the files data names (FindNamedFile) refuses it. GetImagePath finds no refused
// file.
struct SearchedFile {
    std::string path;  // empty when nothing was found
    bool refused = false;
};
SearchedFile SearchDataPath(const std::string& name);
// Where a picture that a card of a file in `folder` names is found: beside that file (inside its
// folder), else on the picture search path as GetImagePath finds it; empty when nowhere. The card
// designer shows a card's pictures by it, and its reads locate them by it, so that the card test
// shows what the designer shows.
std::string FindCardPicture(const std::string& name, const std::filesystem::path& folder);
// Where a card's picture (or thumbnail) is shown from, in GetImagePath's forms. The card test's
// cards are the designer's and carry where the designer found their pictures (FindCardPicture):
// while a test is set up or played they are shown from there; other cards, and a test card whose
// file is gone, are looked up on the search path as it is now.
std::string ShownPicture(const Card& card, bool thumbnail, int urlMode);
// Whether a picture location that a card file gives beside the picture's name may be shown: one
// that names a file here must lie in one of the folders pages may load from (PageFolders).
bool PictureLocationAllowed(const std::string& location);

// While one is open, picture look-ups ask the folder watch for changes once, at the first of
// them: a run of look-ups made together (a card file read again) sees the folders as they were at
// its start, as look-ups made in one instant would. A kept location is still checked each time.
// A bare name that no answer is kept for is looked for in listings of the folders, each folder
// listed once for the batch, not searched for on disk name by name.
class PictureLookupBatch {
  public:
    PictureLookupBatch();
    ~PictureLookupBatch();
    PictureLookupBatch(const PictureLookupBatch&) = delete;
    PictureLookupBatch& operator=(const PictureLookupBatch&) = delete;
};
// A picture file written while a batch is open: its look-ups find it.
void PictureWritten(const std::filesystem::path& file);

// The program folder written the way data and page locations expect it ("\"-separated on
// Windows, a plain path here), and a file of it.
std::string ProgramFolderText();

}  // namespace dv
