#pragma once

// The texts of the font lists' text columns as they fit their cells: the same few texts
// ("Regular", "TrueType", "False", file sizes) come back in thousands of rows and at every
// paint, and eliding one measures it with the text engine. Kept per font, text and width, up
// to a bound. Main thread only.

#include <QFont>
#include <QHash>
#include <QString>

#include <utility>

namespace app {

class TFontListElidedTexts {
public:
    explicit TFontListElidedTexts(int limit = 20000) : FLimit(limit) {}

    // text elided at the right to width pixels in font, as QFontMetrics::elidedText does.
    const QString& Elided(const QFont& font, const QString& text, int width);
    int Count() const { return static_cast<int>(FTexts.size()); }

private:
    int FLimit;
    QFont FFont;
    QHash<std::pair<QString, int>, QString> FTexts;
};

} // namespace app
