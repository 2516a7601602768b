// The designer's card file as a document: its blocks, found from what the read of it tells, and
// the cards and templates on the designer's form matched to what was read.
#include "data/card_document.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "data/card_file_items.h"
#include "data/card_file_writer_parts.h"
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
// lines are split where a directive starts after the first item of the line, and a line that
// continues a directive of a line above belongs to it.
struct Segment {
    std::size_t begin;
    std::size_t end;
    Key key;
    bool strayLine = false;  // a whole line of no directive
    bool blank = false;      // a whole line of blanks
};

// Which unit each item belongs to (-1 for an item no directive took), and whether it starts it.
struct ItemUnits {
    std::vector<int> unitOf;
    std::vector<char> starts;
};

ItemUnits UnitsOfItems(const std::vector<FileItem>& items,
                       const std::vector<ReadTrace::Unit>& units) {
    ItemUnits out{std::vector<int>(items.size(), -1), std::vector<char>(items.size(), 0)};
    std::size_t u = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        while (u < units.size() && units[u].end <= items[i].begin)
            ++u;
        if (u < units.size() && items[i].begin >= units[u].begin) {
            out.unitOf[i] = static_cast<int>(u);
            out.starts[i] = items[i].begin == units[u].begin;
        }
    }
    return out;
}

class Segmenter {
  public:
    Segmenter(const std::string& bytes, const std::vector<FileItem>& items,
              const std::vector<ReadTrace::Unit>& units, const std::vector<Key>& keys)
        : bytes_(bytes), items_(items), keys_(keys), of_(UnitsOfItems(items, units)) {}

    // Items of a card's lines that no directive took: an edit's lines leave them out.
    std::map<int, std::vector<std::string>> strayItems;

    std::vector<Segment> Split() {
        // A byte order mark is a segment of its own: it stays where it was.
        std::size_t lineStart = 0;
        if (bytes_.starts_with("\xEF\xBB\xBF")) {
            segments_.push_back({0, 3, {}, false, false});
            lineStart = 3;
        }
        std::size_t first = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i].endsLine && i + 1 < items_.size()) continue;
            Line(lineStart, first, i);
            lineStart = items_[i].end;
            first = i + 1;
        }
        // Blanks after the last item end the last line.
        if (lineStart < bytes_.size()) {
            if (segments_.empty())
                segments_.push_back({lineStart, bytes_.size(), {}, true, true});
            else
                segments_.back().end = bytes_.size();
        }
        return std::move(segments_);
    }

  private:
    // Items first..last make one line, from lineStart to the end of item last.
    void Line(std::size_t lineStart, std::size_t first, std::size_t last) {
        bool anyUnit = false;
        for (std::size_t k = first; k <= last; ++k)
            anyUnit = anyUnit || of_.unitOf[k] >= 0;
        if (!anyUnit) {
            segments_.push_back(
                {lineStart, items_[last].end, {}, true, BlankLine(items_, first, last)});
            return;
        }
        std::size_t begin = lineStart;
        Key key = KeyOfItem(first);
        for (std::size_t k = first; k <= last; ++k) {
            if (k > first && of_.starts[k]) {
                segments_.push_back({begin, items_[k].begin, key});
                begin = items_[k].begin;
                key = KeyOfItem(k);
            } else if (of_.unitOf[k] < 0 && key.owner >= 0 && !items_[k].text.empty()) {
                strayItems[key.owner].push_back(items_[k].text);
            }
        }
        segments_.push_back({begin, items_[last].end, key});
    }

    Key KeyOfItem(std::size_t k) const {
        return of_.unitOf[k] >= 0 ? keys_[static_cast<std::size_t>(of_.unitOf[k])] : Key{};
    }

    const std::string& bytes_;
    const std::vector<FileItem>& items_;
    const std::vector<Key>& keys_;
    ItemUnits of_;
    std::vector<Segment> segments_;
};

// The line without its line end and the blanks before it.
std::string_view Trimmed(std::string_view line) {
    const std::size_t end = line.find_last_not_of(" \t\r\n");
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// The writer's own star line naming a card goes with the card below it; any other comment is
// the author's and stays where it is. The blank lines just below a card go with it.
std::set<int> AttachDecoration(const std::string& bytes, std::vector<Segment>& segments,
                               const std::vector<DocumentEntry>& entries) {
    std::set<int> bannered;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (!segments[s].strayLine) continue;
        const std::string_view line =
            std::string_view(bytes).substr(segments[s].begin, segments[s].end - segments[s].begin);
        const Key next =
            s + 1 < segments.size() && !segments[s + 1].strayLine ? segments[s + 1].key : Key{};
        if (!segments[s].blank && next.owner >= 0 && OwnsCard(next.kind) &&
            Trimmed(line) ==
                Trimmed(
                    CardBanner(entries[static_cast<std::size_t>(next.owner)].asRead->card.Name))) {
            segments[s].key = next;
            bannered.insert(next.owner);
        }
        if (segments[s].blank && s > 0 && OwnsCard(segments[s - 1].key.kind) &&
            (!segments[s - 1].strayLine || segments[s - 1].blank))
            segments[s].key = segments[s - 1].key;
    }
    return bannered;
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
        if (!entry->isTemplate && entry->Now().card.GID == card.GID &&
            entry->Now().card.UniqueName == card.UniqueName)
            return entry->folder;
    }
    return Folder();
}

namespace {

// The entries of the file's own cards and templates, one for each slot its lines placed.
class EntryMaker {
  public:
    EntryMaker(CardDocument& document, const List<Card>& cards, const List<CardTemplate>& templates)
        : document_(document), cards_(cards), templates_(templates) {}

    // The entry of that target and slot; -1 for a line that gave no card the designer shows (a
    // set that could not be read): it stays as it is.
    int For(Target target, int slot) {
        const auto known = entryOf_.find({target, slot});
        if (known != entryOf_.end()) return known->second;
        DocumentEntry entry{CardOrigin::ThisFile, target == Target::Template, slot, document_.path,
                            document_.Folder()};
        CardTemplate read;
        if (target == Target::Template && templates_.Has(slot)) read = templates_[slot];
        if (target == Target::ListCard && cards_.Has(slot)) read.card = cards_[slot];
        entry.asRead = std::make_shared<const CardTemplate>(std::move(read));
        int index = -1;
        if (!entry.asRead->card.Name.empty()) {
            document_.entries.push_back(std::move(entry));
            index = static_cast<int>(document_.entries.size()) - 1;
        }
        entryOf_[{target, slot}] = index;
        return index;
    }
    int Known(Target target, int slot) const {
        const auto known = entryOf_.find({target, slot});
        return known == entryOf_.end() ? -1 : known->second;
    }

  private:
    CardDocument& document_;
    const List<Card>& cards_;
    const List<CardTemplate>& templates_;
    std::map<std::pair<Target, int>, int> entryOf_;
};

// A card line of six items holds a cost text, which the writer's card line has no item for.
void NoteSixItems(DocumentEntry& entry, const std::string& directive) {
    const std::string& cost = entry.asRead->card.CostDesc;
    if ((directive == "#COLLECTION" || directive == "#TEMPLATE") && !cost.empty())
        entry.notHeld.push_back("its cost text \"" + cost + "\"");
}

// The key of each unit of the trace, making the entries of the cards and templates it placed.
std::vector<Key> UnitKeys(CardDocument& document, const ReadTrace& trace,
                          const std::vector<FileItem>& items, EntryMaker& maker) {
    std::vector<Key> keys;
    keys.reserve(trace.units.size());
    std::size_t item = 0;
    for (const ReadTrace::Unit& unit : trace.units) {
        while (item < items.size() && items[item].begin < unit.begin)
            ++item;
        const std::string word = item < items.size() ? items[item].text : std::string();
        if (unit.target == Target::ListCard || unit.target == Target::Template) {
            const std::size_t known = document.entries.size();
            const int entry = maker.For(unit.target, unit.slot);
            const Kind kind = unit.target == Target::ListCard ? Kind::Card : Kind::Template;
            if (document.entries.size() > known) {
                DocumentEntry& made = document.entries.back();
                // A card written anew keeps its line's zone word.
                if (word == "#CARD" && item + 1 < items.size() && !items[item + 1].text.empty())
                    made.zone = items[item + 1].text;
                NoteSixItems(made, word);
            }
            keys.push_back({entry < 0 ? Kind::Lines : kind, entry});
        } else if (unit.target == Target::CostCard) {
            keys.push_back({Kind::CostCard, -1});
        } else {
            keys.push_back({KindOfDirective(word), -1});
        }
    }
    return keys;
}

void AddBlocks(CardDocument& document, const ReadTrace& trace, const std::vector<FileItem>& items,
               const std::vector<Key>& keys) {
    Segmenter segmenter(trace.bytes, items, trace.units, keys);
    std::vector<Segment> segments = segmenter.Split();
    const std::set<int> bannered = AttachDecoration(trace.bytes, segments, document.entries);
    for (std::size_t e = 0; e < document.entries.size(); ++e)
        document.entries[e].banner = bannered.count(static_cast<int>(e)) > 0;
    for (const auto& [owner, stray] : segmenter.strayItems)
        for (const std::string& item : stray)
            document.entries[static_cast<std::size_t>(owner)].notHeld.push_back(
                "the item \"" + item + "\" on its lines");
    for (const Segment& segment : segments) {
        const std::string_view text =
            std::string_view(trace.bytes).substr(segment.begin, segment.end - segment.begin);
        if (!document.blocks.empty() && document.blocks.back().kind == segment.key.kind &&
            document.blocks.back().owner == segment.key.owner) {
            document.blocks.back().text += text;
        } else {
            document.blocks.push_back({segment.key.kind, segment.key.owner, std::string(text)});
        }
    }
}

void AddNotes(CardDocument& document, const ReadTrace& trace, const EntryMaker& maker) {
    for (const ReadTrace::Note& note : trace.notes) {
        const int e = maker.Known(note.target, note.slot);
        if (e < 0) continue;
        document.entries[static_cast<std::size_t>(e)].notHeld.push_back(
            note.what + (note.count > 1 ? " (" + std::to_string(note.count) + ")" : ""));
    }
}

void AddIncluded(CardDocument& document, const ReadTrace& trace, const List<Card>& cards,
                 const List<CardTemplate>& templates) {
    const std::filesystem::path folder = document.Folder();
    for (const ReadTrace::Included& in : trace.includedCards)
        if (cards.Has(in.slot) && !cards[in.slot].Name.empty()) {
            DocumentEntry entry{CardOrigin::Included, false, in.slot, in.file, folder};
            entry.asRead = HeldCard(cards[in.slot]);
            entry.zone = in.zone;
            document.entries.push_back(std::move(entry));
        }
    for (const ReadTrace::Included& in : trace.includedTemplates)
        if (templates.Has(in.slot) && !templates[in.slot].card.Name.empty())
            document.entries.push_back({CardOrigin::Included, true, in.slot, in.file, folder,
                                        std::make_shared<const CardTemplate>(templates[in.slot])});
}

}  // namespace

CardDocument DocumentOf(const std::string& path, const ReadTrace& trace, const List<Card>& cards,
                        const List<CardTemplate>& templates) {
    CardDocument document;
    document.path = path;
    document.lineEnd = LineEndOf(trace.bytes);
    document.costCard = trace.costCard;
    document.includesCostCard = trace.includesCostCard;
    document.includesTokens = trace.includesTokens;
    document.includesGameFile = trace.includesGameFile;
    std::vector<FileItem> items;
    try {
        items = FileItems(trace.bytes);
    } catch (const std::exception&) {
        // The reader read the same bytes whole: this does not happen, and the file stays as read.
        document.blocks.push_back({Kind::Lines, -1, trace.bytes});
        return document;
    }
    EntryMaker maker(document, cards, templates);
    const std::vector<Key> keys = UnitKeys(document, trace, items, maker);
    AddBlocks(document, trace, items, keys);
    AddNotes(document, trace, maker);
    AddIncluded(document, trace, cards, templates);
    return document;
}

void AddToDocument(CardDocument& document, const CardDocument& added, const List<Card>& cards,
                   int firstCard, const List<CardTemplate>& templates,
                   const std::vector<std::pair<int, int>>& templateSlots) {
    const std::filesystem::path folder = added.Folder();
    const std::size_t known = document.entries.size();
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
    // What the file gets from its includes stays theirs: a part written into it would win.
    if (!document.CostCard() && !document.includesCostCard)
        if (std::optional<Card> cost = added.CostCard()) document.addedCostCard = std::move(cost);
    if (!document.Tokens() && !document.includesTokens)
        if (std::optional<int32_t> tokens = added.Tokens()) document.addedTokens = tokens;
    const std::optional<std::string> gameFile = document.GameFile();
    if ((!gameFile || gameFile->empty()) && !document.includesGameFile)
        if (std::optional<std::string> theirs = added.GameFile(); theirs && !theirs->empty())
            document.addedGameFile = std::move(theirs);
    if (document.entries.size() > known || document.addedCostCard || document.addedTokens ||
        document.addedGameFile)
        ++document.edits;
}

bool WritesAsRead(const Card& now, const Card& asRead) {
    if (now == asRead) return true;
    Card unmarked = now;
    unmarked.SetFile = asRead.SetFile;
    unmarked.SortKey = asRead.SortKey;
    unmarked.DisplayFilter = asRead.DisplayFilter;
    unmarked.Index = asRead.Index;
    return unmarked == asRead || CardAsWritten(now) == CardAsWritten(asRead);
}

bool EditedAway(const DocumentEntry& entry) {
    if (!entry.edited || entry.edited == entry.asRead) return false;
    if (entry.isTemplate) return TemplateBlock(*entry.edited) != TemplateBlock(*entry.asRead);
    return !WritesAsRead(entry.edited->card, entry.asRead->card);
}

int CardDocument::EntryOfCard(const Card& card) const {
    if (card.Name.empty()) return -1;
    int sameKey = -1, withKey = 0;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const DocumentEntry& entry = entries[e];
        if (entry.isTemplate || entry.removed) continue;
        const Card& held = entry.Now().card;
        if (held.GID != card.GID || held.UniqueName != card.UniqueName) continue;
        if (WritesAsRead(card, held)) return static_cast<int>(e);
        sameKey = static_cast<int>(e);
        ++withKey;
    }
    return withKey == 1 ? sameKey : -1;
}

void CardDocument::EditCard(const Card& was, const Card& now) {
    if (now.Name.empty()) {
        if (!was.Name.empty()) RemoveCard(was);
        return;
    }
    const int e = EntryOfCard(was);
    if (e >= 0) {
        entries[static_cast<std::size_t>(e)].edited = HeldCard(now);
    } else {
        DocumentEntry entry{CardOrigin::ThisFile, false, 0, path, Folder()};
        entry.asRead = HeldCard(now);
        entry.edited = entry.asRead;
        entries.push_back(std::move(entry));
    }
    ++edits;
}

void CardDocument::RemoveCard(const Card& was) {
    const int e = EntryOfCard(was);
    if (e < 0) return;
    entries[static_cast<std::size_t>(e)].removed = true;
    ++edits;
}

void CardDocument::EditTemplate(int slot, const CardTemplate& now) {
    auto held = std::make_shared<const CardTemplate>(now);
    ++edits;
    for (DocumentEntry& entry : entries)
        if (entry.isTemplate && !entry.removed && entry.slot == slot) {
            entry.edited = std::move(held);
            return;
        }
    DocumentEntry entry{CardOrigin::ThisFile, true, slot, path, Folder(), held};
    entry.edited = std::move(held);
    entries.push_back(std::move(entry));
}

std::string CardDocument::Text() const {
    std::string text;
    for (const DocumentBlock& block : blocks)
        text += block.text;
    return text;
}

std::vector<std::string> CardDocument::LostByEdits() const {
    std::vector<std::string> lost;
    for (const DocumentEntry& entry : entries) {
        // An added card is written in the writer's form whatever its edits.
        const bool rewritten = entry.origin == CardOrigin::Added ||
                               (entry.origin == CardOrigin::ThisFile && EditedAway(entry));
        if (entry.removed || entry.notHeld.empty() || !rewritten) continue;
        std::string what;
        for (const std::string& note : entry.notHeld)
            what += (what.empty() ? "" : "; ") + note;
        lost.push_back(entry.asRead->card.Name + " (" + what + ")");
    }
    return lost;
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
