#pragma once

// The editing rules of the preview texts in the options dialog: entries added, deleted,
// renamed, rewritten and reordered while the chosen entry (the one the font lists show)
// stays the same entry.

#include "characters/PreviewTexts.h"

#include <vector>

namespace characters {

class TPreviewTextsEditor {
public:
    explicit TPreviewTextsEditor(const TPreviewTexts& texts);

    const std::vector<TPreviewText>& Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    // The entry the font lists show; -1 for none.
    int Current() const { return FCurrent; }

    // Appends "New preview text" (or, into an empty list, "Font Name" showing the face's
    // name) and answers its index.
    int Add();
    // Removes the entry and answers the one to select next: the one after it, or the one
    // before for the last, -1 when none is left.
    int Delete(int index);
    void SetTitle(int index, const QString& title);
    void SetText(int index, const QString& text);
    // Moves an entry to another place; the current entry stays current. Answers to.
    int Move(int from, int to);

    bool UseSymbolText() const { return FUseSymbolText; }
    void SetUseSymbolText(bool value) { FUseSymbolText = value; }
    const QString& SymbolText() const { return FSymbolText; }
    void SetSymbolText(const QString& value) { FSymbolText = value; }

    // The edited collection; without a current entry the first one becomes current.
    TPreviewTexts Result() const;

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    std::vector<TPreviewText> FEntries;
    int FCurrent = -1;
    bool FUseSymbolText = true;
    QString FSymbolText;
};

// Where the current index goes when the entry at from moves to to.
int IndexAfterMove(int index, int from, int to);
// Where the current index goes when the entry at removed goes; -1 when it was the current one.
int IndexAfterDelete(int index, int removed);
// The entry to select after the one at removed went from a list that now has count entries.
int SelectionAfterDelete(int removed, int count);

} // namespace characters
