/*
 * Text, number, random and colour helpers for the engine, working through the shared state St():
 * GetField keeps its last hit there, so asking for fields 1, 2, 3 of one text in turn resumes each
 * scan where the last one stopped. SetField rebuilds a text out of GetField calls, and FileNameOf
 * and UrlFileNameOf use ReplaceAll before cutting a path down. RandomNum draws from St().Random,
 * which SeedFromClock or SeedRandom set, and RollDice and GetRandomString draw through it. Random
 * string lists also live in St() and are numbered from 1.
 */
#include "engine/model/text_utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/model/state.h"

namespace dv {
namespace {

// Local time of day in seconds, with its fraction, as the generator's seed at every new game.
double SecondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // to_time_t drops the part of a second, so it is measured separately and added back to the
    // seed.
    const auto fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds));
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction.count();
}

// A replacement that keeps producing its search text would otherwise never end.
constexpr long kMaxReplacements = 1'000'000;
// SetField reads and writes at most this many fields.
constexpr int kMaxSetFields = 50;
constexpr long long kMaxDice = 10'000;
constexpr int kMaxRandomStrings = 255;
// Beyond this a product of whole numbers no longer fits the result type.
constexpr double kLargestWhole = 9007199254740992.0;

// Removes every occurrence of part in one left-to-right pass.
std::string RemoveEvery(std::string text, const std::string& part) {
    // An empty part would be found at the same place forever.
    if (part.empty()) return text;
    std::size_t at = 0;
    // The search resumes at the cut, so a match formed across it is kept: removing "ab" from
    // "aabb" leaves "ab".
    while ((at = text.find(part, at)) != std::string::npos)
        text.erase(at, part.size());
    return text;
}

// The last component of a path, ignoring trailing separators.
std::string LastComponent(std::string path, const std::string& separator) {
    // Trailing separators go first, so "dir\pic.bmp\" yields "pic.bmp" and not an empty name.
    while (path.size() >= separator.size() &&
           path.compare(path.size() - separator.size(), separator.size(), separator) == 0)
        path.erase(path.size() - separator.size());
    const std::size_t at = path.rfind(separator);
    return at == std::string::npos ? path : path.substr(at + separator.size());
}

std::string HexDigits(long long value) {
    static const char* digits = "0123456789ABCDEF";
    // Only the low 32 bits count, so a negative value prints as its two's complement, e.g. -1 as
    // "FFFFFFFF". The do-while makes 0 print as "0".
    uint32_t v = static_cast<uint32_t>(value);
    std::string out;
    do {
        out.insert(out.begin(), digits[v % 16]);
        v /= 16;
    } while (v != 0);
    return out;
}

}  // namespace

std::string GetField(const std::string& text, int n, const std::string& delimiter, int startPos) {
    int foundPos = 0;
    return GetField(text, n, delimiter, startPos, foundPos);
}

std::string GetField(const std::string& text, int n, const std::string& delimiter, int startPos,
                     int& foundPos) {
    // With no delimiter the whole text is field 1 and there are no others.
    if (delimiter.empty()) return n == 1 ? text : std::string();
    if (n < 1) return {};
    auto& cache = St().GetFieldCache;
    // The appended delimiter closes the last field, so every field ends at a delimiter.
    const std::string s = text + delimiter;
    // Positions are counted from 1, as the callers' foundPos expects.
    long p = startPos < 1 ? 1 : startPos;
    int counter = 1;
    // The cache is used only for field n+1 of the same text and delimiter. It then starts at field
    // n's start, and startPos is ignored.
    if (cache.Text == s && cache.Delimiter == delimiter && n == cache.Field + 1) {
        p = cache.Start;
        counter = cache.Field;
    }
    if (p > static_cast<long>(s.size()) || s.find(delimiter, p - 1) == std::string::npos)
        return n == 1 ? s : std::string();
    while (true) {
        if (p < 1 || p > static_cast<long>(s.size())) return {};
        const std::size_t next = s.find(delimiter, p - 1);
        if (next == std::string::npos) return {};
        if (counter == n) {
            // For text "a:bc:d" and n 2, the scan goes p 1, then 3; next is 4, so the field is
            // "bc" and foundPos is 3.
            std::string field = s.substr(p - 1, next - (p - 1));
            cache.Text = s;
            cache.Delimiter = delimiter;
            cache.Start = static_cast<int>(p);
            cache.Field = n;
            foundPos = static_cast<int>(p);
            // The position moves one past the start of a delimiter, so a longer delimiter
            // leaves its tail at the front of the field.
            if (delimiter.size() > 1) field = RemoveEvery(field, delimiter.substr(1));
            return field;
        }
        ++counter;
        p = static_cast<long>(next) + 2;
    }
}

// Returns the rest of the text from field n on, with its delimiters: ("a:b:c", 2) gives "b:c". If
// there are fewer fields, it returns empty text.
std::string GetFieldsFrom(const std::string& text, int n, const std::string& delimiter) {
    if (n <= 1) return text;
    if (delimiter.empty()) return {};
    std::size_t from = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t at = text.find(delimiter, from);
        if (at == std::string::npos) return {};
        from = at + delimiter.size();
    }
    return text.substr(from);
}

void SetField(std::string& text, int n, const std::string& value) {
    if (n < 1 || n > kMaxSetFields) throw std::out_of_range("field " + std::to_string(n));
    std::string fields[kMaxSetFields + 1];
    int count = 0;
    for (int i = 1; i <= kMaxSetFields; ++i) {
        fields[i] = GetField(text, i, ":");
        // count ends at the last non-empty field, so trailing empty fields are dropped. Setting
        // field 1 of "a:b::" to "x" gives "x:b". Setting field 3 of "a" to "z" gives "a::z".
        if (!fields[i].empty()) count = i;
    }
    fields[n] = value;
    if (n > count) count = n;
    std::string out = fields[1];
    for (int i = 2; i <= count; ++i)
        out += ":" + fields[i];
    text = std::move(out);
}

std::string& ReplaceAll(std::string& text, const std::string& find,
                        const std::string& replacement) {
    if (find.empty()) return text;
    std::size_t from = 0;
    // If the replacement holds the search text, e.g. "a" to "aa", the pass skips over each
    // inserted copy. Then "aa" becomes "aaaa".
    if (replacement.find(find) != std::string::npos) {
        // Rescanning would find the replacement again forever: one pass instead.
        while ((from = text.find(find, from)) != std::string::npos) {
            text.replace(from, find.size(), replacement);
            from += replacement.size();
        }
        return text;
    }
    // Each replacement rescans from the start of the text, so occurrences it forms are replaced
    // too. Nothing before the last match can change, so the scan resumes just before it.
    for (long done = 0; done < kMaxReplacements; ++done) {
        const std::size_t at = text.find(find, from);
        if (at == std::string::npos) break;
        text.replace(at, find.size(), replacement);
        // A new match overlapping the replacement can start at most find.size()-1 characters
        // before it. Replacing "ab" with "b" in "aaab" takes three steps and ends as "b".
        from = at >= find.size() - 1 ? at - (find.size() - 1) : 0;
    }
    return text;
}

std::string ReplaceAllCopy(std::string text, const std::string& find,
                           const std::string& replacement) {
    ReplaceAll(text, find, replacement);
    return text;
}

Value MaxOf(const Value& a, const Value& b) {
    // On a tie MaxOf and MinOf both return b.
    return a > b ? a : b;
}

Value MinOf(const Value& a, const Value& b) {
    return a < b ? a : b;
}

double AbsDiff(double a, double b) {
    return std::fabs(a - b);
}

void SwapValues(Value& a, Value& b) {
    std::swap(a, b);
}

long long RandomNum(double n) {
    const double m = std::trunc(n);
    if (!std::isfinite(m) || std::fabs(m) > kLargestWhole)
        throw std::overflow_error("random range too large");
    // The result is floor(trunc(n) * draw) + 1. For n 6.9 and a draw of 0.5 that is 4.
    return static_cast<long long>(std::floor(m * St().Random.Draw())) + 1;
}

long long RollDice(double count, double sides) {
    const double c = std::trunc(count);
    // This test also turns a NaN count into 0 rolls. Counts are truncated and capped, so 2.7 dice
    // means two rolls.
    if (!(c > 0)) return 0;
    const long long rolls = c > kMaxDice ? kMaxDice : static_cast<long long>(c);
    long long sum = 0;
    for (long long i = 0; i < rolls; ++i)
        sum += RandomNum(sides);
    return sum;
}

void SeedFromClock() {
    State& st = St();
    st.Random.Seed(st.SeedOverride ? *st.SeedOverride : SecondsSinceMidnight());
}

void SeedRandom(const std::string& seedText, const Value& offset) {
    // Empty seed text is seeded as "RANDOM".
    const std::string seed = seedText.empty() ? "RANDOM" : seedText;
    Rng& random = St().Random;
    random.Seed(-5);
    const double asNumber = ReadNumber(seed);
    // Text that reads as a nonzero number seeds with that number plus the offset. Any other text
    // seeds with the offset plus the codes of its last, first and middle characters.
    if (asNumber != 0) {
        random.Seed(asNumber + offset.Num());
        return;
    }
    // Halves round to the even neighbour, as the seed of every saved game was made.
    long middle = std::lround(std::nearbyint(static_cast<double>(seed.size()) / 2.0));
    if (middle < 1) middle = 1;
    auto code = [&](std::size_t i) {
        return static_cast<double>(static_cast<unsigned char>(seed[i]));
    };
    random.Seed(offset.Num() + code(seed.size() - 1) + code(0) + code(middle - 1));
}

Value ColorValue(const std::string& colourText) {
    constexpr int kWhite = 16777215;
    const std::string digits = RemoveEvery(colourText, "#");
    if (digits.empty()) return Value("0");
    // More than eight digits, or any non-hex character, gives white.
    if (digits.size() > 8) return kWhite;
    uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return kWhite;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // The digits are read as hex and then as a signed 32-bit number: "FF0000" gives 16711680, and
    // "FFFFFFFF" gives -1.
    return static_cast<double>(static_cast<int32_t>(v));
}

void SplitColorCore(long long colour, long long& low, long long& middle, long long& high, int) {
    if (colour == 0) {
        low = middle = high = 0;
        return;
    }
    // The colour is split into bytes from low to high: 0x123456 gives 86, 52 and 18.
    low = colour & 255;
    middle = (colour & 65280) / 256;
    high = (colour & 16711680) / 65536;
}

void SplitColor(long long colour, long long& low, long long& middle, long long& high) {
    SplitColorCore(colour, low, middle, high, 24);
}

std::string RGBHex(long long a, long long b, long long c) {
    std::string out;
    for (long long part : {a, b, c}) {
        std::string hex = HexDigits(part);
        // Each part is padded to at least two digits: (255, 8, 0) gives "FF0800". A part above 255
        // adds more digits.
        if (hex.size() == 1) hex.insert(hex.begin(), '0');
        out += hex;
    }
    return out;
}

std::string NamesAndMore(const std::vector<std::string>& names, std::size_t shown,
                         long long total) {
    std::string text;
    const std::size_t count = std::min(names.size(), shown);
    for (std::size_t i = 0; i < count; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    // With names A, B, C, shown 2 and total 5, the result is "A, B, and 3 more". A total no
    // greater than the shown count adds nothing.
    const long long more = total - static_cast<long long>(count);
    if (more > 0) text += ", and " + std::to_string(more) + " more";
    return text;
}

void FileNameOf(std::string& path) {
    // Rescanning collapses any run of backslashes to one before the last component is taken.
    ReplaceAll(path, "\\\\", "\\");
    path = LastComponent(path, "\\");
}

void UrlFileNameOf(std::string& path) {
    ReplaceAll(path, "//", "/");
    path = LastComponent(path, "/");
}

void AddRandomString(const std::string& listName, const std::string& text) {
    auto& lists = St().RandomStringLists;
    if (lists.empty()) lists.Resize(1);
    int found = 0;
    // The first list with the name is taken, or else the first unnamed one. If neither exists, a
    // new list is appended.
    for (int i = 1; i <= lists.size() && found == 0; ++i)
        if (lists[i].Name == listName || lists[i].Name.empty()) found = i;
    if (found == 0) {
        lists.Resize(lists.size() + 1);
        found = lists.size();
    }
    RandomStringList& list = lists[found];
    // A fresh slot takes the name and starts its list with this text.
    if (list.Name.empty() && list.Strings.empty()) {
        list.Name = listName;
        list.Strings = List<std::string>{text};
        return;
    }
    // A full list drops further texts silently.
    if (list.Strings.size() >= kMaxRandomStrings) return;
    list.Strings.PushBack(text);
}

std::string GetRandomString(const std::string& listName) {
    for (const RandomStringList& list : St().RandomStringLists) {
        if (list.Name != listName) continue;
        if (list.Strings.empty()) return {};
        // RandomNum gives 1 to size, which matches the list's numbering from 1. An empty list
        // gives empty text.
        return list.Strings[RandomNum(list.Strings.size())];
    }
    return "(STRING NOT FOUND)";
}

}  // namespace dv
