#include "engine/pages/page_references.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model/case_fold.h"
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

// An attribute value as the page reads it: its character references replaced.
std::string DecodedValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        std::size_t j = i + 1;
        if (j < raw.size() && raw[j] == '#') {
            const bool hex = j + 1 < raw.size() && (raw[j + 1] == 'x' || raw[j + 1] == 'X');
            std::size_t k = j + (hex ? 2 : 1);
            unsigned long code = 0;
            const std::size_t digits = k;
            while (k < raw.size() && (hex ? std::isxdigit(static_cast<unsigned char>(raw[k]))
                                          : std::isdigit(static_cast<unsigned char>(raw[k])))) {
                if (code <= 0x10FFFF)
                    code = code * (hex ? 16 : 10) +
                           static_cast<unsigned long>(
                               std::isdigit(static_cast<unsigned char>(raw[k]))
                                   ? raw[k] - '0'
                                   : std::tolower(static_cast<unsigned char>(raw[k])) - 'a' + 10);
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
        while (j < raw.size() && std::isalnum(static_cast<unsigned char>(raw[j])))
            ++j;
        const std::string_view name = raw.substr(i + 1, j - i - 1);
        const auto named = std::find_if(kNamedCharacters.begin(), kNamedCharacters.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        if (named != kNamedCharacters.end() && j < raw.size() && raw[j] == ';') {
            out += named->second;
            i = j;
        } else {
            out += '&';
        }
    }
    return out;
}

// Style text as its parser reads it: its escapes ("\2f", "\/") replaced.
std::string UnescapedStyle(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css[i] != '\\' || i + 1 == css.size()) {
            out += css[i];
            continue;
        }
        std::size_t k = i + 1;
        unsigned long code = 0;
        while (k < css.size() && k < i + 7 && std::isxdigit(static_cast<unsigned char>(css[k]))) {
            code =
                code * 16 + static_cast<unsigned long>(
                                std::isdigit(static_cast<unsigned char>(css[k]))
                                    ? css[k] - '0'
                                    : std::tolower(static_cast<unsigned char>(css[k])) - 'a' + 10);
            ++k;
        }
        if (k == i + 1) {
            if (css[k] != '\n') out += css[k];
            i = k;
            continue;
        }
        AppendCodePoint(out, code);
        i = (k < css.size() && IsSpace(css[k])) ? k : k - 1;
    }
    return out;
}

// Judges locations once a page: a board names the same picture many times.
class Judge {
  public:
    bool Location(std::string_view location) {
        const std::string key(location);
        const auto kept = known_.find(key);
        if (kept != known_.end()) return kept->second;
        const bool allowed = PictureLocationAllowed(key);
        known_.emplace(key, allowed);
        return allowed;
    }

    // Every location of style text (each "url(...)") and every quoted text in it, which
    // "@import" and "image-set()" take as locations.
    bool Style(std::string_view text) {
        const std::string css = UnescapedStyle(text);
        const std::string lower = LowerText(css);
        for (std::size_t at = lower.find("url("); at != std::string::npos;
             at = lower.find("url(", at + 4)) {
            std::size_t start = at + 4;
            while (start < css.size() && IsSpace(css[start]))
                ++start;
            std::size_t end = css.size();
            if (start < css.size() && (css[start] == '"' || css[start] == '\'')) {
                end = std::min(css.find(css[start], start + 1), css.size());
                ++start;
            } else {
                end = std::min(css.find(')', start), css.size());
            }
            if (!Location(css.substr(start, end - start))) return false;
        }
        for (std::size_t at = css.find_first_of("\"'"); at != std::string::npos;) {
            const std::size_t end = std::min(css.find(css[at], at + 1), css.size());
            if (!Location(css.substr(at + 1, end - at - 1))) return false;
            at = end + 1 < css.size() ? css.find_first_of("\"'", end + 1) : std::string::npos;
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
        if (!loaded && name != "style" && raw.find_first_of("(&\\") == std::string_view::npos)
            return true;
        const std::string value = DecodedValue(raw);
        if (name == "style") return Style(value);
        if (loaded && !Locations(name, value)) return false;
        // Any attribute may be style text ("fill", "filter" of a drawing).
        return LowerText(value).find("url(") == std::string::npos || Style(value);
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

    std::unordered_map<std::string, bool> known_;
};

struct Attribute {
    std::size_t nameStart, nameEnd, valueStart, valueEnd;
};

// A tag from its "<" as the page reads it: its name, attributes and end (just past its ">");
// end 0 when the page ends inside it.
struct Tag {
    std::size_t nameEnd = 0;
    std::vector<Attribute> attributes;
    std::size_t end = 0;
};

Tag ReadTag(std::string_view page, std::size_t nameStart) {
    Tag tag;
    std::size_t j = nameStart;
    while (j < page.size() && !IsSpace(page[j]) && page[j] != '/' && page[j] != '>')
        ++j;
    tag.nameEnd = j;
    for (;;) {
        while (j < page.size() && (IsSpace(page[j]) || page[j] == '/'))
            ++j;
        if (j >= page.size()) return tag;
        if (page[j] == '>') {
            tag.end = j + 1;
            return tag;
        }
        Attribute attribute{j, 0, 0, 0};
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
                if (close == std::string_view::npos) return tag;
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
void AppendTag(std::string& out, std::string_view page, std::size_t at, const Tag& tag,
               const std::vector<bool>& refused) {
    std::size_t from = at;
    auto copy = [&](std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            if (page[k] == '<' && k != at)
                out += "&lt;";
            else
                out += page[k];
        }
    };
    for (std::size_t a = 0; a < tag.attributes.size(); ++a) {
        if (!refused[a]) continue;
        copy(tag.attributes[a].valueStart);
        from = tag.attributes[a].valueEnd;
    }
    copy(tag.end);
}

}  // namespace

std::string WithLocationsInside(const std::string& text) {
    const std::string_view page = text;
    // Most pages name nothing that a tag could load, and are written as they are.
    if (page.find('<') == std::string_view::npos) return text;
    Judge judge;
    std::string out;
    out.reserve(page.size());
    std::size_t styleStart = std::string::npos;  // in out, of the open style element's text
    auto closeStyle = [&] {
        if (styleStart == std::string::npos) return;
        const std::string_view css = std::string_view(out).substr(styleStart);
        // As text of the page, and as text of a drawing, whose references are read.
        if (!judge.Style(css) || !judge.Style(DecodedValue(css))) out.resize(styleStart);
        styleStart = std::string::npos;
    };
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
            const Tag tag = ReadTag(page, i + (endTag ? 2 : 1));
            if (tag.end == 0) break;  // cut short: what follows the page would finish it
            const std::string name = LowerText(
                std::string(page.substr(i + (endTag ? 2 : 1), tag.nameEnd - i - (endTag ? 2 : 1))));
            std::vector<bool> refused(tag.attributes.size(), false);
            if (endTag) {
                if (name == "style") closeStyle();
                refused.assign(tag.attributes.size(), true);
            } else {
                for (std::size_t a = 0; a < tag.attributes.size(); ++a) {
                    const Attribute& at = tag.attributes[a];
                    const std::string attribute = LowerText(
                        std::string(page.substr(at.nameStart, at.nameEnd - at.nameStart)));
                    refused[a] = !judge.Attribute(
                        name, attribute, page.substr(at.valueStart, at.valueEnd - at.valueStart));
                }
            }
            AppendTag(out, page, i, tag, refused);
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

}  // namespace dv
