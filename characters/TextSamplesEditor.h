#pragma once

// The editing rules of the text samples in the options dialog. The current sample (the one
// the Sample panel shows) stays the same sample through reordering; editing its text changes
// the text in use; deleting it leaves the text in use, named after it with a "*".

#include "characters/TextSamples.h"

#include <vector>

namespace characters {

class TTextSamplesEditor {
public:
    explicit TTextSamplesEditor(const TTextSamples& samples);

    const std::vector<TTextSample>& Samples() const { return FSamples; }
    int Count() const { return static_cast<int>(FSamples.size()); }
    int Current() const { return FCurrent; }
    const QString& CurrentName() const { return FCurrentName; }
    const QStringList& CurrentLines() const { return FCurrentLines; }

    // Appends "New text sample" and answers its index.
    int Add();
    // Removes the sample and answers the one to select next (the next one, or the one
    // before for the last; -1 when none is left).
    int Delete(int index);
    void SetTitle(int index, const QString& title);
    void SetText(int index, const QString& text);
    int Move(int from, int to);

    // The sample's lines as one text, lines ending with "\n" but the last.
    static QString TextOf(const TTextSample& sample);

    TTextSamples Result() const;

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    std::vector<TTextSample> FSamples;
    int FCurrent = -1;
    QString FCurrentName;
    QStringList FCurrentLines;
};

} // namespace characters
