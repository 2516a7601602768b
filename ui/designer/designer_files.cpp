// The designer's commands on whole card files and its hand-overs to the deck manager.
#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/card_file_items.h"
#include "data/card_file_reader.h"
#include "data/card_files.h"
#include "data/card_sets.h"
#include "engine/model/card_lists.h"
#include "engine/model/files.h"
#include "engine/model/guard.h"
#include "engine/model/hands_and_decks.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"
#include "engine/model/watched_host.h"
#include "ui/common/dialogs.h"
#include "ui/common/flag_scope.h"
#include "ui/decks/deck_manager_modes.h"
#include "ui/designer/card_designer.h"
#include "ui/designer/included_cards.h"

namespace dv::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Duvenhall";
constexpr const char* kCardFileFilter = "Card files (*.txt *.TXT);;All files (*)";
constexpr const char* kCardFileExtension = "txt";
constexpr const char* kNothingLoaded = "; nothing was loaded";

bool FileExists(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The slot of the list that holds that card; 0 when it holds none.
int SlotOf(const List<Card>& cards, const Card& shown) {
    if (shown.Name.empty()) return 0;
    for (int i = 1; i <= cards.size(); ++i)
        if (cards[i].GID == shown.GID && cards[i].UniqueName == shown.UniqueName) return i;
    return 0;
}

// Where the card at `slot` went after the list was sorted; the slot itself when it is not found.
int SlotAfterSort(const List<Card>& cards, const Card& shown, int slot) {
    const int found = SlotOf(cards, shown);
    return found != 0 ? found : slot;
}

// Keeps the messages of a trial read until it is known whether the read failed.
class KeptMessages : public Host {
  public:
    std::vector<std::pair<std::string, std::string>> messages;

    void MessageBox(const std::string& text, const std::string& title) override {
        messages.emplace_back(text, title);
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void OpenURL(const std::string&, const std::string&) override {}
    void Call(WindowCall, const std::string&) override {}
};

// Whether the file reads whole, found by reading it first into scratch lists (`cards` is a copy
// of the list the read adds to), which changes nothing of the designer or the game. A read that
// fails half-way has placed cards and templates by then: the designer reads a file only when it
// reads whole, so a failed load changes nothing. When it does not, the reader's messages are
// shown, the last one saying that nothing was loaded.
bool ReadsWhole(const std::string& file, List<Card> cards, uint8_t playerId, int duplicateCheck,
                int mode) {
    State& s = St();
    const Rng random = s.Random;
    Player scratch;
    InitPlayer(scratch, playerId);
    KeptMessages kept;
    bool whole = false;
    {
        const HostStandIn standIn(kept);
        whole = ReadCardsIn(ReadScope::SetOnly, cards, file, scratch, duplicateCheck, "", mode);
    }
    // The identifiers drawn for the scratch cards are given back.
    s.Random = random;
    if (whole) return true;
    if (kept.messages.empty())
        kept.messages.emplace_back("Error in reading cards: " + file, kTitle);
    std::string& last = kept.messages.back().first;
    if (!last.ends_with("nothing was read")) last += kNothingLoaded;
    for (const auto& [text, title] : kept.messages)
        TheHost().MessageBox(text, title);
    return false;
}

bool HasNamedTemplate(const List<CardTemplate>& templates) {
    for (const CardTemplate& t : templates)
        if (!t.card.Name.empty()) return true;
    return false;
}

// Whether the card list or the templates read hold anything: a file of neither (a picture chosen
// by mistake) would become the card file that the next Save Cards writes over without asking.
bool HoldsCardsOrTemplates(const List<Card>& cards, const List<CardTemplate>& templates) {
    return HasNamedTemplate(templates) || HasNamedCard(cards);
}

// Reads a card file for the designer into `cards`, and its templates into `templates`, with the
// trace of the read that makes its document. The reader fills the game's templates, cost card,
// tokens and game file: they are set aside for the read, and the game gets its own back, but for
// a cost card or game file the read brought, which then prices the cards and finds the card
// test's rules. The player's tokens are never a card file's.
bool ReadForDesigner(const std::string& file, List<Card>& cards, int mode,
                     List<CardTemplate>& templates, ReadTrace& trace) {
    State& s = St();
    List<CardTemplate> gameTemplates = std::exchange(s.Templates, List<CardTemplate>(1));
    Card gameCost = std::exchange(s.CostCard, Card{});
    std::string gameFile = std::exchange(s.GameFile, std::string());
    const int32_t playerTokens = std::exchange(s.Players[1].Tokens, 0);
    const bool read = ReadCardFile(cards, file, s.Players[1], 1, mode, trace);
    templates = std::exchange(s.Templates, std::move(gameTemplates));
    s.Players[1].Tokens = playerTokens;
    if (!read || s.CostCard.Name.empty()) s.CostCard = std::move(gameCost);
    if (!read || s.GameFile.empty()) s.GameFile = std::move(gameFile);
    return read;
}

// The set file a card is stamped with: the file's name without its folder, whichever separator
// the folder uses.
std::string SetFileName(std::string file) {
    FileNameOf(file);
    return fs::path(file).filename().string();
}

// Stamps every card and the shown one with a set file; the stamps they had are handed back.
std::vector<std::string> Stamp(const std::string& setFile) {
    State& s = St();
    std::vector<std::string> had{std::exchange(s.CurrentCard.SetFile, setFile)};
    for (Card& card : s.EditCards)
        had.push_back(std::exchange(card.SetFile, setFile));
    return had;
}

void Unstamp(const std::vector<std::string>& had) {
    State& s = St();
    s.CurrentCard.SetFile = had[0];
    for (int i = 1; i <= s.EditCards.size() && i < static_cast<int>(had.size()); ++i)
        s.EditCards[i].SetFile = had[static_cast<std::size_t>(i)];
}

void TellNothingIn(const std::string& file) {
    TheDialogs().Message("\"" + fs::path(file).filename().string() +
                             "\" holds no cards or templates: nothing was loaded.",
                         kTitle);
}

}  // namespace

std::optional<std::string> Designer::AskCardFile(FileChoice choice, const char* title) const {
    // The dialogs open in the card file's folder.
    const std::string folder = document.WriteFolder().string();
    // The save dialog adds ".txt" itself, before it asks about replacing a file of that name.
    std::optional<std::string> file =
        choice == FileChoice::Open
            ? TheDialogs().OpenFile(title, folder, kCardFileFilter)
            : TheDialogs().SaveFile(title, folder, "", kCardFileFilter, kCardFileExtension);
    if (!file || file->empty()) return std::nullopt;
    return file;
}

bool Designer::NeedsCardFile() {
    if (!document.path.empty()) return false;
    TheDialogs().Message("You need to load a card file first.", kTitle);
    return true;
}

bool Designer::Unsaved() const {
    return document.Changed();
}

void Designer::LoadCards() {
    State& s = St();
    // The cards held are replaced: the author is asked about them first, as on closing, and a
    // save that did not happen leaves them, unloaded over.
    if (s.EditIndex >= 1) form.Commit();
    if (!OfferToSave()) return;
    // A cancelled choice leaves the open file and its unsaved cards as they are.
    const std::optional<std::string> file = AskCardFile(FileChoice::Open, "Load Cards");
    if (!file || !FileExists(*file)) return;
    // The reads and the check of the pictures list each folder the cards' pictures are looked
    // for in once.
    const PictureLookupBatch lookups;
    if (!ReadsWhole(*file, List<Card>(1), s.Players[1].Id, 1, kReadReplace)) return;
    // Each load starts from no templates: another file's would be written into this one.
    List<Card> cards(1);
    List<CardTemplate> templates;
    ReadTrace trace;
    if (!ReadForDesigner(*file, cards, kReadReplace, templates, trace)) return;
    if (!HoldsCardsOrTemplates(cards, templates)) {
        TellNothingIn(*file);
        return;
    }
    document = DocumentOf(*file, trace, cards, templates);
    PicturesBeside(nullptr);
    s.Templates = std::move(templates);
    s.EditIndex = 1;
    s.EditCards = std::move(cards);
    SortCollectionByName();
    form.LoadCombos();
    form.loadcommontraits();
    // A card test of the file before would start from that file's hands.
    ForgetCardTest();
    const ListBusyScope busy;
    s.EditIndex = 1;
    form.controls.CardCombo.Select(0);
    form.ShowSlot(1);
    form.UpdateCard();
}

void Designer::AddCardsFromFile() {
    State& s = St();
    const std::optional<std::string> file = AskCardFile(FileChoice::Open, "Add Cards from File");
    if (!file || !FileExists(*file)) return;
    const PictureLookupBatch lookups;
    if (s.EditIndex >= 1) form.Commit();
    if (!ReadsWhole(*file, s.EditCards, s.Players[1].Id, 1, kReadAppend)) return;
    const Card shown = s.EditCards.Has(s.EditIndex) ? s.EditCards[s.EditIndex] : Card{};
    List<Card> cards = s.EditCards;
    const int firstAdded = cards.size() + 1;
    List<CardTemplate> added;
    ReadTrace trace;
    if (!ReadForDesigner(*file, cards, kReadAppend, added, trace)) return;
    const CardDocument theirs = DocumentOf(*file, trace, cards, added);
    // The author's own templates stay; the added file gives only those of new names.
    std::vector<std::pair<int, int>> templateSlots;
    for (int k = 1; k <= added.size(); ++k) {
        const CardTemplate& t = added[k];
        if (t.card.Name.empty()) continue;
        bool known = false;
        for (const CardTemplate& own : s.Templates)
            known = known || own.card.Name == t.card.Name;
        if (!known) templateSlots.push_back({k, s.Templates.PushBack(t)});
    }
    AddToDocument(document, theirs, cards, firstAdded, s.Templates, templateSlots);
    // The file's cost card prices its cards, and its game file names the rules of its test.
    if (const std::optional<Card> cost = document.CostCard()) s.CostCard = *cost;
    if (const std::optional<std::string> gameFile = document.GameFile();
        gameFile && !gameFile->empty())
        s.GameFile = *gameFile;
    s.EditCards = std::move(cards);
    SortCollectionByName();
    form.LoadCombos();
    form.loadcommontraits();
    // The form goes on with the card it showed, wherever the sort put it.
    s.EditIndex = static_cast<int16_t>(SlotAfterSort(s.EditCards, shown, s.EditIndex));
    form.controls.CardCombo.Select(s.EditIndex - 1);
    form.ShowSlot(s.EditIndex);
}

bool Designer::SaveCardFile(SaveWay way) {
    State& s = St();
    if (s.EditIndex >= 1) form.Commit();
    if (!SaveLeavingIncludedChanges(document) || !SaveLosingWhatIsNotHeld(document)) return false;
    // Cards never saved to a file stay without a set until their file is saved again.
    const bool firstSave = document.path.empty();
    std::string file = document.path;
    if (way == SaveWay::NewFile || file.empty()) {
        const char* title = way == SaveWay::NewFile ? "Save Cards As..." : "Save Cards";
        const std::optional<std::string> chosen = AskCardFile(FileChoice::Save, title);
        if (!chosen) return false;
        file = *chosen;
    }
    if (!SaveOverChangesOnDisk(document, file)) return false;
    const bool sorted = way == SaveWay::CardFile;
    if (sorted) {
        const Card shown = s.EditCards.Has(s.EditIndex) ? s.EditCards[s.EditIndex] : Card{};
        SortCards(s.EditCards, "NAME", 0);
        {
            const ListBusyScope busy;
            form.LoadCombos();
        }
        // The sort moves cards: the form goes on with the card it showed, wherever it now lies.
        s.EditIndex = static_cast<int16_t>(SlotAfterSort(s.EditCards, shown, s.EditIndex));
        form.controls.CardCombo.Select(s.EditIndex - 1);
    }
    // Every card names the file written as its set, so collections refresh it from that file.
    const std::string setName = firstSave ? std::string() : SetFileName(file);
    const std::vector<std::string> had = Stamp(setName);
    std::optional<DocumentWrite> write;
    Guarded("SaveCards", [&] { write = WriteDocument(document, setName, file, &s.EditCards); });
    const bool saved = write && ShowUnsaved(SaveDataFileReason(s.CurrentFolder, file, write->text,
                                                               PathOrigin::Chosen));
    if (saved) {
        const CardDocument before = std::exchange(document, std::move(write->written));
        SetColFileName(file, 1);
        PicturesBeside(&before);
    } else {
        Unstamp(had);
    }
    if (sorted) form.ShowSlot(s.EditIndex);
    return saved;
}

namespace {

// The cards named when a save tells which pictures its file will not find; the rest are counted.
constexpr std::size_t kPicturesNamed = 10;

bool SameBytes(const fs::path& a, const fs::path& b) {
    const std::optional<std::string> one = ReadWholeFile(a);
    const std::optional<std::string> other = ReadWholeFile(b);
    return one && other && *one == *other;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return a == b || fs::equivalent(a, b, ec);
}

// A picture of a card of the file written, beside the folder its card came from: copied beside
// the file when it is not there. Why it could not be; empty when it was or need not be.
std::string CopyBeside(const std::string& name, const Card& card, CardPictureFinder& finder,
                       const fs::path& fromFolder, const fs::path& toFolder) {
    if (fs::path(name).is_absolute()) return {};
    const std::string source = finder.Find(name, fromFolder);
    std::error_code ec;
    if (source.empty() || !LiesInside(source, {fromFolder})) return {};
    const fs::path target = ResolveDataPath(toFolder, name);
    if (!LiesInside(target, {toFolder})) return {};
    if (fs::exists(fs::symlink_status(target, ec))) {
        if (SameBytes(source, target)) return {};
        if (!TheDialogs().YesNo("\"" + name + "\" already exists in " + toFolder.string() +
                                    " and is not the picture of " + card.Name + " in " +
                                    fromFolder.string() + ". Replace it?",
                                kTitle))
            return "another file of that name stays";
    }
    std::string reason;
    const std::optional<std::string> bytes = ReadWholeFile(source, &reason);
    if (!bytes) return "it cannot be read: " + reason;
    fs::create_directories(target.parent_path(), ec);
    reason = AtomicSave(target, *bytes);
    if (!reason.empty()) return "it cannot be copied: " + reason;
    finder.Written(target);
    return {};
}

// Whether the card's file gives the picture's location beside its name ("name.jpg:location"),
// where the game shows it from, and a file is there.
bool AtLocation(const Card& card, const std::string& name) {
    for (const auto& [shown, location, item] :
         {std::tuple{&card.Picture, &card.PictureUrl, &card.PictureItem},
          std::tuple{&card.Thumbnail, &card.ThumbnailUrl, &card.ThumbnailItem}})
        if (*shown == name && !item->empty() && !location->empty() &&
            !GetImagePath(*location, 0).empty())
            return true;
    return false;
}

// Where the cards show their pictures from, found again from the folder of the file they now
// belong to, as a read of it finds them: the card test shows them from there. A location the file
// gave beside a name stays.
void RelocatePictures(const CardDocument& document, CardPictureFinder& finder) {
    State& s = St();
    auto relocate = [&](Card& card) {
        const fs::path folder = document.PictureFolderOf(card);
        if (card.PictureItem.empty()) card.PictureUrl = finder.Find(card.Picture, folder);
        if (card.ThumbnailItem.empty()) card.ThumbnailUrl = finder.Find(card.Thumbnail, folder);
    };
    for (Card& card : s.EditCards)
        if (!card.Name.empty()) relocate(card);
    if (!s.CurrentCard.Name.empty()) relocate(s.CurrentCard);
}

// The card test and view show the cards' pictures from the folders of the files they came from,
// which the author chose, wherever they lie.
void ShowPicturesFrom(const CardDocument& document) {
    std::vector<fs::path> folders;
    if (!document.Folder().empty()) folders.push_back(document.Folder());
    for (const DocumentEntry& entry : document.entries)
        if (entry.origin == CardOrigin::Added &&
            std::find(folders.begin(), folders.end(), entry.folder) == folders.end())
            folders.push_back(entry.folder);
    St().CardFileFolders = std::move(folders);
}

}  // namespace

void Designer::PicturesBeside(const CardDocument* before) {
    const fs::path to = document.Folder();
    // The cards' pictures lie beside the file they came from: an added file's, or the document's.
    // A card the document before held as it is now was looked at when it came.
    std::map<std::pair<int32_t, std::string>, fs::path> added;
    std::unordered_set<const CardTemplate*> held;
    if (before)
        for (const DocumentEntry& entry : before->entries) {
            held.insert(entry.asRead.get());
            if (entry.origin == CardOrigin::Added && !entry.isTemplate)
                added[{entry.asRead->card.GID, entry.asRead->card.UniqueName}] = entry.folder;
        }
    const fs::path ownFolder = before ? before->WriteFolder() : to;
    const bool ownMoved = !SameFolder(ownFolder, to);
    CardPictureFinder finder;
    std::vector<std::string> unfound;
    for (const DocumentEntry& entry : document.entries) {
        if (entry.origin != CardOrigin::ThisFile || entry.isTemplate) continue;
        const Card& card = entry.asRead->card;
        const auto came = added.empty() ? added.end() : added.find({card.GID, card.UniqueName});
        const fs::path& from = came != added.end() ? came->second : ownFolder;
        const bool moved = came != added.end() ? !SameFolder(from, to) : ownMoved;
        if (!moved && held.count(entry.asRead.get())) continue;
        for (const std::string& name : PictureNamesOf(card)) {
            const bool shown = name == card.Picture || name == card.Thumbnail;
            if (!moved && !shown) continue;
            const std::string why = moved ? CopyBeside(name, card, finder, from, to) : "";
            if (!why.empty() || (shown && finder.Find(name, to).empty() && !AtLocation(card, name)))
                unfound.push_back(card.Name + " (\"" + name + "\"" +
                                  (why.empty() ? "" : ": " + why) + ")");
        }
    }
    if (ownMoved) RelocatePictures(document, finder);
    if (unfound.empty()) return;
    const std::string names =
        NamesAndMore(unfound, kPicturesNamed, static_cast<long long>(unfound.size()));
    TheDialogs().Message(fs::path(document.path).filename().string() +
                             " names pictures that are neither beside it nor on the picture "
                             "search path: " +
                             names + ".",
                         kTitle);
}

void Designer::SaveCards() {
    SaveCardFile(SaveWay::CardFile);
}

void Designer::SaveCardsAs() {
    SaveCardFile(SaveWay::NewFile);
}

void Designer::CreateCustomEnemy() {
    State& s = St();
    if (NeedsCardFile()) return;
    form.Commit();
    s.EnemyCards = List<Card>(1);
    PrepareOpponentDeck();
    HandOverCard();
    peers_.EditEnemyDeck();
    FinishOpponentDeck();
    ComeBack();
}

void Designer::EditExistingEnemy() {
    State& s = St();
    const std::optional<std::string> file = AskCardFile(FileChoice::Open, "Edit Existing Enemy");
    if (!file || !FileExists(*file)) return;
    if (!ReadsWhole(*file, List<Card>(1), s.Players[2].Id, 0, kReadReplace)) return;
    form.Commit();
    s.EnemyCards = List<Card>(1);
    // The file's deck cards are gathered in the opponent's deck: it starts empty, so no card of
    // an opponent read before stays in it.
    s.Players[2].Deck.Clear();
    if (!ReadCards(s.EnemyCards, *file, s.Players[2], 0, "", kReadReplace)) return;
    s.EnemyCards = s.Players[2].Deck;
    if (s.EnemyCards.empty()) s.EnemyCards.Resize(1);
    PrepareOpponentDeck();
    HandOverCard();
    peers_.EditEnemyDeck();
    FinishOpponentDeck();
    ComeBack();
}

void Designer::WriteStoreOrStarter(const char* title, const char* prompt, const char* unnamed,
                                   int starter) {
    State& s = St();
    if (s.EditIndex >= 1) form.Commit();
    const std::optional<std::string> file = AskCardFile(FileChoice::Save, title);
    if (!file) return;
    const std::optional<std::string> name = TheDialogs().Input(prompt, kTitle, "");
    if (!name) return;
    if (name->empty()) {
        TheDialogs().Message(unnamed, kTitle);
        return;
    }
    SaveCollection(s.EditCards, *file, "#CARDINDECK", *name, starter, PathOrigin::Chosen,
                   document.path);
}

void Designer::CreateCardStore() {
    WriteStoreOrStarter("Create Card Store", "Name of store?",
                        "The store needs a name; nothing was written.", 0);
}

void Designer::CreateStarterDeckBuilder() {
    WriteStoreOrStarter("Create Starter Deck Builder", "Name of starter deck?",
                        "The starter deck needs a name; nothing was written.", 1);
}

void Designer::TestCards() {
    if (NeedsCardFile()) return;
    ShowPicturesFrom(document);
    PrepareCardTest();
    form.Commit();
    HandOverCard();
    peers_.ShowDeckManagerFor(kCardTest);
    TheDialogs().Message(
        "Choose the cards you would like to test.  You may place cards in the player's starting "
        "hand or already in play.  When done, click the Play button.",
        kTitle);
}

void Designer::ViewCards() {
    if (NeedsCardFile()) return;
    ShowPicturesFrom(document);
    form.Commit();
    PrepareCardView();
    HandOverCard();
    peers_.ShowDeckManagerFor(kCardView);
}

void Designer::ShowCardOfList(int slot) {
    State& s = St();
    // The card chosen in the card view is shown instead of the one handed over, in the
    // designer's own list, which a sort in the card view may have reordered meanwhile.
    const Card chosen = s.EditCards.Has(slot) ? s.EditCards[slot] : Card{};
    if (handedOver_) {
        s.EditCards = std::move(handedOver_->cards);
        s.EditIndex = handedOver_->index;
        handedOver_.reset();
    }
    const int found = SlotOf(s.EditCards, chosen);
    if (found != 0) s.EditIndex = static_cast<int16_t>(found);
    Activate();
    form.controls.CardCombo.Select(s.EditIndex - 1);
    form.ShowSlot(s.EditIndex);
}

void Designer::HandOverCard() {
    const State& s = St();
    handedOver_ = HandOver{s.CurrentCard, s.EditCards, s.EditIndex};
}

void Designer::TakeBackCard() {
    if (!handedOver_) return;
    State& s = St();
    s.CurrentCard = std::move(handedOver_->card);
    // A sort in the deck manager reorders EditCards under the slot the designer shows: its list
    // comes back as it was, the slot still holding the card on the form.
    s.EditCards = std::move(handedOver_->cards);
    s.EditIndex = handedOver_->index;
    handedOver_.reset();
}

void Designer::ComeBack() {
    TakeBackCard();
    // The card list points at the card the form shows.
    form.controls.CardCombo.Select(St().EditIndex - 1);
    Activate();
}

}  // namespace dv::ui
