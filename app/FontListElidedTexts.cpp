#include "app/FontListElidedTexts.h"

#include <QFontMetrics>
#include <QTransform>

namespace app {

const QStaticText& TFontListElidedTexts::Elided(const QFont& font, const QString& text, int width)
{
    if (font != FFont || font.resolveMask() != FFont.resolveMask()) {
        FTexts.clear();
        FFont = font;
    }
    const std::pair<QString, int> key(text, width);
    if (const auto found = FTexts.constFind(key); found != FTexts.constEnd())
        return found.value();
    // Beyond the bound the texts are measured afresh: a list seldom shows that many.
    if (FTexts.size() >= FLimit)
        FTexts.clear();
    QStaticText laidOut(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font);
    return FTexts.insert(key, laidOut).value();
}

} // namespace app
