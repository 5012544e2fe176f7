#include "CharacterClipboard.h"

#include "BigEndianStream.h"
#include "RichTextWriter.h"

#include "catalogue/FontItem.h"

#include <QMimeData>

namespace characters {

namespace {

// The weight from which a face counts as bold (FW_BOLD).
constexpr int kBoldWeight = 700;

} // namespace

QString CharacterText(std::int32_t code)
{
    // The grid's code points are Unicode (or a symbol face's own codes), also below 256: they
    // are not taken through the locale's code page, which would turn U+00E9 into another
    // letter in a Cyrillic or Greek locale.
    if (code < 0 || code > 0x10FFFF)
        return {};
    const char32_t value = static_cast<char32_t>(code);
    return QString::fromUcs4(&value, 1);
}

QMimeData* ClipboardData(const QStringList& lines, const catalogue::TFontItem& face, bool plainOnly, int points)
{
    auto* data = new QMimeData;
    data->setText(JoinLines(lines));
    if (!plainOnly) {
        int style = 0;
        if (face.Weight() >= kBoldWeight)
            style |= kRtfBold;
        if (face.Italic())
            style |= kRtfItalic;
        data->setData(QStringLiteral("text/rtf"),
                      BuildRtf(lines, face.FamilyNameText(), style, false, face.Symbol(), points));
    }
    return data;
}

} // namespace characters
