/*
 * Draws the eight busy frames once, on first use, and hands them out by index. Every frame paints
 * the same dots round a circle, with alpha falling by 28 per step behind the frame's lead dot.
 * Stepping the index therefore moves the dark dot clockwise from the top.
 */
#include "app/TabBusyIcons.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr int kSize = 16;
constexpr int kDots = kTabBusyFrameCount;

// Eight dots round a circle; the lead dot of the frame is darkest and the ones behind it fade.
QIcon DrawFrame(int frame)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double centre = kSize / 2.0;
    // Leaving 2.5 pixels inside the edge keeps the 1.9-pixel dots within the 16-pixel square.
    const double radius = kSize / 2.0 - 2.5;
    for (int dot = 0; dot < kDots; ++dot) {
        const double angle = 2 * std::numbers::pi * dot / kDots - std::numbers::pi / 2;
        // Counts how many steps this dot trails the lead dot, wrapped to 0..7. For frame 2, dot 2
        // gives 0 (alpha 255), dot 1 gives 1 (alpha 227) and dot 3 gives 7 (alpha 59).
        const int behind = (frame - dot + kDots) % kDots;
        painter.setBrush(QColor(0x1e, 0x6f, 0xbf, 255 - behind * 28));
        painter.drawEllipse(QPointF(centre + radius * std::cos(angle), centre + radius * std::sin(angle)), 1.9, 1.9);
    }
    return QIcon(pixmap);
}

} // namespace

const QIcon& TabBusyFrame(int frame)
{
    // The function-local static is built on the first call only; later calls return the same
    // icons.
    static const std::array<QIcon, kTabBusyFrameCount> frames = [] {
        std::array<QIcon, kTabBusyFrameCount> drawn;
        for (int i = 0; i < kTabBusyFrameCount; ++i)
            drawn[static_cast<std::size_t>(i)] = DrawFrame(i);
        return drawn;
    }();
    // The double modulo also maps negative frames into range: -1 gives ((-1 % 8) + 8) % 8 = 7.
    return frames[static_cast<std::size_t>(((frame % kTabBusyFrameCount) + kTabBusyFrameCount) % kTabBusyFrameCount)];
}

} // namespace app
