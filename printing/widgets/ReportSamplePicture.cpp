#include "ReportSamplePicture.h"

#include <QPainter>

namespace printing {

namespace {

constexpr int kWidth = 84;
constexpr int kHeight = 118;

void TextLines(QPainter& painter, int left, int top, int width, int count, int step, int thickness)
{
    for (int i = 0; i < count; ++i)
        painter.fillRect(left, top + i * step, width - (i % 3) * 6, thickness, Qt::darkGray);
}

} // namespace

QPixmap ReportSamplePicture(TReportKind kind)
{
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    painter.drawLine(8, 10, kWidth - 9, 10);
    painter.drawLine(8, kHeight - 10, kWidth - 9, kHeight - 10);
    switch (kind) {
    case TReportKind::FontInformation:
        painter.fillRect(20, 14, 44, 5, Qt::black);
        TextLines(painter, 10, 24, 64, 5, 5, 2);
        painter.setPen(Qt::darkGray);
        for (int x = 10; x <= 74; x += 8)
            painter.drawLine(x, 52, x, 68);
        for (int y = 52; y <= 68; y += 8)
            painter.drawLine(10, y, 74, y);
        for (int i = 0; i < 5; ++i)
            painter.fillRect(10, 72 + i * (3 + i), 30, 1 + i, Qt::black);
        TextLines(painter, 44, 72, 30, 8, 4, 2);
        break;
    case TReportKind::CharacterSet:
        painter.fillRect(20, 14, 44, 5, Qt::black);
        painter.fillRect(9, 24, 66, 4, QColor(0xE0, 0xE0, 0xE0));
        painter.setPen(Qt::darkGray);
        for (int x = 9; x <= 75; x += 11)
            painter.drawLine(x, 28, x, 105);
        for (int y = 28; y <= 105; y += 11)
            painter.drawLine(9, y, 75, y);
        break;
    case TReportKind::FontListing:
        for (int i = 0; i < 5; ++i) {
            TextLines(painter, 10, 14 + i * 19, 40, 1, 0, 1);
            painter.fillRect(10, 18 + i * 19, 60, 5, Qt::black);
            painter.fillRect(10, 25 + i * 19, 64, 3, Qt::darkGray);
        }
        break;
    case TReportKind::CompactFontListing:
        for (int column = 0; column < 2; ++column)
            for (int i = 0; i < 9; ++i) {
                TextLines(painter, 8 + column * 36, 14 + i * 10, 26, 1, 0, 1);
                painter.fillRect(8 + column * 36, 17 + i * 10, 32, 4, Qt::black);
            }
        break;
    }
    return picture;
}

} // namespace printing
