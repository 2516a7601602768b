#pragma once
// The questions before a save of the designer's card file. A file that includes others is saved
// with only its own cards: what is changed in a card of an included file cannot be written there.
// An edited card is written in the writer's form, which leaves out what its lines held that the
// form has no place for. And the file on disk may have been changed by another program since it
// was read. The author hears of each before the save and may decline it.

#include <string>

#include "data/card_document.h"

namespace dv::ui {

// Whether a save of the designer's card file may go on: when cards of the files it includes were
// changed, the author is asked first whether to save without those changes; "No" saves nothing.
bool SaveLeavingIncludedChanges(const CardDocument& document);
// Likewise when edited cards' lines held what an edit does not write (a six-item line's cost
// text, an item no directive took, traits past what a card holds): the cards are named.
bool SaveLosingWhatIsNotHeld(const CardDocument& document);
// Likewise when `file`, the document's own file, differs on disk from what it was read as or
// last written as: the file is named.
bool SaveOverChangesOnDisk(const CardDocument& document, const std::string& file);

}  // namespace dv::ui
