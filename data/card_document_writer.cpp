// Writing the designer's card file document: every block nothing changed as it was read, the
// changed cards and templates in the writer's form in their blocks' places, new ones after the
// file's last own card and template.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/card_document.h"
#include "data/card_file_items.h"
#include "data/card_file_writer_parts.h"
#include "engine/model/guard.h"
#include "engine/model/state.h"

namespace dv {
namespace {

using Kind = DocumentBlock::Kind;

// The writer's text in the document's line ends. A line end inside a quoted item is a text's own
// and stays as it is.
std::string InLineEnds(const std::string& text, const std::string& lineEnd) {
    if (lineEnd == kCRLF) return text;
    std::string out;
    out.reserve(text.size());
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// The text in lines, each with its line end; a line end inside a quoted item is the text's own.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == '\n') {
            lines.push_back(text.substr(begin, i + 1 - begin));
            begin = i + 1;
        }
    }
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}

bool BlankText(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool EndsLine(const std::string& text) {
    return text.empty() || text.back() == '\n' || text.back() == '\r';
}

// The text with the item replaced, when it is not that already.
std::string Renewed(const std::string& text, const std::optional<FileItem>& item,
                    const std::string& value, const std::string& written) {
    if (!item || item->text == value) return text;
    return text.substr(0, item->begin) + written + text.substr(item->textEnd);
}

class Composer {
  public:
    Composer(const CardDocument& document, const std::string& setName, const std::string& path,
             const List<Card>* order)
        : document_(document),
          setName_(setName),
          order_(order),
          written_(document.entries.size(), -1),
          blocksOf_(document.entries.size()) {
        CardDocument& out = out_.written;
        out.path = path;
        out.lineEnd = document.lineEnd;
        out.costCard = document.CostCard();
        out.includesCostCard = document.includesCostCard;
        out.includesTokens = document.includesTokens;
        out.includesGameFile = document.includesGameFile;
        folder_ = std::filesystem::path(path).parent_path();
        for (std::size_t b = 0; b < document.blocks.size(); ++b)
            if (document.blocks[b].owner >= 0)
                blocksOf_[static_cast<std::size_t>(document.blocks[b].owner)].push_back(b);
        // Another file's cards and templates stay that file's: an edit of one the save could
        // not write is set aside, not asked about again.
        for (std::size_t e = 0; e < document.entries.size(); ++e) {
            const DocumentEntry& entry = document.entries[e];
            if (entry.origin != CardOrigin::Included || entry.removed) continue;
            DocumentEntry kept = entry;
            kept.asRead = entry.edited ? entry.edited : entry.asRead;
            kept.edited = nullptr;
            written_[e] = static_cast<int>(out.entries.size());
            out.entries.push_back(std::move(kept));
        }
    }

    DocumentWrite Compose() {
        if (document_.blocks.empty()) {
            NewFile();
        } else {
            ReadFile();
        }
        return std::move(out_);
    }

  private:
    // A file never read: the writer's form whole. It takes the game's game file, as it always did.
    void NewFile() {
        std::optional<std::string> gameFile = document_.GameFile();
        if (!gameFile && !St().GameFile.empty()) gameFile = St().GameFile;
        const HeaderLines header = FileHeaderLines(gameFile, document_.Tokens().value_or(0));
        Generated(Kind::Lines, -1, header.banner);
        Generated(Kind::Tokens, -1, header.tokens);
        if (!header.gameFile.empty()) Generated(Kind::GameFile, -1, header.gameFile);
        Generated(Kind::LastModified, -1, header.lastModified);
        if (const std::optional<Card> cost = document_.CostCard())
            Generated(Kind::CostCard, -1, CostCardBlock(*cost));
        NewTemplates();
        NewCards();
    }

    void ReadFile() {
        const std::vector<DocumentBlock>& blocks = document_.blocks;
        std::size_t firstCard = blocks.size(), lastCard = blocks.size();
        std::size_t lastTemplate = blocks.size();
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const bool owned = blocks[b].owner >= 0;
            if (firstCard == blocks.size() && (owned || blocks[b].kind == Kind::CostCard))
                firstCard = b;
            if (owned && blocks[b].kind == Kind::Card) lastCard = b;
            if (owned && blocks[b].kind == Kind::Template) lastTemplate = b;
        }
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (b == firstCard) AddedParts();
            Block(b);
            if (b == lastTemplate) NewTemplates();
            if (b == lastCard) {
                NewTemplates();
                NewCards();
            }
        }
        // Past the file's end, the last line may have ended the file where an item could follow
        // it (an include's zone): the writer's text begins after an empty line.
        atEnd_ = true;
        AddedParts();
        NewTemplates();
        NewCards();
    }

    void Block(std::size_t b) {
        const DocumentBlock& block = document_.blocks[b];
        if (block.owner < 0) {
            std::string text = block.text;
            if (block.kind == Kind::LastModified) {
                const std::string stamp = LastModifiedItem();
                text = Renewed(text, ItemAfter(text, "#LASTMODIFIED"), stamp, stamp);
            }
            Emit(block.kind, -1, text);
            return;
        }
        const auto e = static_cast<std::size_t>(block.owner);
        const DocumentEntry& entry = document_.entries[e];
        if (entry.removed) return;  // its lines go
        if (EditedAway(entry)) {
            EditedShare(e, b);
        } else if (!entry.isTemplate && entry.asRead->card.SetFile != setName_) {
            // The set item is the card's set as read: renewed where it names another file.
            Emit(block.kind, Kept(e),
                 Renewed(block.text, ItemAfter(block.text, "#CARD", 4), setName_,
                         PlainItem(setName_)));
        } else {
            Emit(block.kind, Kept(e), block.text);
        }
    }

    // The edited card's lines in the writer's form, in the place of its lines as read: as many
    // lines in each of its blocks as it held there, so that the lines among them that are not
    // the card's stay where they were, and the blank lines below it as they were.
    void EditedShare(std::size_t e, std::size_t b) {
        const DocumentEntry& entry = document_.entries[e];
        const std::vector<std::size_t>& own = blocksOf_[e];
        Pending& pending = pending_[e];
        if (b == own.front()) pending = {GeneratedLines(entry), 0};
        std::vector<std::string> lines = SplitLines(document_.blocks[b].text);
        std::string tail;
        const bool last = b == own.back();
        while (last && !lines.empty() && BlankText(lines.back())) {
            tail = lines.back() + tail;
            lines.pop_back();
        }
        const std::size_t left = pending.lines.size() - pending.next;
        const std::size_t take = last ? left : std::min(lines.size(), left);
        std::string share;
        for (std::size_t k = 0; k < take; ++k)
            share += pending.lines[pending.next++];
        if (last) share += tail;
        Emit(document_.blocks[b].kind, Entry(e, HeldNow(entry)), share);
    }

    std::vector<std::string> GeneratedLines(const DocumentEntry& entry) const {
        std::string text;
        if (entry.isTemplate) {
            text = TemplateBlock(*entry.edited);
        } else {
            Card card = Stamped(entry.edited->card);
            text = CardBlock(card, entry.zone);
        }
        std::vector<std::string> lines = SplitLines(InLineEnds(text, document_.lineEnd));
        while (!lines.empty() && BlankText(lines.back()))
            lines.pop_back();
        // A card whose lines had no banner of the writer's gets none.
        if (!entry.banner && !lines.empty()) lines.erase(lines.begin());
        return lines;
    }

    std::shared_ptr<const CardTemplate> HeldNow(const DocumentEntry& entry) const {
        if (entry.isTemplate) return entry.edited;
        return HeldCard(Stamped(entry.edited->card));
    }

    Card Stamped(Card card) const {
        card.SetFile = setName_;
        return card;
    }

    int Kept(std::size_t e) { return Entry(e, document_.entries[e].asRead, true); }
    // The entry of the written document for entry e, as it now writes: written anew, or as read.
    int Entry(std::size_t e, std::shared_ptr<const CardTemplate> asRead, bool kept = false) {
        if (written_[e] >= 0) return written_[e];
        const DocumentEntry& was = document_.entries[e];
        DocumentEntry entry;
        entry.isTemplate = was.isTemplate;
        entry.slot = was.slot;
        entry.zone = was.zone;
        entry.banner = was.banner;
        if (kept) entry.notHeld = was.notHeld;
        entry.asRead = std::move(asRead);
        entry.origin = CardOrigin::ThisFile;
        entry.file = out_.written.path;
        entry.folder = folder_;
        written_[e] = static_cast<int>(out_.written.entries.size());
        out_.written.entries.push_back(std::move(entry));
        return written_[e];
    }

    // The parts Add Cards from File gave that the file's own lines lacked, before its first card.
    void AddedParts() {
        if (partsDone_) return;
        partsDone_ = true;
        const HeaderLines header =
            FileHeaderLines(document_.addedGameFile, document_.addedTokens.value_or(0));
        if (document_.addedTokens) Generated(Kind::Tokens, -1, header.tokens);
        if (document_.addedGameFile) Generated(Kind::GameFile, -1, header.gameFile);
        if (document_.addedCostCard)
            Generated(Kind::CostCard, -1, CostCardBlock(*document_.addedCostCard));
    }

    // An entry of no lines in the file: new, or of a file added.
    bool New(std::size_t e, bool isTemplate) const {
        const DocumentEntry& entry = document_.entries[e];
        return entry.isTemplate == isTemplate && !entry.removed &&
               entry.origin != CardOrigin::Included && blocksOf_[e].empty();
    }

    // New templates after the file's last own template, in the order of their slots.
    void NewTemplates() {
        if (templatesDone_) return;
        templatesDone_ = true;
        std::vector<std::size_t> news;
        for (std::size_t e = 0; e < document_.entries.size(); ++e)
            if (New(e, true)) news.push_back(e);
        std::stable_sort(news.begin(), news.end(), [&](std::size_t a, std::size_t b) {
            return document_.entries[a].slot < document_.entries[b].slot;
        });
        for (const std::size_t e : news) {
            const CardTemplate& now = document_.entries[e].Now();
            Generated(Kind::Template, Entry(e, std::make_shared<const CardTemplate>(now)),
                      TemplateBlock(now));
        }
    }

    // New cards after the file's last own card, in the order of the designer's list.
    void NewCards() {
        if (cardsDone_) return;
        cardsDone_ = true;
        std::vector<std::size_t> news;
        for (std::size_t e = 0; e < document_.entries.size(); ++e)
            if (New(e, false)) news.push_back(e);
        if (order_) {
            std::map<std::pair<int32_t, std::string>, int> place;
            for (int slot = order_->size(); slot >= 1; --slot)
                place[{(*order_)[slot].GID, (*order_)[slot].UniqueName}] = slot;
            auto at = [&](std::size_t e) {
                const Card& card = document_.entries[e].Now().card;
                const auto found = place.find({card.GID, card.UniqueName});
                return found == place.end() ? order_->size() + 1 : found->second;
            };
            std::stable_sort(news.begin(), news.end(),
                             [&](std::size_t a, std::size_t b) { return at(a) < at(b); });
        }
        for (const std::size_t e : news) {
            Card card = Stamped(document_.entries[e].Now().card);
            const std::string text = CardBlock(card, document_.entries[e].zone) + kCRLF;
            Generated(Kind::Card, Entry(e, HeldCard(card)), text);
        }
    }

    // Writer's text: on lines of its own.
    void Generated(Kind kind, int owner, const std::string& text) {
        if (!EndsLine(out_.text)) EndLine();
        if (atEnd_ && !out_.text.ends_with(document_.lineEnd + document_.lineEnd)) EndLine();
        atEnd_ = false;
        Emit(kind, owner, InLineEnds(text, document_.lineEnd));
    }

    void EndLine() {
        out_.text += document_.lineEnd;
        if (!out_.written.blocks.empty()) out_.written.blocks.back().text += document_.lineEnd;
    }

    void Emit(Kind kind, int owner, const std::string& text) {
        out_.text += text;
        std::vector<DocumentBlock>& blocks = out_.written.blocks;
        if (!blocks.empty() && blocks.back().kind == kind && blocks.back().owner == owner)
            blocks.back().text += text;
        else
            blocks.push_back({kind, owner, text});
    }

    struct Pending {
        std::vector<std::string> lines;
        std::size_t next = 0;
    };

    const CardDocument& document_;
    std::string setName_;
    const List<Card>* order_;
    std::vector<int> written_;                        // entry -> entry of the written document
    std::vector<std::vector<std::size_t>> blocksOf_;  // entry -> its blocks
    std::map<std::size_t, Pending> pending_;          // entry -> its edited lines to write
    std::filesystem::path folder_;
    bool partsDone_ = false, templatesDone_ = false, cardsDone_ = false;
    bool atEnd_ = false;  // past the last block of a file read
    DocumentWrite out_;
};

}  // namespace

DocumentWrite WriteDocument(const CardDocument& document, const std::string& setName,
                            const std::string& path, const List<Card>* order) {
    return Composer(document, setName, path, order).Compose();
}

std::vector<std::string> ChangedIncludedCards(const CardDocument& document) {
    std::vector<std::string> changed;
    for (const DocumentEntry& entry : document.entries) {
        if (entry.origin != CardOrigin::Included) continue;
        const std::string& name = entry.asRead->card.Name;
        const std::string kind = entry.isTemplate ? ", template" : "";
        if (entry.removed)
            changed.push_back(name + " (" + entry.file + kind + ", deleted)");
        else if (EditedAway(entry))
            changed.push_back(entry.edited->card.Name + " (" + entry.file + kind + ")");
    }
    return changed;
}

}  // namespace dv
