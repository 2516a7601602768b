/*
 * Asks the author, before the designer saves its card file, about each loss the save would bring.
 * Each check returns true at once when there is nothing to ask. Otherwise the author's Yes or No
 * decides whether the save goes on. The cards or file are named in the question, at most five
 * cards by name.
 */
#include "ui/designer/included_cards.h"

#include <filesystem>
#include <string>
#include <vector>

#include "data/card_document.h"
#include "engine/model/files.h"
#include "engine/model/text_utils.h"
#include "ui/common/dialogs.h"

namespace dv::ui {
namespace {

// The cards named in the question; the rest are counted.
constexpr std::size_t kNamesAsked = 5;

}  // namespace

bool SaveLeavingIncludedChanges(const CardDocument& document) {
    const std::vector<std::string> changed = ChangedIncludedCards(document);
    if (changed.empty()) return true;
    const std::string names =
        NamesAndMore(changed, kNamesAsked, static_cast<long long>(changed.size()));
    return TheDialogs().YesNo(
        "These cards come from files that this card file includes, and their changes cannot be "
        "saved into those files: " +
            names +
            ". A save writes only this file's own lines and cards. Save without those changes?",
        "Duvenhall");
}

bool SaveLosingWhatIsNotHeld(const CardDocument& document) {
    const std::vector<std::string> lost = document.LostByEdits();
    if (lost.empty()) return true;
    const std::string names = NamesAndMore(lost, kNamesAsked, static_cast<long long>(lost.size()));
    return TheDialogs().YesNo(
        "These edited cards held what the designer does not write back, and a save of their "
        "edits loses it: " +
            names + ". Save without it?",
        "Duvenhall");
}

bool SaveOverChangesOnDisk(const CardDocument& document, const std::string& file) {
    // No question is asked when the document holds no blocks, or when the save goes to a file
    // other than the document's own.
    if (document.blocks.empty() || file != document.path) return true;
    std::error_code ec;
    // A file that is gone from disk, or whose existence cannot be checked, is written without
    // asking.
    if (!std::filesystem::exists(file, ec)) return true;
    const std::optional<std::string> onDisk = ReadWholeFile(file);
    // An unreadable file counts as changed: an empty onDisk falls through to the question.
    if (onDisk && *onDisk == document.Text()) return true;
    return TheDialogs().YesNo("\"" + file +
                                  "\" was changed on disk since the designer read it, and a save "
                                  "writes over those changes. Write over them?",
                              "Duvenhall");
}

}  // namespace dv::ui
