/*
 * Builds random card data files from one seeded Mersenne Twister, so a seed always gives the same
 * sequence of files. Make sets the line end for the whole file, asks Card for one to eight card
 * pieces and OtherLine for up to five more, scatters those and the optional parts and include
 * pieces at random positions, then joins them after an optional prefix and header. Card builds on
 * Key, Picture, Details and StrayLine, and every helper appends lineEnd_, so none should be called
 * before Make has set it. serial_ only grows, which keeps names, picture files and unique names
 * distinct across every file of one generator; twinKey_ carries a key from one Card call to the
 * next.
 */
#include "tests/data/card_file_generator.h"

#include <array>

namespace dv::test {
namespace {

// Names with non-ASCII bytes, a comma, doubled quotes and leading and trailing blanks; Name adds a
// serial number, so two picks of one entry still differ.
constexpr std::array<const char*, 8> kNames = {"Fox",
                                               "\xC3\x89lan Vital",
                                               "\xD0\xA1\xD0\xBE\xD0\xB2\xD0\xB0",
                                               "\xE7\x8B\x90\xE3\x81\xAE\xE7\x81\xAF",
                                               "Moss, the Quiet",
                                               "Say \"Hi\"",
                                               "Ash",
                                               "  Spaced  "};
// The empty entry makes a quoted item of nothing; the last has a tab and a trailing blank, which a
// reader that trims would change.
constexpr std::array<const char*, 7> kTexts = {"About",
                                               "commas, here, and there",
                                               "a \"quoted\" word",
                                               "l\xC3\xADnea \xE2\x80\x94 dash",
                                               "<b>bold</b> text",
                                               "",
                                               "tabs\tand  blanks "};
// One entry carries its own quotes because its comma would otherwise split the item; Details
// inserts triggers unquoted.
constexpr std::array<const char*, 6> kTriggers = {
    "TURNSTART",         "TURNEND", "PHASE1", "\"MENU:TURNSTART:Pray, twice\"",
    "MENU:TURNEND:Rest", "PRICE"};
constexpr std::array<const char*, 5> kTargets = {"SELF", "ALL", "TARGETCARD", "NOBODY",
                                                 "GIDCARD:TRAIT/X"};
// Quoted doubles the quotes of the second script again, and the comma of the last stays inside one
// item only through that quoting.
constexpr std::array<const char*, 4> kScripts = {"MODTRAIT:HP:1", "ECHO:\"\"boo\"\", she said",
                                                 "REQTRAIT:HP:MODTRAIT:HP:-1",
                                                 "SETTRAIT:NOTE:a, b"};

}  // namespace

// A quarter of the time two texts are joined by the file's line end, so the quoted item holding it
// runs over two lines of the file.
std::string CardFileGenerator::Text() {
    std::string text = kTexts[static_cast<std::size_t>(Pick(kTexts.size()))];
    if (OneIn(4)) text += lineEnd_ + kTexts[static_cast<std::size_t>(Pick(kTexts.size()))];
    return text;
}

// The serial follows the name after a blank, as in "Ash 12"; since it is drawn from serial_, no
// two calls give the same name.
std::string CardFileGenerator::Name() {
    return std::string(kNames[static_cast<std::size_t>(Pick(kNames.size()))]) + " " +
           std::to_string(++serial_);
}

// Doubles each quote and wraps the whole: a "quoted" word becomes "a ""quoted"" word" between
// outer quotes. It draws no random number.
std::string CardFileGenerator::Quoted(const std::string& text) const {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The serial is taken before the pick, so every call moves serial_ on, even one that returns an
// empty item. Of the four kinds only the second lists its name in file.pictures, the files the
// document test writes beside the card file; the third names a file nobody writes, the fourth is
// the "name:location" form.
std::string CardFileGenerator::Picture(File& file) {
    const std::string name = "Card-" + std::to_string(++serial_) + ".jpg";
    switch (Pick(4)) {
        case 0:
            return "";
        case 1:
            file.pictures.push_back(name);
            return name;
        case 2:
            return name;  // missing
        default:
            return name + ":Pictures/" + name;
    }
}

// Writes the detail lines that follow a card line; template_ adds the #TEMPLATEDATA line that only
// template cards get.
std::string CardFileGenerator::Details(bool template_) {
    std::string out;
    if (OneIn(3)) {
        out += "#TRAIT, \"HP:" + std::to_string(Pick(9)) + "\", #TRAIT, " +
               Quoted("NOTE:" + Text()) + ", " + lineEnd_;
        // A stray line between two detail lines of one card, so the card's lines are not one
        // unbroken run.
        if (OneIn(4)) out += StrayLine();
        if (OneIn(2)) out += "#TRAITACTIONDESC, HP, " + Quoted(Text()) + lineEnd_;
    } else if (OneIn(2)) {
        out += "#TRAIT, CREATURE" + lineEnd_;
    }
    if (OneIn(6)) out += StrayLine();
    // Zero to two effects, each of a random target, trigger and quoted script.
    for (int e = Pick(3); e > 0; --e)
        out += "#EFFECT, " +
               std::string(kTargets[static_cast<std::size_t>(Pick(kTargets.size()))]) + ", " +
               kTriggers[static_cast<std::size_t>(Pick(kTriggers.size()))] + ", " +
               Quoted(kScripts[static_cast<std::size_t>(Pick(kScripts.size()))]) + lineEnd_;
    // Three cards in four get #EXTRADATA: a rarity 0 to 5, a start time or nothing, an empty item,
    // and one item of three sources and eight region numbers joined by '%'.
    if (!OneIn(4))
        out += "#EXTRADATA, " + std::to_string(Pick(6)) + ", " + (OneIn(2) ? "TURNSTART" : "") +
               ", , art" + std::to_string(Pick(3)) + ".jpg%backs-generic.bmp%%" +
               std::to_string(Pick(100)) + "%0%0%0%0%0%0%0" +
               // Without its last item, the line takes the next one: here an empty line.
               (OneIn(8) ? lineEnd_ : ", ") + lineEnd_;
    // The third item of #TEMPLATEDATA is a number from 0 to 69999.
    if (template_)
        out += "#TEMPLATEDATA, back" + std::to_string(Pick(3)) + ".bmp, , " +
               std::to_string(Pick(70000)) + lineEnd_;
    if (OneIn(6)) out += "#DUPLICATE, 2" + lineEnd_;
    return out;
}

// Three kinds, each one line: a "//" note, a directive word of no known directive, and a star
// comment of the same form Card puts above a card.
std::string CardFileGenerator::StrayLine() {
    switch (Pick(3)) {
        case 0:
            return "// note " + std::to_string(Pick(100)) + lineEnd_;
        case 1:
            return "#NOTADIRECTIVE, kept" + lineEnd_;
        default:
            return "*** balanced in v2: keep POWER at " + std::to_string(Pick(9)) + " ***" +
                   lineEnd_;
    }
}

// Of eight picks: one empty key, one ":id" alone, two the bare unique name, four "name:id", as
// "U7:4213"; an id always lies in 1 to 900000.
std::string CardFileGenerator::Key(const std::string& uniqueName) {
    switch (Pick(8)) {
        case 0:
            return "";
        case 1:
            return ":" + std::to_string(1 + Pick(900000));
        case 2:
        case 3:
            return uniqueName;
        default:
            return uniqueName + ":" + std::to_string(1 + Pick(900000));
    }
}

// Returns one card piece with its detail lines. uniqueName feeds the key only of cards that are
// not twins.
std::string CardFileGenerator::Card(const Options& options, File& file,
                                    const std::string& uniqueName) {
    const std::string name = Name();
    // Now and then two cards of one key, unique name and identifier, in the player's deck.
    const bool twin = !twinKey_.empty();
    // A call that follows a twin's first card reuses its key; the ternary then sees twin as true
    // and clears twinKey_, so a pair is always exactly two consecutive calls.
    const std::string key = twin ? twinKey_ : Key(uniqueName);
    // One card in ten of those that are not a twin's second starts a pair: its own key becomes
    // "TwinN:id", which the next call repeats. If it is the last card of a file, Make clears the
    // key before the next file.
    twinKey_ = !twin && OneIn(10)
                   ? "Twin" + std::to_string(++serial_) + ":" + std::to_string(1 + Pick(900000))
                   : "";
    // Both cards of a pair are star-bannered PLAYERDECK lines with a blank line after their
    // details, never templates.
    if (twin || !twinKey_.empty())
        return std::string(41, '*') + " " + name + lineEnd_ + "#CARD, PLAYERDECK, " + Quoted(name) +
               ", " + Quoted(twin ? key : twinKey_) + ", , , , #FFFFFF, " + Quoted(Text()) +
               lineEnd_ + Details(false) + lineEnd_;
    // The set item is the file's own name, "Old Set.txt" or empty, one third each.
    const std::string set = OneIn(3) ? options.fileName : OneIn(2) ? "Old Set.txt" : "";
    // Nine items after the directive word: zone, name, key, set, picture, thumbnail, colour,
    // description. The colour is '#' and six digits, 100000 to 899999.
    auto cardLine = [&](const std::string& zone) {
        return "#CARD, " + zone + ", " + Quoted(name) + ", " + Quoted(key) + ", " + set + ", " +
               Picture(file) + ", " + Picture(file) + ", #" +
               std::to_string(100000 + Pick(800000)) + ", " + Quoted(Text()) + lineEnd_;
    };
    // Six items and no key, so the reader gets a card of no unique name; the fifth item, "Cost "
    // and a text, is the cost text that the document test expects an edit to name as lost.
    auto sixItems = [&](const std::string& directive) {
        return directive + ", " + Quoted(name) + ", " + Picture(file) + ", " + Picture(file) +
               ", #FF00" + std::to_string(10 + Pick(89)) + ", " + Quoted("Cost " + Text()) + ", " +
               Quoted(Text()) + lineEnd_;
    };
    // Two cards in three get a 41-star banner with the card's name; a fifth of cards also get a
    // star comment above it.
    std::string banner = OneIn(3) ? "" : std::string(41, '*') + " " + name + lineEnd_;
    // The author's comment above a card is theirs, whatever an edit of the card writes.
    if (OneIn(5)) banner = "*** balanced in v2: keep POWER at 2 ***" + lineEnd_ + banner;
    // With anyLine off only the first five kinds are picked: collection and player deck card
    // lines, six-item collection lines and #REFCOLLECTION.
    const int kinds = options.anyLine ? 16 : 5;
    switch (Pick(kinds)) {
        case 0:
        case 1:
            return banner + cardLine("COLLECTION") + Details(false) + lineEnd_;
        case 2:
            // Unlike the kinds around it, no blank line follows, so the next piece starts right
            // after the details.
            return banner + cardLine("PLAYERDECK") + Details(false);
        case 3:
            return sixItems("#COLLECTION") + Details(false) + lineEnd_;
        case 4:
            // Refers to RefA or RefB in Ref.txt, the set the document test writes with both cards.
            return "#REFCOLLECTION, " + std::string(OneIn(2) ? "RefA" : "RefB") + ", Ref.txt" +
                   lineEnd_;
        case 5:
            return banner + cardLine(OneIn(2) ? "#TEMPLATE" : "TEMPLATE") + Details(true) +
                   lineEnd_;
        case 6:
            return sixItems("#TEMPLATE") + Details(true);
        case 7:
            return cardLine(OneIn(2) ? "INDECK" : "CARDINDECK") + Details(false);
        case 8:
            return cardLine(OneIn(2) ? "INPLAY" : "NEUTRAL") + Details(false);
        case 9:
            return cardLine(OneIn(3)   ? "SIDEBOARD"
                            : OneIn(2) ? "PLAYER"
                                       : "INPLAYERDECK:2") +
                   Details(false);
        case 10:
            return sixItems(OneIn(2) ? "#CARDINDECK" : "#CARDINPLAY") + Details(false);
        case 11:
            return sixItems(OneIn(2) ? "#SIDEBOARDCARD" : "#NEUTRALCARD") + Details(false);
        case 12:
            // sixItems("") starts with ", " because the directive is empty; substr(2) drops it so
            // the name follows "1, " straight away.
            return "#CARDINPLAYERDECK, 1, " + sixItems("").substr(2) + Details(false);
        case 13:
            // Half the time a #REFINPLAYERDECK line for stored deck 3 follows on its own line.
            return std::string(OneIn(2) ? "#REFINDECK, RefA" : "#REFINPLAY, RefB") + ", Ref.txt" +
                   lineEnd_ + (OneIn(2) ? "#REFINPLAYERDECK, 3, RefA, Ref.txt" + lineEnd_ : "");
        case 14:
            // A trait action line, whose following detail lines belong to that trait action.
            return "#TRAITACTION, HP" + lineEnd_ + Details(false);
        default:
            return cardLine("TRAITACTION") + Details(false);
    }
}

// Lines that carry no card of the designer's own. Without anyLine only the first seven are picked:
// tokens, game file, last modified, star comment, blank line, blank line with spaces and a custom
// string.
std::string CardFileGenerator::OtherLine(const Options& options) {
    switch (Pick(options.anyLine ? 15 : 7)) {
        case 0:
            return "#TOKENS, " + std::to_string(Pick(1000)) + lineEnd_;
        case 1:
            // The second game file name is quoted because it holds a comma.
            return "#GAMEFILE, " + std::string(OneIn(2) ? "Mosslight.gam" : "\"Other, game.gam\"") +
                   lineEnd_;
        case 2:
            // Two spellings of the time stamp, each between '#' marks.
            return "#LASTMODIFIED, #" +
                   std::string(OneIn(2) ? "2024-05-01 10:00:00" : "1/2/2003 4:05:06 PM") + "#" +
                   lineEnd_;
        case 3:
            return "*** " + Text() + " ***" + lineEnd_;
        case 4:
            return lineEnd_;
        case 5:
            return "  " + lineEnd_;
        case 6:
            return "#CUSTOMSTRING, Names, " + Quoted(Text()) + lineEnd_;
        case 7:
            return "#DECKRULES, TRAITMINIMUM:#ANY#:30:" + lineEnd_;
        case 8:
            return "#STARTERDECK" + lineEnd_;
        // A deck whose list runs onto a second line and ends at #ENDOFDECK.
        case 9:
            return "#DECK, " + Quoted("Deck, " + std::to_string(Pick(9))) + ", 11, 12, " +
                   lineEnd_ + "13, #ENDOFDECK" + lineEnd_;
        case 10:
            // A list ends at its end word, or at the next directive, which it takes.
            return "#WONMISSIONS, First, Second, " +
                   std::string(OneIn(2) ? "#ENDWONMISSIONS" : "#TOKENS, 3") + lineEnd_;
        case 11:
            return "#PLAYERCARD" + lineEnd_;
        case 12:
            // The rules card and the cost card take the detail lines that follow them, as a card
            // does.
            return "#RULESCARD" + lineEnd_ + Details(false);
        case 13:
            return "#COSTCARD" + lineEnd_ + Details(false);
        default:
            return "Words of no directive, and more" + lineEnd_;
    }
}

// lineEnd_ is set first, LF one time in three and CRLF otherwise, because every piece below
// appends it; twinKey_ is cleared so no pair runs over two files.
CardFileGenerator::File CardFileGenerator::Make(const Options& options) {
    lineEnd_ = OneIn(3) ? "\n" : "\r\n";
    twinKey_.clear();
    File file;
    std::vector<std::string> pieces;
    std::vector<std::string> own;
    // 1 + Pick(cards) gives 1 to 8 cards with the default of 8.
    for (int c = 1 + Pick(options.cards); c > 0; --c) {
        std::string unique = "U" + std::to_string(++serial_);
        // With shared names, a third of cards take one of them; otherwise one in six reuses a
        // unique name drawn earlier in this file, which may itself be a shared one.
        if (!options.sharedNames.empty() && OneIn(3))
            unique = options.sharedNames[static_cast<std::size_t>(
                Pick(static_cast<int>(options.sharedNames.size())))];
        else if (!own.empty() && OneIn(6))
            unique = own[static_cast<std::size_t>(Pick(static_cast<int>(own.size())))];
        own.push_back(unique);
        pieces.push_back(Card(options, file, unique));
    }
    // Pick(size + 1) lets a piece land before the first or after the last, and each insert grows
    // the choices for the next.
    for (int o = Pick(6); o > 0; --o)
        pieces.insert(pieces.begin() + Pick(static_cast<int>(pieces.size()) + 1),
                      OtherLine(options));
    // A block of tokens from 900 to 998 and a cost card with one effect, ending in a blank line.
    if (options.parts)
        pieces.insert(pieces.begin() + Pick(static_cast<int>(pieces.size()) + 1),
                      "#TOKENS, " + std::to_string(900 + Pick(99)) + lineEnd_ + "#COSTCARD" +
                          lineEnd_ + "#EFFECT, SELF, PRICE, \"MODTRAIT:COST:9\"" + lineEnd_ +
                          lineEnd_);
    // Half the time the include has no zone item and a blank line after it, otherwise a COLLECTION
    // zone item on its own line.
    if (!options.include.empty()) {
        const std::string include = "#INCLUDE, " + options.include +
                                    (OneIn(2) ? lineEnd_ + lineEnd_ : ", COLLECTION" + lineEnd_);
        pieces.insert(pieces.begin() + Pick(static_cast<int>(pieces.size()) + 1), include);
    }
    // One file in ten starts with a fixed three-byte prefix before anything else.
    std::string text = OneIn(10) ? "\xEF\xBB\xBF" : "";
    // The writer's header, the first card just below its last line now and then.
    if (OneIn(5))
        text += std::string(41, '*') + lineEnd_ + "***********  CARD DATA FILE *************" +
                lineEnd_ + std::string(41, '*') + lineEnd_ + (OneIn(2) ? lineEnd_ : "");
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        std::string piece = pieces[p];
        // Now and then two directives share a line.
        if (p + 1 < pieces.size() && piece.ends_with(lineEnd_) && piece.front() == '#' &&
            piece.find(lineEnd_) + lineEnd_.size() == piece.size() && OneIn(8))
            piece = piece.substr(0, piece.size() - lineEnd_.size()) + ", ";
        text += piece;
    }
    // Now and then the last line has no line end.
    if (OneIn(8) && text.ends_with(lineEnd_)) text.resize(text.size() - lineEnd_.size());
    file.text = std::move(text);
    return file;
}

}  // namespace dv::test
