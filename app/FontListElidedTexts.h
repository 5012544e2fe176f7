#pragma once

// The texts of the font lists' text columns as they fit their cells, laid out: the same few
// texts ("Regular", "TrueType", "False", file sizes) come back in thousands of rows and at
// every paint, and eliding one measures it with the text engine, drawing it shapes it again.
// Kept per font, text and width, up to a bound. Main thread only.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <utility>

namespace app {

class TFontListElidedTexts {
public:
    explicit TFontListElidedTexts(int limit = 8000) : FLimit(limit) {}

    // text elided at the right to width pixels in font, as QFontMetrics::elidedText does,
    // laid out as plain text in font.
    const QStaticText& Elided(const QFont& font, const QString& text, int width);
    int Count() const { return static_cast<int>(FTexts.size()); }

private:
    int FLimit;
    QFont FFont;
    QHash<std::pair<QString, int>, QStaticText> FTexts;
};

} // namespace app
