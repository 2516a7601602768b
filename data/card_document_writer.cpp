// Writing the designer's card file document: every block nothing changed as it was read, the
// changed cards and templates in the writer's form in their blocks' places, new ones after the
// file's last own card and template.
#include <algorithm>
#include <filesystem>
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

// Whether the card writes as it was read, its set stamp aside. Its copies share their lists with
// the card read until one is changed, so comparing the card, but for the set stamp and what
// sorting and showing the list mark on it, mostly tells without writing either.
bool WritesAsRead(const Card& now, const Card& asRead) {
    if (now == asRead) return true;
    Card unmarked = now;
    unmarked.SetFile = asRead.SetFile;
    unmarked.SortKey = asRead.SortKey;
    unmarked.DisplayFilter = asRead.DisplayFilter;
    unmarked.Index = asRead.Index;
    return unmarked == asRead || CardAsWritten(now) == CardAsWritten(asRead);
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
    Composer(const CardDocument& document, const List<Card>& cards,
             const List<CardTemplate>& templates, const std::string& setName,
             const std::string& path, bool renew)
        : document_(document),
          cards_(cards),
          templates_(templates),
          setName_(setName),
          renew_(renew),
          match_(MatchCards(document, cards)),
          slotOf_(document.entries.size(), -1),
          written_(document.entries.size(), -1),
          seen_(document.entries.size(), 0) {
        out_.written.path = path;
        out_.written.lineEnd = document.lineEnd;
        out_.written.costCard = document.CostCard();
        folder_ = std::filesystem::path(path).parent_path();
        for (int slot = 1; slot <= cards.size(); ++slot)
            if (match_[static_cast<std::size_t>(slot)] >= 0)
                slotOf_[static_cast<std::size_t>(match_[static_cast<std::size_t>(slot)])] = slot;
        for (std::size_t e = 0; e < document.entries.size(); ++e) {
            const DocumentEntry& entry = document.entries[e];
            if (entry.isTemplate) templateEntry_.push_back({entry.slot, static_cast<int>(e)});
            // Another file's cards and templates stay that file's.
            if (entry.origin == CardOrigin::Included) {
                written_[e] = static_cast<int>(out_.written.entries.size());
                out_.written.entries.push_back(entry);
            }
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
        int firstCard = -1, lastCard = -1, lastTemplate = -1;
        for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
            const DocumentBlock& block = blocks[static_cast<std::size_t>(b)];
            const bool owned = block.owner >= 0;
            if (firstCard < 0 && (owned || block.kind == Kind::CostCard)) firstCard = b;
            if (owned && block.kind == Kind::Card) lastCard = b;
            if (owned && block.kind == Kind::Template) lastTemplate = b;
        }
        for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
            if (b == firstCard) AddedParts();
            Block(blocks[static_cast<std::size_t>(b)]);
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

    void Block(const DocumentBlock& block) {
        if (block.owner < 0) {
            std::string text = block.text;
            if (renew_ && block.kind == Kind::LastModified) {
                const std::string stamp = LastModifiedItem();
                text = Renewed(text, ItemAfter(text, "#LASTMODIFIED"), stamp, stamp);
            }
            Emit(block.kind, -1, text);
            return;
        }
        const auto e = static_cast<std::size_t>(block.owner);
        const DocumentEntry& entry = document_.entries[e];
        const bool first = !seen_[e];
        seen_[e] = 1;
        if (entry.isTemplate) {
            const CardTemplate* now = TemplateAt(entry.slot);
            if (!now) return;  // deleted: its lines go
            if (TemplateBlock(*now) == TemplateBlock(*entry.asRead)) {
                Emit(Kind::Template, Kept(e), block.text);
            } else if (first) {
                Generated(Kind::Template, Entry(e, *now), TemplateBlock(*now));
            }
            return;
        }
        const int slot = slotOf_[e];
        if (slot < 0) return;  // deleted
        const Card& now = cards_[slot];
        if (WritesAsRead(now, entry.asRead->card)) {
            const int owner = Kept(e);
            // The set item is the card's set as read: renewed where it names another file.
            if (renew_ && entry.asRead->card.SetFile != setName_)
                Emit(Kind::Card, owner,
                     Renewed(block.text, ItemAfter(block.text, "#CARD", 4), setName_,
                             PlainItem(setName_)));
            else
                Emit(Kind::Card, owner, block.text);
        } else if (first) {
            Card card = Stamped(now);
            Generated(Kind::Card, Entry(e, card), CardBlock(card, entry.zone) + kCRLF);
        }
    }

    Card Stamped(Card card) const {
        if (renew_) card.SetFile = setName_;
        return card;
    }

    const CardTemplate* TemplateAt(int slot) const {
        if (!templates_.Has(slot) || templates_[slot].card.Name.empty()) return nullptr;
        return &templates_[slot];
    }

    // The entry of the written document for entry e, as it now writes: written anew, or as read.
    int Entry(std::size_t e, const Card& now) { return Entry(e, HeldCard(Stamped(now))); }
    int Entry(std::size_t e, const CardTemplate& now) {
        return Entry(e, std::make_shared<const CardTemplate>(now));
    }
    int Kept(std::size_t e) { return Entry(e, document_.entries[e].asRead); }
    int Entry(std::size_t e, std::shared_ptr<const CardTemplate> asRead) {
        if (written_[e] >= 0) return written_[e];
        const DocumentEntry& was = document_.entries[e];
        DocumentEntry entry;
        entry.isTemplate = was.isTemplate;
        entry.slot = was.slot;
        entry.zone = was.zone;
        entry.asRead = std::move(asRead);
        return Add(e, std::move(entry));
    }
    int Add(std::size_t e, DocumentEntry entry) {
        entry.origin = CardOrigin::ThisFile;
        entry.file = out_.written.path;
        entry.folder = folder_;
        written_[e] = static_cast<int>(out_.written.entries.size());
        out_.written.entries.push_back(std::move(entry));
        return written_[e];
    }
    int NewEntry(DocumentEntry entry) {
        entry.origin = CardOrigin::ThisFile;
        entry.file = out_.written.path;
        entry.folder = folder_;
        out_.written.entries.push_back(std::move(entry));
        return static_cast<int>(out_.written.entries.size()) - 1;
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

    // Templates of no entry, or of a file added: after the file's last own template.
    void NewTemplates() {
        if (templatesDone_) return;
        templatesDone_ = true;
        for (int slot = 1; slot <= templates_.size(); ++slot) {
            const CardTemplate* t = TemplateAt(slot);
            if (!t) continue;
            const auto known =
                std::find_if(templateEntry_.begin(), templateEntry_.end(),
                             [&](const std::pair<int, int>& s) { return s.first == slot; });
            if (known != templateEntry_.end()) {
                const auto e = static_cast<std::size_t>(known->second);
                if (document_.entries[e].origin != CardOrigin::Added) continue;
                Generated(Kind::Template, Entry(e, *t), TemplateBlock(*t));
                continue;
            }
            DocumentEntry entry{CardOrigin::ThisFile, true, slot};
            entry.asRead = std::make_shared<const CardTemplate>(*t);
            Generated(Kind::Template, NewEntry(std::move(entry)), TemplateBlock(*t));
        }
    }

    // Cards of no entry, or of a file added: after the file's last own card, in the list's order.
    void NewCards() {
        if (cardsDone_) return;
        cardsDone_ = true;
        for (int slot = 1; slot <= cards_.size(); ++slot) {
            if (cards_[slot].Name.empty()) continue;
            const int e = match_[static_cast<std::size_t>(slot)];
            if (e >= 0 &&
                document_.entries[static_cast<std::size_t>(e)].origin != CardOrigin::Added)
                continue;
            Card card = Stamped(cards_[slot]);
            const std::string zone =
                e >= 0 ? document_.entries[static_cast<std::size_t>(e)].zone : "COLLECTION";
            const std::string text = CardBlock(card, zone) + kCRLF;
            if (e >= 0) {
                Generated(Kind::Card, Entry(static_cast<std::size_t>(e), card), text);
            } else {
                DocumentEntry entry{CardOrigin::ThisFile};
                entry.asRead = HeldCard(card);
                Generated(Kind::Card, NewEntry(std::move(entry)), text);
            }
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

    const CardDocument& document_;
    const List<Card>& cards_;
    const List<CardTemplate>& templates_;
    std::string setName_;
    bool renew_;
    std::vector<int> match_;                          // slot -> entry
    std::vector<int> slotOf_;                         // entry -> slot
    std::vector<int> written_;                        // entry -> entry of the written document
    std::vector<std::pair<int, int>> templateEntry_;  // slot, entry
    std::vector<char> seen_;                          // entry -> a block of it was written
    std::filesystem::path folder_;
    bool partsDone_ = false, templatesDone_ = false, cardsDone_ = false;
    bool atEnd_ = false;  // past the last block of a file read
    DocumentWrite out_;
};

}  // namespace

DocumentWrite WriteDocument(const CardDocument& document, const List<Card>& cards,
                            const List<CardTemplate>& templates, const std::string& setName,
                            const std::string& path) {
    return Composer(document, cards, templates, setName, path, true).Compose();
}

bool DocumentChanged(const CardDocument& document, const List<Card>& cards,
                     const List<CardTemplate>& templates) {
    if (!ChangedIncludedCards(document, cards, templates).empty()) return true;
    if (document.blocks.empty()) {
        for (const Card& card : cards)
            if (!card.Name.empty()) return true;
        for (const CardTemplate& t : templates)
            if (!t.card.Name.empty()) return true;
        return false;
    }
    const std::string text =
        Composer(document, cards, templates, "", document.path, false).Compose().text;
    std::size_t at = 0;
    for (const DocumentBlock& block : document.blocks) {
        if (text.compare(at, block.text.size(), block.text) != 0) return true;
        at += block.text.size();
    }
    return at != text.size();
}

std::vector<std::string> ChangedIncludedCards(const CardDocument& document, const List<Card>& cards,
                                              const List<CardTemplate>& templates) {
    return Guarded("ChangedIncludedCards", std::vector<std::string>(), [&] {
        std::vector<std::string> changed;
        if (std::none_of(document.entries.begin(), document.entries.end(),
                         [](const auto& e) { return e.origin == CardOrigin::Included; }))
            return changed;
        const std::vector<int> match = MatchCards(document, cards);
        std::vector<int> slotOf(document.entries.size(), -1);
        for (int slot = 1; slot <= cards.size(); ++slot)
            if (match[static_cast<std::size_t>(slot)] >= 0)
                slotOf[static_cast<std::size_t>(match[static_cast<std::size_t>(slot)])] = slot;
        for (std::size_t e = 0; e < document.entries.size(); ++e) {
            const DocumentEntry& entry = document.entries[e];
            if (entry.origin != CardOrigin::Included) continue;
            const Card& read = entry.asRead->card;
            if (entry.isTemplate) {
                const bool kept =
                    templates.Has(entry.slot) && templates[entry.slot].card.Name == read.Name;
                if (!kept)
                    changed.push_back(read.Name + " (" + entry.file + ", template, deleted)");
                else if (TemplateBlock(templates[entry.slot]) != TemplateBlock(*entry.asRead))
                    changed.push_back(read.Name + " (" + entry.file + ", template)");
                continue;
            }
            const int slot = slotOf[e];
            if (slot < 0)
                changed.push_back(read.Name + " (" + entry.file + ", deleted)");
            else if (!WritesAsRead(cards[slot], read))
                changed.push_back(cards[slot].Name + " (" + entry.file + ")");
        }
        return changed;
    });
}

}  // namespace dv
