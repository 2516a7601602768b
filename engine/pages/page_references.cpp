#include "engine/pages/page_references.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model/case_fold.h"
#include "engine/model/location_gate.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"

namespace dv {
namespace {

// Attributes whose value a page loads (or, for "content", may go to), by any tag: an anchor's
// "href" aside (the program takes the press; the viewer loads nothing).
constexpr std::array<std::string_view, 20> kLoadedAttributes = {
    "src",        "href",   "srcset",   "imagesrcset", "data",       "poster",  "background",
    "lowsrc",     "dynsrc", "longdesc", "codebase",    "classid",    "archive", "action",
    "formaction", "cite",   "icon",     "manifest",    "xlink:href", "content"};

// Named character references that stand for the characters a location is made of; any other
// stands for none of them.
constexpr std::array<std::pair<std::string_view, char>, 34> kNamedCharacters = {{
    {"Tab", '\t'},  {"NewLine", '\n'}, {"excl", '!'},   {"quot", '"'},   {"QUOT", '"'},
    {"num", '#'},   {"dollar", '$'},   {"percnt", '%'}, {"amp", '&'},    {"AMP", '&'},
    {"apos", '\''}, {"lpar", '('},     {"rpar", ')'},   {"ast", '*'},    {"plus", '+'},
    {"comma", ','}, {"period", '.'},   {"sol", '/'},    {"colon", ':'},  {"semi", ';'},
    {"lt", '<'},    {"LT", '<'},       {"equals", '='}, {"gt", '>'},     {"GT", '>'},
    {"quest", '?'}, {"commat", '@'},   {"lsqb", '['},   {"lbrack", '['}, {"bsol", '\\'},
    {"rsqb", ']'},  {"rbrack", ']'},   {"lowbar", '_'}, {"verbar", '|'},
}};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

void AppendCodePoint(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Names the page reads without their ";" as well: in an attribute's value only when neither "="
// nor a letter or digit follows.
constexpr std::array<std::string_view, 8> kNamesWithoutSemicolon = {"quot", "QUOT", "amp", "AMP",
                                                                    "lt",   "LT",   "gt",  "GT"};

// Where a character reference is read: an attribute's value, or text (a drawing's style text).
enum class ReadIn { Attribute, Text };

char NamedCharacter(std::string_view name) {
    return std::find_if(kNamedCharacters.begin(), kNamedCharacters.end(),
                        [&](const auto& entry) { return entry.first == name; })
        ->second;
}

// A named reference at raw[at] ("&..."): appends what it stands for and returns the position of
// its last character; at itself when it stands for none but its "&".
std::size_t AppendNamed(std::string& out, std::string_view raw, std::size_t at, ReadIn where) {
    std::size_t j = at + 1;
    while (j < raw.size() && std::isalnum(static_cast<unsigned char>(raw[j])))
        ++j;
    const std::string_view name = raw.substr(at + 1, j - at - 1);
    const auto named = std::find_if(kNamedCharacters.begin(), kNamedCharacters.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (named != kNamedCharacters.end() && j < raw.size() && raw[j] == ';') {
        out += named->second;
        return j;
    }
    // The longest name the letters begin with is read ("&quot(" is a quote).
    for (const std::string_view known : kNamesWithoutSemicolon) {
        if (!name.starts_with(known)) continue;
        const std::size_t after = at + 1 + known.size();
        if (where == ReadIn::Attribute && after < raw.size() &&
            (raw[after] == '=' || std::isalnum(static_cast<unsigned char>(raw[after]))))
            break;
        out += NamedCharacter(known);
        return after - 1;
    }
    out += '&';
    return at;
}

// A value or text as the page reads it: its character references replaced.
std::string DecodedValue(std::string_view raw, ReadIn where) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::size_t amp = std::min(raw.find('&', i), raw.size());
        out.append(raw.substr(i, amp - i));
        i = amp;
        if (i == raw.size()) break;
        const std::size_t j = i + 1;
        if (j < raw.size() && raw[j] == '#') {
            const bool hex = j + 1 < raw.size() && (raw[j + 1] == 'x' || raw[j + 1] == 'X');
            std::size_t k = j + (hex ? 2 : 1);
            unsigned long code = 0;
            const std::size_t digits = k;
            while (k < raw.size() && (hex ? std::isxdigit(static_cast<unsigned char>(raw[k]))
                                          : std::isdigit(static_cast<unsigned char>(raw[k])))) {
                if (code <= 0x10FFFF)
                    code =
                        code * (hex ? 16 : 10) + static_cast<unsigned long>(HexDigitValue(raw[k]));
                ++k;
            }
            if (k == digits) {
                out += '&';
                continue;
            }
            AppendCodePoint(out, code);
            i = (k < raw.size() && raw[k] == ';') ? k : k - 1;
            continue;
        }
        i = AppendNamed(out, raw, i, where);
    }
    return out;
}

bool IsNewline(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

// The escape whose "\" stands before css[at]: appends what it stands for ("\2f ", "\/") and
// returns the position past it.
std::size_t AppendEscape(std::string& out, std::string_view css, std::size_t at) {
    std::size_t k = at;
    unsigned long code = 0;
    while (k < css.size() && k < at + 6 && std::isxdigit(static_cast<unsigned char>(css[k])))
        code = code * 16 + static_cast<unsigned long>(HexDigitValue(css[k++]));
    if (k == at) {
        out += css[at];
        return at + 1;
    }
    AppendCodePoint(out, code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : code);
    if (k + 1 < css.size() && css[k] == '\r' && css[k + 1] == '\n') return k + 2;
    return k < css.size() && IsSpace(css[k]) ? k + 1 : k;
}

// The quoted text that begins at css[at], as its parser reads it: escapes replaced, an escaped
// line end dropped. It ends at its quote, a line end (not taken) or the end of the text. Returns
// the position past it.
std::size_t ReadString(std::string& text, std::string_view css, std::size_t at) {
    text.clear();
    const char quote = css[at];
    std::size_t i = at + 1;
    while (i < css.size() && css[i] != quote && !IsNewline(css[i])) {
        if (css[i] != '\\') {
            text += css[i++];
        } else if (i + 1 == css.size()) {
            ++i;
        } else if (IsNewline(css[i + 1])) {
            i += (css[i + 1] == '\r' && i + 2 < css.size() && css[i + 2] == '\n') ? 3 : 2;
        } else {
            i = AppendEscape(text, css, i + 1);
        }
    }
    return i < css.size() && css[i] == quote ? i + 1 : i;
}

// The unquoted location of a "url(" that begins at css[at], escapes replaced, up to its ")".
// Returns the position past it.
std::size_t ReadUrl(std::string& text, std::string_view css, std::size_t at) {
    text.clear();
    std::size_t i = at;
    while (i < css.size() && css[i] != ')') {
        if (css[i] == '\\' && i + 1 < css.size() && !IsNewline(css[i + 1]))
            i = AppendEscape(text, css, i + 1);
        else
            text += css[i++];
    }
    return i < css.size() ? i + 1 : i;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Judges locations once a page: a board names the same picture many times.
class Judge {
  public:
    explicit Judge(LocationGate& gate) : gate_(gate) {}

    bool Location(std::string_view location) {
        const auto [kept, added] = known_.try_emplace(std::string(location), false);
        if (added) kept->second = gate_.Allows(location);
        return kept->second;
    }

    // Every location of style text, read as its parser reads it: each quoted text (which
    // "@import", "image-set()" and a quoted "url(" take as locations) and each unquoted
    // "url(...)", their escapes replaced; a comment names none, and an escaped quote ("\"")
    // begins no quoted text.
    bool Style(std::string_view css) {
        std::string name;  // the name just read, lower case, up to four characters
        std::string text;
        std::size_t i = 0;
        while (i < css.size()) {
            const char c = css[i];
            if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
                i = std::min(css.find("*/", i + 2), css.size() - 2) + 2;
                name.clear();
            } else if (c == '"' || c == '\'') {
                i = ReadString(text, css, i);
                if (!Location(text)) return false;
                name.clear();
            } else if (c == '\\' && i + 1 < css.size() && !IsNewline(css[i + 1])) {
                std::string character;
                i = AppendEscape(character, css, i + 1);
                if (name.size() < 4) name += LowerText(character);
            } else if (c == '(' && name == "url") {
                ++i;
                while (i < css.size() && IsSpace(css[i]))
                    ++i;
                if (i < css.size() && css[i] != '"' && css[i] != '\'') {
                    i = ReadUrl(text, css, i);
                    if (!Location(text)) return false;
                }
                name.clear();
            } else {
                if (!IsNameCharacter(c))
                    name.clear();
                else if (name.size() < 4)
                    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                ++i;
            }
        }
        return true;
    }

    // Whether the attribute of the tag may keep its value, read as the page reads it.
    bool Attribute(std::string_view tag, std::string_view name, std::string_view raw) {
        if (raw.empty()) return true;
        // A document of its own, or a base that other locations are taken from.
        if (name == "srcdoc" || name == "xml:base" || (tag == "base" && name == "href"))
            return false;
        const bool anchor = (tag == "a" || tag == "area") && name == "href";
        const bool loaded = !anchor && (name != "content" || tag == "meta") &&
                            std::find(kLoadedAttributes.begin(), kLoadedAttributes.end(), name) !=
                                kLoadedAttributes.end();
        // Style text needs a "(", written or as a reference or an escape.
        if (!loaded && name != "style" && std::none_of(raw.begin(), raw.end(), [](char c) {
                return c == '(' || c == '&' || c == '\\';
            }))
            return true;
        const std::string value = DecodedValue(raw, ReadIn::Attribute);
        if (name == "style") return Style(value);
        if (loaded && !Locations(name, value)) return false;
        // Any attribute may be style text ("fill", "filter" of a drawing), its "url(" escaped too.
        return value.find('(') == std::string::npos ||
               (value.find('\\') == std::string::npos &&
                LowerText(value).find("url(") == std::string::npos) ||
               Style(value);
    }

    // The locations judged so far.
    std::vector<std::string> Judged() const {
        std::vector<std::string> locations;
        locations.reserve(known_.size());
        for (const auto& entry : known_)
            locations.push_back(entry.first);
        return locations;
    }

  private:
    bool Locations(std::string_view name, const std::string& value) {
        if (name == "srcset" || name == "imagesrcset" || name == "archive") {
            // Candidates "location width, location width", or locations apart.
            std::size_t at = 0;
            while (at < value.size()) {
                while (at < value.size() && (IsSpace(value[at]) || value[at] == ','))
                    ++at;
                std::size_t end = at;
                while (end < value.size() && !IsSpace(value[end]) && value[end] != ',')
                    ++end;
                if (end > at && !Location(std::string_view(value).substr(at, end - at)))
                    return false;
                at = std::min(value.find(',', end), value.size());
            }
            return true;
        }
        if (name == "content") {
            // A refresh: "5; url=location", the location quoted or not.
            const std::size_t cut = value.find_first_of(";,");
            if (cut == std::string::npos) return true;
            std::string_view rest = std::string_view(value).substr(cut + 1);
            while (!rest.empty() && IsSpace(rest.front()))
                rest.remove_prefix(1);
            if (rest.size() >= 3 && SameNoCase(rest.substr(0, 3), "url")) {
                std::string_view after = rest.substr(3);
                while (!after.empty() && IsSpace(after.front()))
                    after.remove_prefix(1);
                if (!after.empty() && after.front() == '=') {
                    after.remove_prefix(1);
                    rest = after;
                }
            }
            while (!rest.empty() &&
                   (IsSpace(rest.front()) || rest.front() == '"' || rest.front() == '\''))
                rest.remove_prefix(1);
            while (!rest.empty() &&
                   (IsSpace(rest.back()) || rest.back() == '"' || rest.back() == '\''))
                rest.remove_suffix(1);
            return Location(rest);
        }
        return Location(value);
    }

    LocationGate& gate_;
    std::unordered_map<std::string, bool> known_;
};

struct Attribute {
    std::size_t nameStart, nameEnd, valueStart, valueEnd;
    bool refused;
};

// A tag from its "<" as the page reads it: its name, attributes and end (just past its ">");
// end 0 when the page ends inside it.
struct Tag {
    std::size_t nameEnd = 0;
    std::vector<Attribute> attributes;
    std::size_t end = 0;
};

// Reads into tag, whose room is kept from tag to tag.
void ReadTag(std::string_view page, std::size_t nameStart, Tag& tag) {
    tag.attributes.clear();
    tag.end = 0;
    std::size_t j = nameStart;
    while (j < page.size() && !IsSpace(page[j]) && page[j] != '/' && page[j] != '>')
        ++j;
    tag.nameEnd = j;
    for (;;) {
        while (j < page.size() && (IsSpace(page[j]) || page[j] == '/'))
            ++j;
        if (j >= page.size()) return;
        if (page[j] == '>') {
            tag.end = j + 1;
            return;
        }
        Attribute attribute{j, 0, 0, 0, false};
        ++j;  // the first character, even "=", belongs to the name
        while (j < page.size() && !IsSpace(page[j]) && page[j] != '/' && page[j] != '>' &&
               page[j] != '=')
            ++j;
        attribute.nameEnd = j;
        while (j < page.size() && IsSpace(page[j]))
            ++j;
        attribute.valueStart = attribute.valueEnd = j;
        if (j < page.size() && page[j] == '=') {
            ++j;
            while (j < page.size() && IsSpace(page[j]))
                ++j;
            if (j < page.size() && (page[j] == '"' || page[j] == '\'')) {
                const std::size_t close = page.find(page[j], j + 1);
                if (close == std::string_view::npos) return;
                attribute.valueStart = j + 1;
                attribute.valueEnd = close;
                j = close + 1;
            } else {
                attribute.valueStart = j;
                while (j < page.size() && !IsSpace(page[j]) && page[j] != '>')
                    ++j;
                attribute.valueEnd = j;
            }
        }
        tag.attributes.push_back(attribute);
    }
}

// Appends the tag, its refused values emptied and each "<" in it written as a reference, so that
// the only "<" of the page written begin the tags read here.
void AppendTag(std::string& out, std::string_view page, std::size_t at, const Tag& tag) {
    out += '<';
    std::size_t from = at + 1;
    auto copy = [&](std::size_t to) {
        while (from < to) {
            const std::size_t lt = std::min(page.find('<', from), to);
            out.append(page.substr(from, lt - from));
            if (lt < to) out += "&lt;";
            from = lt + 1;
        }
    };
    for (const Attribute& attribute : tag.attributes) {
        if (!attribute.refused) continue;
        copy(attribute.valueStart);
        from = attribute.valueEnd;
    }
    copy(tag.end);
}

// The name in lower case, in room kept from name to name.
void AssignLower(std::string& out, std::string_view name) {
    out.assign(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// The page as written, read tag by tag; refused tells whether a value or a style element was
// emptied for what it names (an end tag's attributes, emptied whatever they are, aside).
std::string Scanned(std::string_view page, Judge& judge, bool& refused) {
    std::string out;
    out.reserve(page.size());
    std::size_t styleStart = std::string::npos;  // in out, of the open style element's text
    auto closeStyle = [&] {
        if (styleStart == std::string::npos) return;
        const std::string_view css = std::string_view(out).substr(styleStart);
        // As text of the page, and as text of a drawing, whose references are read.
        if (!judge.Style(css) || !judge.Style(DecodedValue(css, ReadIn::Text))) {
            out.resize(styleStart);
            refused = true;
        }
        styleStart = std::string::npos;
    };
    Tag tag;
    std::string name, attribute;
    std::size_t i = 0;
    while (i < page.size()) {
        const std::size_t lt = page.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(page.substr(i));
            break;
        }
        out.append(page.substr(i, lt - i));
        i = lt;
        const bool endTag = i + 2 < page.size() && page[i + 1] == '/' && IsLetter(page[i + 2]);
        if (endTag || (i + 1 < page.size() && IsLetter(page[i + 1]))) {
            const std::size_t nameStart = i + (endTag ? 2 : 1);
            ReadTag(page, nameStart, tag);
            if (tag.end == 0) break;  // cut short: what follows the page would finish it
            AssignLower(name, page.substr(nameStart, tag.nameEnd - nameStart));
            if (endTag && name == "style") closeStyle();
            for (Attribute& at : tag.attributes) {
                AssignLower(attribute, page.substr(at.nameStart, at.nameEnd - at.nameStart));
                at.refused = endTag || !judge.Attribute(
                                           name, attribute,
                                           page.substr(at.valueStart, at.valueEnd - at.valueStart));
                refused = refused || (at.refused && !endTag);
            }
            AppendTag(out, page, i, tag);
            if (!endTag && name == "style" && styleStart == std::string::npos)
                styleStart = out.size();
            i = tag.end;
        } else if (page.substr(i, 4) == "<!--") {
            // Left out: where the viewer ends a comment is no matter then.
            const std::size_t end = page.find("-->", i + 4);
            i = end == std::string_view::npos ? page.size() : end + 3;
        } else if (i + 1 < page.size() && (page[i + 1] == '!' || page[i + 1] == '?')) {
            const std::size_t end = page.find('>', i);
            i = end == std::string_view::npos ? page.size() : end + 1;
        } else {
            out += "&lt;";
            ++i;
        }
    }
    closeStyle();
    return out;
}

}  // namespace

std::string WithLocationsInside(const std::string& text) {
    LocationGate gate;
    return WithLocationsInside(text, gate);
}

std::string WithLocationsInside(const std::string& text, LocationGate& gate) {
    // Most pages name nothing that a tag could load, and are written as they are.
    if (text.find('<') == std::string::npos) return text;
    GatedPage& kept = St().LastGatedPage;
    Judge judge(gate);
    if (text == kept.Text &&
        std::all_of(kept.Locations.begin(), kept.Locations.end(),
                    [&](const std::string& location) { return judge.Location(location); }))
        return kept.Written;
    bool refused = false;
    std::string written = Scanned(text, judge, refused);
    if (!refused && text.size() <= kMaxGatedPageBytes) kept = {text, written, judge.Judged()};
    return written;
}

}  // namespace dv
