/*
 * Draws the Characters panel's current character large in a child widget that this panel paints
 * through an event filter, with the zoom combo above it. The combo and the Characters panel's
 * CurrentCharacterChanged signal only schedule a repaint. Each paint reads the face, cell, code
 * and fonts from the Characters panel, and the label options that SetLabelOptions copied in.
 */
#include "ZoomPanel.h"

#include "CharacterCellSizes.h"
#include "CharactersPanel.h"

#include "characters/CharacterDatabase.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace characters {

namespace {

constexpr int kMessagePoints = 8;
constexpr int kLabelPoints = 7;
const QColor kLabel(0x80, 0x80, 0x80);

} // namespace

TZoomPanel::TZoomPanel(TCharactersPanel& characters, QWidget* parent)
    : QWidget(parent)
    , FCharacters(characters)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 0);
    cbFontSize = new QComboBox(this);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->addItems(SizeCaptions());
    cbFontSize->setCurrentIndex(kDefaultZoomSizeIndex);
    bar->addStretch(1);
    bar->addWidget(cbFontSize);
    layout->addLayout(bar);
    pbPreview = new QWidget(this);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    // Qt does not clear an opaque-painted widget before painting, so Paint must cover the whole
    // area; the no-face branch fills it for that reason.
    pbPreview->setAttribute(Qt::WA_OpaquePaintEvent);
    pbPreview->installEventFilter(this);
    layout->addWidget(pbPreview, 1);

    connect(cbFontSize, &QComboBox::currentIndexChanged, pbPreview, qOverload<>(&QWidget::update));
    connect(&FCharacters, &TCharactersPanel::CurrentCharacterChanged, pbPreview, qOverload<>(&QWidget::update));
}

int TZoomPanel::ZoomSizeIndex() const
{
    return cbFontSize->currentIndex();
}

void TZoomPanel::SetZoomSizeIndex(int index)
{
    // Out-of-range indices are clamped: 99 in a list of ten shows the last size.
    cbFontSize->setCurrentIndex(std::clamp(index, 0, cbFontSize->count() - 1));
}

void TZoomPanel::SetLabelOptions(const TCharacterLabelOptions& options)
{
    FLabels = options;
    pbPreview->update();
}

int TZoomPanel::CharacterPoints() const
{
    // A 130 by 100 preview gives min(3250, 3000) / 65 = 46 as the base. The fonts' preview size
    // and the zoom factor of the combo's index then scale it before rounding.
    const int base = std::min(pbPreview->width() * 25, pbPreview->height() * 30) / 65;
    return static_cast<int>(std::lround(FCharacters.Fonts().PreviewSize(base) * ZoomFactorOfIndex(ZoomSizeIndex())));
}

bool TZoomPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the preview's own paint and context-menu handling from running; other
    // events go to the default filter.
    if (watched == pbPreview && event->type() == QEvent::Paint) {
        Paint();
        return true;
    }
    if (watched == pbPreview && event->type() == QEvent::ContextMenu) {
        // The preview shares the Characters panel's context menu, shown at the event's screen
        // position.
        FCharacters.ContextMenu()->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TZoomPanel::Paint()
{
    QPainter painter(pbPreview);
    const QRect area = pbPreview->rect();
    const QPalette& colours = palette();
    if (!FCharacters.Face()) {
        painter.fillRect(area, colours.color(QPalette::Base));
        QFont font(LabelFontName());
        font.setPointSize(kMessagePoints);
        painter.setFont(font);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(area.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("No font selected."));
        return;
    }
    const TCellCharacter cell = FCharacters.CurrentCell();
    TCharacterDrawing drawing;
    drawing.GlyphIndex = cell.GlyphIndex;
    drawing.Code = cell.Code;
    drawing.Points = CharacterPoints();
    drawing.Text = colours.color(QPalette::Text);
    drawing.Background = colours.color(QPalette::Base);
    DrawCharacter(painter, area, FCharacters.Fonts(), drawing);

    const std::int32_t code = FCharacters.CurrentCode();
    // With a negative code the glyph is still drawn but no label, since each label is built from
    // the code.
    if (code < 0)
        return;
    QFont font(LabelFontName());
    font.setPointSize(kLabelPoints);
    painter.setFont(font);
    painter.setPen(kLabel);
    // Each label is drawn only when its option is set: code point top left, character top right,
    // name bottom left.
    if (FLabels.ShowCodePoint)
        painter.drawText(area.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, CodeLabel(code, FLabels.Hex));
    if (FLabels.ShowAsciiCharacter) {
        // The top-right character is the current code when LabelCharacterAtTop accepts it.
        // Otherwise it is the cell's code, one pixel lower, if IsLabelCharacter accepts that, and
        // else nothing.
        if (LabelCharacterAtTop(code))
            painter.drawText(area.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, QString(QChar(static_cast<char16_t>(code))));
        else if (IsLabelCharacter(cell.Code))
            painter.drawText(area.adjusted(0, 3, -4, 0), Qt::AlignRight | Qt::AlignTop,
                             QString(QChar(static_cast<char16_t>(cell.Code))));
    }
    if (FLabels.ShowName)
        painter.drawText(area.adjusted(2, 0, 0, -1), Qt::AlignLeft | Qt::AlignBottom,
                         CharacterDatabase().Names().NameOf(code));
}

} // namespace characters
