// The designer's card file as a document: its blocks, found from what the read of it tells, and
// the cards and templates on the designer's form matched to what was read.
#include "data/card_document.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "data/card_file_items.h"
#include "engine/model/case_fold.h"
#include "engine/model/files.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"

namespace dv {
namespace {

using Kind = DocumentBlock::Kind;
using Target = ReadTrace::Target;

// The key of one segment of the file: blocks are runs of segments of one key.
struct Key {
    Kind kind = Kind::Lines;
    int owner = -1;
    friend bool operator==(const Key&, const Key&) = default;
};

bool OwnsCard(Kind kind) {
    return kind == Kind::Card || kind == Kind::Template || kind == Kind::CostCard;
}

// A line of nothing but blanks.
bool BlankLine(const std::vector<FileItem>& items, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i)
        if (!items[i].text.empty()) return false;
    return true;
}

Kind KindOfDirective(const std::string& word) {
    if (word == "#TOKENS") return Kind::Tokens;
    if (word == "#GAMEFILE") return Kind::GameFile;
    if (word == "#LASTMODIFIED") return Kind::LastModified;
    return Kind::Lines;
}

std::string LineEndOf(std::string_view bytes) {
    const auto at = bytes.find('\n');
    if (at == std::string_view::npos) return "\r\n";
    return at > 0 && bytes[at - 1] == '\r' ? "\r\n" : "\n";
}

// The segments of the file, each a stretch of bytes with the key of the lines it belongs to:
// lines are split where a directive starts after the first item of the line, a line that
// continues a directive of a line above belongs to it, and a comment line of stars just above a
// card, and the blank lines just below it, go with the card.
struct Segment {
    std::size_t begin;
    std::size_t end;
    Key key;
    bool strayLine = false;  // a whole line of no directive
    bool blank = false;      // a whole line of blanks
};

std::vector<Segment> Segments(const std::string& bytes, const std::vector<FileItem>& items,
                              const std::vector<ReadTrace::Unit>& units,
                              const std::vector<Key>& unitKeys) {
    // The unit each item belongs to, -1 for a stray item; and whether it starts it.
    std::vector<int> unitOf(items.size(), -1);
    std::vector<char> starts(items.size(), 0);
    std::size_t u = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        while (u < units.size() && units[u].end <= items[i].begin)
            ++u;
        if (u < units.size() && items[i].begin >= units[u].begin) {
            unitOf[i] = static_cast<int>(u);
            starts[i] = items[i].begin == units[u].begin;
        }
    }
    std::vector<Segment> segments;
    // A byte order mark is a line of its own: an edit of the first card keeps it.
    std::size_t lineStart = 0;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        segments.push_back({0, 3, {}, true, true});
        lineStart = 3;
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].endsLine && i + 1 < items.size()) continue;
        // Items first..i make one line, from lineStart to the end of item i.
        bool anyUnit = false;
        for (std::size_t k = first; k <= i; ++k)
            anyUnit = anyUnit || unitOf[k] >= 0;
        if (!anyUnit) {
            segments.push_back({lineStart, items[i].end, {}, true, BlankLine(items, first, i)});
        } else {
            std::size_t begin = lineStart;
            Key key =
                unitOf[first] >= 0 ? unitKeys[static_cast<std::size_t>(unitOf[first])] : Key{};
            for (std::size_t k = first + 1; k <= i; ++k) {
                if (!starts[k]) continue;
                segments.push_back({begin, items[k].begin, key});
                begin = items[k].begin;
                key = unitKeys[static_cast<std::size_t>(unitOf[k])];
            }
            segments.push_back({begin, items[i].end, key});
        }
        lineStart = items[i].end;
        first = i + 1;
    }
    // Blanks after the last item end the last line.
    if (lineStart < bytes.size()) {
        if (segments.empty())
            segments.push_back({lineStart, bytes.size(), {}, true, true});
        else
            segments.back().end = bytes.size();
    }
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (!segments[s].strayLine) continue;
        const std::size_t text = bytes.find_first_not_of(" \t", segments[s].begin);
        const bool starLine = !segments[s].blank && text < segments[s].end && bytes[text] == '*';
        if (starLine && s + 1 < segments.size() && !segments[s + 1].strayLine &&
            OwnsCard(segments[s + 1].key.kind))
            segments[s].key = segments[s + 1].key;
        if (segments[s].blank && s > 0 && OwnsCard(segments[s - 1].key.kind) &&
            (!segments[s - 1].strayLine || segments[s - 1].blank))
            segments[s].key = segments[s - 1].key;
    }
    return segments;
}

// The value of the last line of that directive among the file's own lines, as the reader keeps the
// last.
std::optional<std::string> LastValue(const CardDocument& document, Kind kind,
                                     const std::string& word) {
    std::optional<std::string> found;
    for (const DocumentBlock& block : document.blocks)
        if (block.kind == kind)
            for (std::string_view rest = block.text; !rest.empty();) {
                const std::optional<FileItem> value = ItemAfter(rest, word);
                if (!value) break;
                found = value->text;
                rest = rest.substr(value->end);
            }
    return found;
}

}  // namespace

std::filesystem::path CardDocument::Folder() const {
    return path.empty() ? std::filesystem::path() : std::filesystem::path(path).parent_path();
}

std::filesystem::path CardDocument::WriteFolder() const {
    return path.empty() ? St().CurrentFolder : Folder();
}

std::optional<Card> CardDocument::CostCard() const {
    return costCard ? costCard : addedCostCard;
}

std::optional<int32_t> CardDocument::Tokens() const {
    if (const std::optional<std::string> tokens = LastValue(*this, Kind::Tokens, "#TOKENS"))
        return static_cast<int32_t>(ReadNumber(*tokens));
    return addedTokens;
}

std::optional<std::string> CardDocument::GameFile() const {
    const std::optional<std::string> own = LastValue(*this, Kind::GameFile, "#GAMEFILE");
    return own ? own : addedGameFile;
}

std::filesystem::path CardDocument::PictureFolderOf(const Card& card) const {
    // Add Cards from File puts its entries last, and a save makes them the file's own.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->origin != CardOrigin::Added) break;
        if (!entry->isTemplate && entry->asRead->card.GID == card.GID &&
            entry->asRead->card.UniqueName == card.UniqueName)
            return entry->folder;
    }
    return Folder();
}

CardDocument DocumentOf(const std::string& path, const ReadTrace& trace, const List<Card>& cards,
                        const List<CardTemplate>& templates) {
    CardDocument document;
    document.path = path;
    document.lineEnd = LineEndOf(trace.bytes);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::map<std::pair<Target, int>, int> entryOf;
    auto entryFor = [&](Target target, int slot) {
        const auto known = entryOf.find({target, slot});
        if (known != entryOf.end()) return known->second;
        DocumentEntry entry{CardOrigin::ThisFile, target == Target::Template, slot, path, folder};
        CardTemplate read;
        if (target == Target::Template && templates.Has(slot)) read = templates[slot];
        if (target == Target::ListCard && cards.Has(slot)) read.card = cards[slot];
        entry.asRead = std::make_shared<const CardTemplate>(std::move(read));
        // A line that gave no card the designer shows (a set that could not be read) stays as
        // it is.
        if (entry.asRead->card.Name.empty()) {
            entryOf[{target, slot}] = -1;
            return -1;
        }
        document.entries.push_back(std::move(entry));
        const int index = static_cast<int>(document.entries.size()) - 1;
        entryOf[{target, slot}] = index;
        return index;
    };

    std::vector<FileItem> items;
    try {
        items = FileItems(trace.bytes);
    } catch (const std::exception&) {
        // The reader read the same bytes whole: this does not happen, and the file stays as read.
        document.blocks.push_back({Kind::Lines, -1, trace.bytes});
        return document;
    }
    std::vector<Key> keys;
    keys.reserve(trace.units.size());
    std::size_t item = 0;
    for (const ReadTrace::Unit& unit : trace.units) {
        while (item < items.size() && items[item].begin < unit.begin)
            ++item;
        switch (unit.target) {
            case Target::ListCard: {
                const std::size_t known = document.entries.size();
                const int entry = entryFor(Target::ListCard, unit.slot);
                // A card written anew keeps its line's zone word.
                if (document.entries.size() > known && item + 1 < items.size() &&
                    items[item].text == "#CARD" && !items[item + 1].text.empty())
                    document.entries.back().zone = items[item + 1].text;
                keys.push_back({entry < 0 ? Kind::Lines : Kind::Card, entry});
                break;
            }
            case Target::Template: {
                const int entry = entryFor(Target::Template, unit.slot);
                keys.push_back({entry < 0 ? Kind::Lines : Kind::Template, entry});
                break;
            }
            case Target::CostCard:
                keys.push_back({Kind::CostCard, -1});
                break;
            default:
                keys.push_back(
                    {item < items.size() ? KindOfDirective(items[item].text) : Kind::Lines, -1});
        }
    }
    for (const Segment& segment : Segments(trace.bytes, items, trace.units, keys)) {
        const std::string_view text =
            std::string_view(trace.bytes).substr(segment.begin, segment.end - segment.begin);
        if (!document.blocks.empty() && document.blocks.back().kind == segment.key.kind &&
            document.blocks.back().owner == segment.key.owner) {
            document.blocks.back().text += text;
        } else {
            document.blocks.push_back({segment.key.kind, segment.key.owner, std::string(text)});
        }
    }
    document.costCard = trace.costCard;

    for (const auto& [slot, file] : trace.includedCards)
        if (cards.Has(slot) && !cards[slot].Name.empty()) {
            DocumentEntry entry{CardOrigin::Included, false, slot, file, folder};
            entry.asRead = HeldCard(cards[slot]);
            document.entries.push_back(std::move(entry));
        }
    for (const auto& [slot, file] : trace.includedTemplates)
        if (templates.Has(slot) && !templates[slot].card.Name.empty())
            document.entries.push_back({CardOrigin::Included, true, slot, file, folder,
                                        std::make_shared<const CardTemplate>(templates[slot])});
    return document;
}

void AddToDocument(CardDocument& document, const CardDocument& added, const List<Card>& cards,
                   int firstCard, const List<CardTemplate>& templates,
                   const std::vector<std::pair<int, int>>& templateSlots) {
    const std::filesystem::path folder = added.Folder();
    // The added file's entries were made from this read's slots, before any sort.
    for (const DocumentEntry& from : added.entries) {
        if (from.isTemplate) {
            for (const auto& [addedSlot, slot] : templateSlots)
                if (addedSlot == from.slot && templates.Has(slot))
                    document.entries.push_back(
                        {CardOrigin::Added, true, slot, added.path, folder,
                         std::make_shared<const CardTemplate>(templates[slot])});
            continue;
        }
        if (from.slot < firstCard || !cards.Has(from.slot)) continue;
        DocumentEntry entry = from;
        entry.origin = CardOrigin::Added;
        entry.file = added.path;
        entry.folder = folder;
        document.entries.push_back(std::move(entry));
    }
    if (!document.CostCard())
        if (std::optional<Card> cost = added.CostCard()) document.addedCostCard = std::move(cost);
    if (!document.Tokens())
        if (std::optional<int32_t> tokens = added.Tokens()) document.addedTokens = tokens;
    const std::optional<std::string> gameFile = document.GameFile();
    if (!gameFile || gameFile->empty())
        if (std::optional<std::string> theirs = added.GameFile(); theirs && !theirs->empty())
            document.addedGameFile = std::move(theirs);
}

std::vector<int> MatchCards(const CardDocument& document, const List<Card>& cards) {
    std::vector<int> match(static_cast<std::size_t>(cards.size()) + 1, -1);
    // The entries of each identifier, the last first: each is taken once, in the list's order.
    std::unordered_map<int32_t, std::vector<int>> byGid;
    for (int e = static_cast<int>(document.entries.size()) - 1; e >= 0; --e) {
        const DocumentEntry& entry = document.entries[static_cast<std::size_t>(e)];
        if (!entry.isTemplate) byGid[entry.asRead->card.GID].push_back(e);
    }
    if (byGid.empty()) return match;
    std::vector<char> taken(document.entries.size(), 0);
    auto take = [&](int slot, const std::vector<int>& candidates, bool sameName) {
        for (auto e = candidates.rbegin(); e != candidates.rend(); ++e) {
            const auto at = static_cast<std::size_t>(*e);
            if (taken[at] || (sameName && document.entries[at].asRead->card.UniqueName !=
                                              cards[slot].UniqueName))
                continue;
            taken[at] = 1;
            match[static_cast<std::size_t>(slot)] = *e;
            return;
        }
    };
    for (int slot = 1; slot <= cards.size(); ++slot) {
        const Card& card = cards[slot];
        if (card.Name.empty()) continue;
        if (const auto found = byGid.find(card.GID); found != byGid.end())
            take(slot, found->second, true);
    }
    // A card whose unique name was edited is still the card of its identifier, when only one card
    // and one entry left have it.
    std::unordered_map<int32_t, std::vector<int>> unmatched;
    for (int slot = 1; slot <= cards.size(); ++slot)
        if (!cards[slot].Name.empty() && match[static_cast<std::size_t>(slot)] < 0)
            unmatched[cards[slot].GID].push_back(slot);
    for (const auto& [gid, slots] : unmatched) {
        const auto entries = byGid.find(gid);
        if (slots.size() != 1 || entries == byGid.end()) continue;
        const auto left = std::count_if(entries->second.begin(), entries->second.end(),
                                        [&](int e) { return !taken[static_cast<std::size_t>(e)]; });
        if (left == 1) take(slots.front(), entries->second, false);
    }
    return match;
}

std::vector<std::string> PictureNamesOf(const Card& card) {
    std::vector<std::string> names;
    for (const std::string* name :
         {&card.Picture, &card.Thumbnail, &card.ArtSource, &card.BackSource, &card.MiniSource})
        if (!name->empty() && std::find(names.begin(), names.end(), *name) == names.end())
            names.push_back(*name);
    return names;
}

}  // namespace dv
