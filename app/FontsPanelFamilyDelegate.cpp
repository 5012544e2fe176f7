/*
 * Paints one family entry of the Fonts panel's family list and sets its height. The style first
 * draws the selection and hover background with the text and icon removed. The type image of the
 * family's face goes at the left, then the name. The name is drawn in the face itself; symbol
 * faces and faces that cannot show their own name get the name in the interface font followed by a
 * sample in the face. Entries with no face, or whose drawing in the face fails, get plain text in
 * the view's font.
 */
#include "app/FontsPanelFamilyDelegate.h"

#include "app/FontListIcons.h"
#include "catalogue/DisplaySettings.h"
#include "catalogue/FontItem.h"

#include <QApplication>
#include <QPainter>

namespace app {

namespace {

// Height at 96 dpi; sizeHint scales it to the screen, so at 192 dpi an entry is 42 pixels high.
constexpr int kEntryHeight = 21;
constexpr int kImageLeft = 4;
// The text starts 23 pixels in, to the right of the type image that starts at 4.
constexpr int kTextLeft = 23;
constexpr int kPreviewPoints = 16;
constexpr int kNamePoints = 8;  // the name beside a sample
constexpr int kSampleGap = 4;
// Drawn in place of a script sample for symbol faces, whose own glyphs need not match the letters
// of their name.
const char* const kSymbolSample = "AbCdEfGhIj";

// The family name in the interface font, then sample drawn in the face.
bool DrawNameAndSample(QPainter& painter, QRect rect, const QString& familyName, catalogue::TFontItem& face,
                       const QString& sample)
{
    QFont nameFont(catalogue::PreviewFallbackFontName());
    nameFont.setPointSize(kNamePoints);
    painter.setFont(nameFont);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, familyName);
    // The rect is narrowed by the name's width plus the gap, so the sample starts just after the
    // name and is centred in what is left.
    rect.setLeft(rect.left() + QFontMetrics(nameFont).horizontalAdvance(familyName) + kSampleGap);
    face.DrawTextCentred(painter, rect, sample, kPreviewPoints);
    // Always true, so the caller never falls back to plain text after this.
    return true;
}

} // namespace

TFontsPanelFamilyDelegate::TFontsPanelFamilyDelegate(TFaceOf faceOf, QObject* parent)
    : QStyledItemDelegate(parent), FFaceOf(std::move(faceOf))
{
}

void TFontsPanelFamilyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // A copy with no text and no icon, so the style draws only the background, focus and selection
    // state; the delegate draws the content itself.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    // The application's style is used when the option carries no widget.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QString familyName = index.data(Qt::DisplayRole).toString();
    // An unset lookup, or a name it does not know, leaves face null: the entry then shows just the
    // plain name.
    catalogue::TFontItem* face = FFaceOf ? FFaceOf(familyName) : nullptr;
    // Saved and restored around the drawing so the pen and fonts set below do not leak into the
    // next entry.
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The text colour follows the selection so the name stays readable on the highlight.
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect rect = option.rect;
    if (face) {
        const QPixmap& type = TypeImage(TypeImageIndex(face->FontKind()));
        // Centred vertically in the entry whatever the image's height.
        painter->drawPixmap(rect.left() + kImageLeft, rect.top() + (rect.height() - type.height()) / 2, type);
    }
    QRect textRect = rect.adjusted(kTextLeft, 0, 0, 0);
    bool drawn = false;
    if (face && face->Symbol()) {
        drawn = DrawNameAndSample(*painter, textRect, familyName, *face, QString::fromLatin1(kSymbolSample));
    } else if (face) {
        // A face without the letters of its own name (a face for another script) shows the
        // name in the interface font and a sample of its script in the face.
        const QString shown = face->TextOrScriptSample(familyName);
        // When the face can show its own name, TextOrScriptSample returns the name unchanged and
        // it is drawn in the face; any other text means a script sample beside the name.
        drawn = shown == familyName ? face->DrawTextCentred(*painter, textRect, familyName, kPreviewPoints)
                                    : DrawNameAndSample(*painter, textRect, familyName, *face, shown);
    }
    // Reached with no face, or when DrawTextCentred reports that it drew nothing.
    if (!drawn) {
        painter->setFont(option.font);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, familyName);
    }
    painter->restore();
}

QSize TFontsPanelFamilyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width comes from the base delegate; only the height is fixed.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(catalogue::MulDiv(kEntryHeight, catalogue::ScreenDpiY(), 96));
    return size;
}

} // namespace app
