/*
 * Captures a window's pixels by running the xwd tool on its X window id and decoding the dump it
 * writes to standard output into a QImage. The header is read as 25 big-endian 32-bit fields. Only
 * ZPixmap dumps of 24 or 32 bits per pixel are accepted, and each pixel's colour comes from the
 * red, green and blue masks the header names. Any failure returns a null image with the reason
 * written into problem.
 */
#include "XwdCapture.h"

#include <QProcess>
#include <QStandardPaths>

#include <array>
#include <bit>
#include <cstdint>

namespace qmtest {

namespace {

// The fields of an XWD file's header, each 32 bits, most significant byte first.
enum THeaderField {
    HeaderSize = 0,
    PixmapFormat = 2,
    PixmapWidth = 4,
    PixmapHeight = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    FieldCount = 25,
};

constexpr std::uint32_t kZPixmap = 2;
// Each colour map entry takes 12 bytes, and the entries lie between the header and the pixels.
constexpr int kColourEntrySize = 12;

std::uint32_t BigEndian32(const QByteArray& data, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

// The mask's bits of the pixel scaled to 0..255.
int Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    // For a mask of 0x00FF0000 the shift is 16 and the maximum 255, so pixel 0x00804020 gives 0x80
    // = 128; a five-bit mask 0xF800 scales its top value 31 to 255.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255u / maximum);
}

} // namespace

QImage CaptureWithXwd(unsigned long window, std::string& problem)
{
    const QString xwd = QStandardPaths::findExecutable(QStringLiteral("xwd"));
    if (xwd.isEmpty()) {
        problem = "xwd is not installed (scripts/setup-debian.sh installs x11-apps)";
        return {};
    }
    QProcess process;
    // The window id is passed in hex, as 0x followed by the number.
    process.start(xwd, {QStringLiteral("-id"), QStringLiteral("0x") + QString::number(window, 16), QStringLiteral("-silent")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem = "xwd failed: " + process.readAllStandardError().toStdString();
        return {};
    }
    const QByteArray data = process.readAllStandardOutput();
    // All 25 fields, 100 bytes, must be present before any of them is read.
    if (data.size() < FieldCount * 4) {
        problem = "xwd wrote no header";
        return {};
    }
    std::array<std::uint32_t, FieldCount> header{};
    for (int i = 0; i < FieldCount; ++i)
        header[static_cast<std::size_t>(i)] = BigEndian32(data, i * 4);
    const auto field = [&header](THeaderField f) { return header[static_cast<std::size_t>(f)]; };
    const std::uint32_t bits = field(BitsPerPixel);
    if (field(PixmapFormat) != kZPixmap || (bits != 24 && bits != 32)) {
        problem = "xwd wrote a format this reader does not know";
        return {};
    }
    const int width = static_cast<int>(field(PixmapWidth));
    const int height = static_cast<int>(field(PixmapHeight));
    // Pixels start after the header and the colour map: a 100-byte header with 2 colours puts them
    // at 124.
    const qsizetype start = qsizetype(field(HeaderSize)) + qsizetype(field(ColourCount)) * kColourEntrySize;
    const qsizetype line = field(BytesPerLine);
    const int bytes = static_cast<int>(bits / 8);
    // Checks that each line holds width times bytes per pixel and that the data holds every line,
    // so the loop below never reads past the dump.
    if (width <= 0 || height <= 0 || line < qsizetype(width) * bytes || data.size() < start + line * height) {
        problem = "xwd wrote fewer pixels than its header names";
        return {};
    }
    const bool leastFirst = field(ByteOrder) == 0;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const qsizetype at = start + y * line + qsizetype(x) * bytes;
            std::uint32_t pixel = 0;
            for (int i = 0; i < bytes; ++i) {
                // With least significant byte first the bytes are taken in reverse order, so pixel
                // always ends with the most significant byte highest.
                const auto byte = static_cast<std::uint8_t>(data[at + (leastFirst ? bytes - 1 - i : i)]);
                pixel = (pixel << 8) | byte;
            }
            image.setPixel(x, y, qRgb(Channel(pixel, field(RedMask)), Channel(pixel, field(GreenMask)),
                                      Channel(pixel, field(BlueMask))));
        }
    return image;
}

} // namespace qmtest
