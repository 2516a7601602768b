#pragma once
// The card designer's card file as its author wrote it. The designer holds one document: the
// file's path, its own lines in blocks as read (each card with its lines, each template, the cost
// card, the tokens, the game file, each "#INCLUDE" line, every other line or run of lines), and
// for each card and template the designer got from its reads where it came from, as read. A save
// writes every block that nothing changed as it was read, byte for byte; a changed card in the
// writer's form in its block's place; new cards after the file's last own card; and never a card,
// template or part that another file brought into it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/read_trace.h"
#include "engine/model/list.h"
#include "engine/model/records.h"
#include "engine/model/text_utils.h"

namespace dv {

// Where a card or template on the designer's form came from. A new one has no entry.
enum class CardOrigin {
    ThisFile,  // the document's own lines
    Included,  // a file the document includes: never written into it
    Added,     // a file added with Add Cards from File: written as new lines
};

// A card held as a template holds it, so that an entry keeps a card or a template alike.
inline std::shared_ptr<const CardTemplate> HeldCard(Card card) {
    CardTemplate held;
    held.card = std::move(card);
    return std::make_shared<const CardTemplate>(std::move(held));
}

struct DocumentEntry {
    CardOrigin origin = CardOrigin::ThisFile;
    bool isTemplate = false;
    int slot = 0;                       // its slot in the list the read placed it in
    std::string file = {};              // the file that held it
    std::filesystem::path folder = {};  // where its pictures lie
    // As read, a card as asRead->card; the documents a save makes share it while it is unchanged.
    std::shared_ptr<const CardTemplate> asRead = std::make_shared<const CardTemplate>();
    std::string zone = "COLLECTION";  // the zone word of a card's "#CARD" line
};

struct DocumentBlock {
    enum class Kind { Lines, Card, Template, CostCard, Tokens, GameFile, LastModified };
    Kind kind = Kind::Lines;
    int owner = -1;  // the entry whose lines these are; -1: lines the designer does not edit
    std::string text;
};

struct CardDocument {
    std::string path;  // empty: nothing read or saved yet
    std::string lineEnd = "\r\n";
    std::vector<DocumentBlock> blocks;
    // The file's own cards and templates and its included files', then those Add Cards from File
    // brought, last.
    std::vector<DocumentEntry> entries;
    std::optional<Card> costCard;  // of the file's own lines, as read
    // The parts Add Cards from File gave that the file's own lines lacked.
    std::optional<Card> addedCostCard;
    std::optional<int32_t> addedTokens;
    std::optional<std::string> addedGameFile;

    // The folder of the file; empty for a document never read or saved.
    std::filesystem::path Folder() const;
    // Where its cards' pictures are written and its file dialogs open: its folder, or the current
    // folder for a document never read or saved.
    std::filesystem::path WriteFolder() const;
    // The file's cost card, tokens and game file, as its own lines hold them or Add Cards from
    // File gave.
    std::optional<Card> CostCard() const;
    std::optional<int32_t> Tokens() const;
    std::optional<std::string> GameFile() const;
    // The folder where the card's pictures lie: its added file's, or the document's.
    std::filesystem::path PictureFolderOf(const Card& card) const;
};

// The document of a file read for the designer (ReadCardFile), from the read's trace and the
// cards and templates it placed into the lists.
CardDocument DocumentOf(const std::string& path, const ReadTrace& trace, const List<Card>& cards,
                        const List<CardTemplate>& templates);
// Takes into the document what Add Cards from File read of another file (`added`, its document):
// the cards it placed from slot `firstCard` on and the templates given as `templateSlots` (their
// slots in `templates`, the designer's list), and the parts the document's own lines lack.
void AddToDocument(CardDocument& document, const CardDocument& added, const List<Card>& cards,
                   int firstCard, const List<CardTemplate>& templates,
                   const std::vector<std::pair<int, int>>& templateSlots);

// For each slot of the list, the entry of the document that the card is; -1 for a new card or a
// free slot.
std::vector<int> MatchCards(const CardDocument& document, const List<Card>& cards);

// The cards and templates of files the document includes that were changed or deleted since they
// were read, as "name (file)", "name (file, deleted)": a save cannot write them into their files.
std::vector<std::string> ChangedIncludedCards(const CardDocument& document, const List<Card>& cards,
                                              const List<CardTemplate>& templates);

struct DocumentWrite {
    std::string text;
    CardDocument written;  // the document as the file now holds it
};
// The file a save of the document writes, holding these cards and templates: each card of the
// file stamped with `setName` as its set, the last-modified line renewed.
DocumentWrite WriteDocument(const CardDocument& document, const List<Card>& cards,
                            const List<CardTemplate>& templates, const std::string& setName,
                            const std::string& path);
// Whether a save would write anything but what the file holds (the renewed lines aside), or the
// cards of an included file were changed.
bool DocumentChanged(const CardDocument& document, const List<Card>& cards,
                     const List<CardTemplate>& templates);

// The bare picture names a card gives its file: picture, thumbnail and the parts it is composed of.
std::vector<std::string> PictureNamesOf(const Card& card);

// FindCardPicture for the many names of a set's cards: while it lives, each folder it looks in is
// listed once (a picture look-up batch), not searched once for each name.
class CardPictureFinder {
  public:
    std::string Find(const std::string& name, const std::filesystem::path& folder) {
        return FindCardPicture(name, folder);
    }
    // A file was written since it was looked for.
    void Written(const std::filesystem::path& file) { PictureWritten(file); }

  private:
    PictureLookupBatch batch_;
};

}  // namespace dv
