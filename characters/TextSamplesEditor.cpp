/*
 * Edits a copy of the samples, the current index and the text in use, and hands back a new
 * TTextSamples from Result. Title and text edits to the current sample also change the text in
 * use. Delete and Move keep FCurrent on the same sample by remapping its index.
 */
#include "characters/TextSamplesEditor.h"

#include "characters/BigEndianStream.h"
#include "characters/PreviewTextsEditor.h"

namespace characters {

TTextSamplesEditor::TTextSamplesEditor(const TTextSamples& samples)
    : FSamples(samples.Samples())
    , FCurrent(samples.SelectedIndex())
    , FCurrentName(samples.CurrentName())
    , FCurrentLines(samples.CurrentLines())
{
}

QString TTextSamplesEditor::TextOf(const TTextSample& sample)
{
    return sample.Lines.join(QLatin1Char('\n'));
}

int TTextSamplesEditor::Add()
{
    FSamples.push_back({QStringLiteral("New text sample"), {}});
    return Count() - 1;
}

int TTextSamplesEditor::Delete(int index)
{
    if (!Valid(index))
        return -1;
    if (index == FCurrent)
        // The panel keeps showing the text, no longer as a stored sample.
        FCurrentName = FSamples[static_cast<std::size_t>(index)].Name + QLatin1Char('*');
    FSamples.erase(FSamples.begin() + index);
    FCurrent = IndexAfterDelete(FCurrent, index);
    return SelectionAfterDelete(index, Count());
}

void TTextSamplesEditor::SetTitle(int index, const QString& title)
{
    if (!Valid(index))
        return;
    FSamples[static_cast<std::size_t>(index)].Name = title;
    if (index == FCurrent)
        FCurrentName = title;
}

void TTextSamplesEditor::SetText(int index, const QString& text)
{
    if (!Valid(index))
        return;
    // The text is split into lines and the one list goes to both the sample and, for the current
    // one, the text in use.
    const QStringList lines = SplitLines(text);
    FSamples[static_cast<std::size_t>(index)].Lines = lines;
    if (index == FCurrent)
        FCurrentLines = lines;
}

int TTextSamplesEditor::Move(int from, int to)
{
    if (!Valid(from) || !Valid(to) || from == to)
        return from;
    // After the erase, inserting at to puts the sample at final index to: moving 0 to 2 in A,B,C
    // gives B,C,A. Because to is below the old count, it is at most the shortened size.
    TTextSample moved = std::move(FSamples[static_cast<std::size_t>(from)]);
    FSamples.erase(FSamples.begin() + from);
    FSamples.insert(FSamples.begin() + to, std::move(moved));
    FCurrent = IndexAfterMove(FCurrent, from, to);
    return to;
}

TTextSamples TTextSamplesEditor::Result() const
{
    TTextSamples samples;
    for (const TTextSample& sample : FSamples)
        samples.Add(sample);
    // Sets the index, turning an out-of-range one into -1; the name and lines it copies are
    // replaced just below.
    samples.Select(FCurrent);
    // The text in use may differ from its sample (as stored), so it is kept as it is.
    samples.SetCurrentName(FCurrentName);
    samples.SetCurrentLines(FCurrentLines);
    return samples;
}

} // namespace characters
