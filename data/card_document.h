#pragma once
// The card designer's card file as its author wrote it. The designer holds one document: the
// file's path, its own lines in blocks as read (each card with its lines, each template, the cost
// card, the tokens, the game file, each "#INCLUDE" line, every other line or run of lines), and
// for each card and template the designer got from its reads where it came from, as read. The
// designer hands the document each edit the author makes (a card replaced, removed, added; a
// template likewise); nothing else changes it, and looking at a card is no edit. A save writes
// every block of no edit as it was read, byte for byte; an edited card in the writer's form in its
// own lines' place, the lines among and around them that are not the card's where they were; new
// cards after the file's last own card; and never a card, template or part that another file
// brought into it.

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
    // The author's edit of it, as the designer handed it in; none while it is as read.
    std::shared_ptr<const CardTemplate> edited = nullptr;
    bool removed = false;
    // Its lines begin with the writer's own star line naming it (a new card's do): an edit
    // writes that line anew.
    bool banner = true;
    // What its lines hold that its writer's form does not (a six-item line's cost text, an item
    // no directive took, what the read could not hold): a save of an edit of it asks first.
    std::vector<std::string> notHeld = {};

    const CardTemplate& Now() const { return edited ? *edited : *asRead; }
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
    // Whether the files it includes give these: Add Cards from File never overrides them.
    bool includesCostCard = false, includesTokens = false, includesGameFile = false;
    // The edits handed in since the file was read or written.
    int edits = 0;

    // The author's edits. `was` is the card as the designer's list held it before the edit; a
    // card of no name is none: a `was` of none adds a card, a `now` of none removes `was`.
    void EditCard(const Card& was, const Card& now);
    void RemoveCard(const Card& was);
    void EditTemplate(int slot, const CardTemplate& now);
    // The live entry that holds the card as the designer's list holds it; -1 for none.
    int EntryOfCard(const Card& card) const;
    // Whether any edit was handed in since the file was read or written.
    bool Changed() const { return edits > 0; }
    // The file's text as read or last written.
    std::string Text() const;
    // The edited cards and templates whose lines hold what an edit does not write, as
    // "name (what)".
    std::vector<std::string> LostByEdits() const;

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

// Whether the card writes as it was read, its set stamp aside. Its copies share their lists with
// the card read until one is changed, so comparing the card, but for the set stamp and what
// sorting and showing the list mark on it, mostly tells without writing either.
bool WritesAsRead(const Card& now, const Card& asRead);
// Whether the entry's edit, if any, writes anything but what it held as read.
bool EditedAway(const DocumentEntry& entry);

// The cards and templates of files the document includes that were edited or deleted since they
// were read, as "name (file)", "name (file, deleted)": a save cannot write them into their files.
std::vector<std::string> ChangedIncludedCards(const CardDocument& document);

struct DocumentWrite {
    std::string text;
    // The document as the file now holds it, of no edits: the edits of included cards the save
    // could not write are set aside, not asked about again.
    CardDocument written;
};
// The file a save of the document writes: each card of the file stamped with `setName` as its
// set, the last-modified line renewed. New cards follow the file's last own card in the order of
// `order` (the designer's list), those it does not hold last.
DocumentWrite WriteDocument(const CardDocument& document, const std::string& setName,
                            const std::string& path, const List<Card>* order = nullptr);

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
