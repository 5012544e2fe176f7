/*
 * Paints the wizard's side picture without an image file. A sky gradient fills the whole widget.
 * On top of it, on a 150 x 320 design canvas, come three offset pages, the front one showing "Aa"
 * and ragged text lines, then a curved arrow and a wireframe globe. The helpers in the anonymous
 * namespace each draw one element in canvas units, through the painter's current transform.
 */
#include "ExportWizardPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace webexport {

namespace {

// The design canvas size, which is also the widget's fixed width and preferred height; the minimum
// height is half of it, 160.
constexpr int kWidth = 150;
constexpr int kHeight = 320;

const QColor kSkyTop(0x1d, 0x35, 0x57);
const QColor kSkyBottom(0x2a, 0x7a, 0x8c);
const QColor kPaper(0xfb, 0xfa, 0xf6);
const QColor kInk(0x22, 0x2b, 0x38);
const QColor kLines(0xb8, 0xc0, 0xcc);
const QColor kGlobe(0xe8, 0xf4, 0xf6);

void Page(QPainter& painter, const QRectF& page)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // The translucent shadow is drawn first, offset by 3 and 4, so the paper covers it except
    // along the right and bottom edges.
    painter.drawRoundedRect(page.translated(3, 4), 4, 4);
    painter.setBrush(kPaper);
    painter.drawRoundedRect(page, 4, 4);
}

void TextLines(QPainter& painter, const QRectF& area, int count)
{
    painter.setPen(QPen(kLines, 3, Qt::SolidLine, Qt::RoundCap));
    // Each line sits in the middle of its band: for a height of 40 and a count of 4, the step is
    // 10 and the lines fall at top + 5, 15, 25 and 35.
    const qreal step = area.height() / count;
    for (int i = 0; i < count; ++i) {
        const qreal y = area.top() + step * (i + 0.5);
        // Ragged right edge, as set text has.
        const qreal right = area.right() - (i % 3 == 2 ? area.width() * 0.35 : (i % 2) * area.width() * 0.12);
        painter.drawLine(QPointF(area.left(), y), QPointF(right, y));
    }
}

void Globe(QPainter& painter, const QPointF& centre, qreal radius)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGlobe, 2));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kGlobe, 1.4));
    // The narrow ellipse and the vertical line draw the meridians.
    painter.drawEllipse(centre, radius * 0.45, radius);
    painter.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    for (const qreal at : {-0.5, 0.0, 0.5}) {
        const qreal y = centre.y() + at * radius;
        // The half chord follows the circle, so at ±0.5 it is radius × 0.866 and each parallel
        // ends on the outline.
        const qreal half = radius * std::sqrt(1.0 - at * at);
        painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
}

} // namespace

TExportWizardPicture::TExportWizardPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("imgWizard"));
    setFixedWidth(kWidth);
    setMinimumHeight(kHeight / 2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize TExportWizardPicture::sizeHint() const
{
    return {kWidth, kHeight};
}

void TExportWizardPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all = rect();
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    painter.fillRect(all, sky);

    // Everything is laid out on a 150 x 320 canvas, kept in proportion and centred.
    const qreal scale = std::min(all.width() / kWidth, all.height() / kHeight);
    painter.translate((all.width() - kWidth * scale) / 2, (all.height() - kHeight * scale) / 2);
    painter.scale(scale, scale);

    // The pages are drawn back to front, so each later page covers the one before it.
    Page(painter, QRectF(46, 30, 78, 100));
    Page(painter, QRectF(36, 40, 78, 100));
    const QRectF front(26, 50, 78, 100);
    Page(painter, front);

    QFont letters(QStringLiteral("serif"));
    letters.setPixelSize(34);
    letters.setBold(true);
    painter.setFont(letters);
    painter.setPen(kInk);
    painter.drawText(QRectF(front.left() + 8, front.top() + 6, front.width() - 16, 40),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Aa"));
    TextLines(painter, QRectF(front.left() + 9, front.top() + 52, front.width() - 18, 40), 4);

    // From the pages to the web.
    QPainterPath arrow;
    arrow.moveTo(66, 168);
    arrow.cubicTo(66, 190, 74, 198, 74, 214);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGlobe, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arrow);
    // Two short strokes meet just below the curve's end to form the arrowhead.
    painter.drawLine(QPointF(74, 216), QPointF(67, 207));
    painter.drawLine(QPointF(74, 216), QPointF(81, 207));

    // The globe spans y 228 to 296, inside the 320 canvas height.
    Globe(painter, QPointF(75, 262), 34);
}

} // namespace webexport
