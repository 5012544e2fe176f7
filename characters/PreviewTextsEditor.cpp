/*
 * Edits a copy of a collection's entries, chosen index and symbol-text settings, then builds a new
 * collection with Result. Delete and Move remap FCurrent through the free index functions so that
 * the same entry stays chosen as positions shift. SelectionAfterDelete answers which row the
 * dialog should select next, separately from FCurrent.
 */
#include "characters/PreviewTextsEditor.h"

#include <algorithm>

namespace characters {

// Moving 1 to 3 maps 1→3, 2→1, 3→2; moving 3 to 1 maps 3→1, 1→2, 2→3; other indexes keep their
// place.
int IndexAfterMove(int index, int from, int to)
{
    if (index == from)
        return to;
    if (from < index && index <= to)
        return index - 1;
    if (to <= index && index < from)
        return index + 1;
    return index;
}

int IndexAfterDelete(int index, int removed)
{
    // A current of -1 stays -1, because no removed index is below it.
    if (index == removed)
        return -1;
    return removed < index ? index - 1 : index;
}

int SelectionAfterDelete(int removed, int count)
{
    if (count <= 0)
        return -1;
    // With 3 entries, deleting 2 leaves count 2 and selects 1; deleting 0 selects 0, the entry
    // that followed.
    return std::min(removed, count - 1);
}

TPreviewTextsEditor::TPreviewTextsEditor(const TPreviewTexts& texts)
    : FEntries(texts.Texts())
    , FCurrent(texts.SelectedIndex())
    , FUseSymbolText(texts.UseSymbolText())
    , FSymbolText(texts.SymbolText())
{
}

int TPreviewTextsEditor::Add()
{
    if (FEntries.empty())
        // The face's own name: the placeholder the font lists fill in.
        FEntries.push_back({QStringLiteral("Font Name"), QStringLiteral("{Font_Name}")});
    else
        FEntries.push_back({QStringLiteral("New preview text"), QString()});
    return Count() - 1;
}

int TPreviewTextsEditor::Delete(int index)
{
    if (!Valid(index))
        return -1;
    FEntries.erase(FEntries.begin() + index);
    FCurrent = IndexAfterDelete(FCurrent, index);
    return SelectionAfterDelete(index, Count());
}

void TPreviewTextsEditor::SetTitle(int index, const QString& title)
{
    if (Valid(index))
        FEntries[static_cast<std::size_t>(index)].Name = title;
}

void TPreviewTextsEditor::SetText(int index, const QString& text)
{
    if (Valid(index))
        FEntries[static_cast<std::size_t>(index)].Text = text;
}

int TPreviewTextsEditor::Move(int from, int to)
{
    if (!Valid(from) || !Valid(to) || from == to)
        return from;
    // Erasing before inserting makes to the entry's final index whichever way it moves.
    TPreviewText moved = std::move(FEntries[static_cast<std::size_t>(from)]);
    FEntries.erase(FEntries.begin() + from);
    FEntries.insert(FEntries.begin() + to, std::move(moved));
    FCurrent = IndexAfterMove(FCurrent, from, to);
    return to;
}

TPreviewTexts TPreviewTextsEditor::Result() const
{
    TPreviewTexts texts;
    for (const TPreviewText& entry : FEntries)
        texts.Add(entry);
    // An empty list keeps -1, and Select rejects any index that is out of range.
    texts.Select(FCurrent < 0 && !FEntries.empty() ? 0 : FCurrent);
    texts.SetUseSymbolText(FUseSymbolText);
    texts.SetSymbolText(FSymbolText);
    return texts;
}

} // namespace characters
