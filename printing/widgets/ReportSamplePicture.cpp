/*
 * Paints a small sample page for each report kind into a 106 by 150 pixel picture. Grey bars stand
 * in for text too small to read, and real text is used where a few pixels suffice.
 * ReportSamplePicture draws the frame, header and footer, clips to the space between them, and
 * then draws the body for the kind. The helpers share the margin constants and PixelFont, which
 * sets sizes in pixels so the picture is the same at any screen resolution.
 */
#include "ReportSamplePicture.h"

#include <QFont>
#include <QPainter>

#include <tuple>

namespace printing {

namespace {

// A page of A4 proportions, large enough for letters of a few pixels to stay readable.
constexpr int kWidth = 106;
constexpr int kHeight = 150;
constexpr int kLeft = 8;
// Right and bottom are measured from the far edges, so content spans x 8 to 98 and y 12 to 138.
constexpr int kRight = kWidth - 8;
constexpr int kTop = 12;
constexpr int kBottom = kHeight - 12;

QFont PixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Text(QPainter& painter, const QRect& box, const QString& text, int pixels, Qt::Alignment alignment,
          bool bold = false)
{
    painter.setFont(PixelFont(pixels, bold));
    painter.drawText(box, alignment | Qt::TextSingleLine, text);
}

// Header and footer: a line each with a little grey text outside the content.
void HeaderAndFooter(QPainter& painter)
{
    painter.setPen(Qt::gray);
    painter.drawLine(kLeft, kTop, kRight, kTop);
    painter.drawLine(kLeft, kBottom, kRight, kBottom);
    // Short bars just above the header line and just below the footer line stand in for the header
    // and footer text.
    painter.fillRect(kLeft, kTop - 4, 22, 2, Qt::lightGray);
    painter.fillRect(kRight - 18, kTop - 4, 18, 2, Qt::lightGray);
    painter.fillRect(kLeft, kBottom + 3, 30, 2, Qt::lightGray);
    painter.fillRect(kRight - 20, kBottom + 3, 20, 2, Qt::lightGray);
}

void TitleBlock(QPainter& painter)
{
    painter.setPen(Qt::black);
    Text(painter, QRect(kLeft, kTop + 1, kRight - kLeft, 10), QStringLiteral("Font Name"), 8, Qt::AlignHCenter, true);
    // The file's path under the name.
    painter.fillRect(kLeft + 22, kTop + 13, kRight - kLeft - 44, 1, Qt::lightGray);
}

// A grid of cells, each holding the next character of text.
void CharacterGrid(QPainter& painter, const QRect& grid, int columns, int rows, const QString& text, int pixels)
{
    painter.setPen(Qt::gray);
    // Integer division leaves spare pixels unused, and the lines stop at columns * cellWidth.
    // Example: 90 wide in 12 columns gives cells of 7, so the lines end 84 pixels from the left.
    const int cellWidth = grid.width() / columns;
    const int cellHeight = grid.height() / rows;
    for (int c = 0; c <= columns; ++c)
        painter.drawLine(grid.left() + c * cellWidth, grid.top(), grid.left() + c * cellWidth,
                         grid.top() + rows * cellHeight);
    for (int r = 0; r <= rows; ++r)
        painter.drawLine(grid.left(), grid.top() + r * cellHeight, grid.left() + columns * cellWidth,
                         grid.top() + r * cellHeight);
    painter.setPen(Qt::black);
    painter.setFont(PixelFont(pixels));
    // Drawing stops at whichever runs out first, cells or characters. The information sheet's 58
    // characters in 36 cells show "!" through "D".
    for (int i = 0; i < columns * rows && i < text.size(); ++i)
        painter.drawText(QRect(grid.left() + (i % columns) * cellWidth, grid.top() + (i / columns) * cellHeight,
                               cellWidth, cellHeight),
                         Qt::AlignCenter, text.mid(i, 1));
}

void InformationSheet(QPainter& painter)
{
    TitleBlock(painter);
    painter.setPen(Qt::black);
    // Information rows: label and value.
    for (int i = 0; i < 4; ++i) {
        // Rows sit 4 pixels apart at y 30, 34, 38 and 42; the value bars alternate between 40 and
        // 28 wide.
        painter.fillRect(kLeft, kTop + 18 + i * 4, 16, 2, Qt::darkGray);
        painter.fillRect(kLeft + 20, kTop + 18 + i * 4, 40 - (i % 2) * 12, 2, Qt::gray);
    }
    CharacterGrid(painter, QRect(kLeft, kTop + 36, kRight - kLeft, 24), 12, 3,
                  QStringLiteral("!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 6);
    // Single lines and paragraphs in growing sizes.
    int top = kTop + 64;
    // The loop stops at the first size that would pass y 136. Trace: top 76, then 4 fits and top
    // becomes 89, 5 fits and top becomes 104, 6 fits and top becomes 121, 7 fits and top becomes
    // 140; 9 would reach 149, so only 4 to 7 are drawn.
    for (int pixels : {4, 5, 6, 7, 9, 11, 14}) {
        if (top + pixels > kBottom - 2)
            break;
        painter.setPen(Qt::black);
        Text(painter, QRect(kLeft, top, 42, pixels + 2), QStringLiteral("ABCDEFabcdef"), pixels,
             Qt::AlignLeft | Qt::AlignVCenter);
        painter.setFont(PixelFont(pixels));
        painter.drawText(QRect(kLeft + 46, top, kRight - kLeft - 46, 2 * pixels + 3), Qt::TextWordWrap,
                         QStringLiteral("This text is printed in different sizes."));
        // Each step leaves room for two wrapped lines of the paragraph plus a 5-pixel gap.
        top += 2 * pixels + 5;
    }
}

void CharacterSet(QPainter& painter)
{
    TitleBlock(painter);
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const QString greek = QStringLiteral("\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039A\u039B\u039C"
                                         "\u039D\u039E\u039F\u03A0\u03A1\u03A3\u03A4\u03A5\u03A6\u03A7\u03A8\u03A9");
    // Trace: the Latin caption at 29 and its 7 rows to 99, plus a gap, put Greek at 101; its
    // caption and 2 rows end at 126, inside the clip.
    int top = kTop + 17;
    for (const auto& [caption, characters, rows] :
         {std::tuple{QStringLiteral("Basic Latin"), latin, 7}, std::tuple{QStringLiteral("Greek"), greek, 2}}) {
        painter.fillRect(kLeft, top, kRight - kLeft, 7, QColor(0xE0, 0xE0, 0xE0));
        painter.setPen(Qt::black);
        Text(painter, QRect(kLeft + 2, top, kRight - kLeft - 4, 7), caption, 5, Qt::AlignLeft | Qt::AlignVCenter);
        top += 7;
        // The 62 Latin characters fill 62 of the 7 * 9 = 63 cells.
        CharacterGrid(painter, QRect(kLeft, top, kRight - kLeft, rows * 9), 9, rows, characters, 7);
        top += rows * 9 + 2;
    }
}

void Entry(QPainter& painter, int left, int top, int width, int sample, bool secondLine)
{
    painter.setPen(Qt::darkGray);
    // The caption line is 5 pixels tall; the sample starts right under it, and the optional second
    // line starts sample + 7 below the top.
    Text(painter, QRect(left, top, width, 5), QStringLiteral("Font Name - /path/font.ttf"), 4, Qt::AlignLeft);
    painter.setPen(Qt::black);
    Text(painter, QRect(left, top + 5, width, sample + 2), QStringLiteral("ABCDEFGHIJabcdefghij"), sample,
         Qt::AlignLeft | Qt::AlignVCenter);
    if (secondLine)
        Text(painter, QRect(left, top + 7 + sample, width, sample + 2), QStringLiteral("Pack my box with five"),
             sample, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

QPixmap ReportSamplePicture(TReportKind kind)
{
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::gray);
    // The frame stops one pixel short because a one-pixel pen draws one pixel beyond the
    // rectangle's size.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    HeaderAndFooter(painter);
    // As on paper, nothing runs into the footer.
    painter.setClipRect(QRect(0, kTop + 1, kWidth, kBottom - kTop - 2));
    switch (kind) {
    case TReportKind::FontInformation:
        InformationSheet(painter);
        break;
    case TReportKind::CharacterSet:
        CharacterSet(painter);
        break;
    case TReportKind::FontListing:
        // Entries 24 pixels apart from y 15; the fifth, at 111, ends its second line at 136.
        for (int i = 0; i < 5; ++i)
            Entry(painter, kLeft, kTop + 3 + i * 24, kRight - kLeft, 8, true);
        break;
    case TReportKind::CompactFontListing:
        for (int column = 0; column < 2; ++column)
            for (int i = 0; i < 9; ++i)
                Entry(painter, column == 0 ? kLeft : kWidth / 2 + 2, kTop + 3 + i * 13, kWidth / 2 - kLeft - 2, 7,
                      false);
        break;
    }
    return picture;
}

} // namespace printing
