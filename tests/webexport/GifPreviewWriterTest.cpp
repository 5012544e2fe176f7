// GIF previews read back with giflib: size, palette, transparency and comment.

#include "webexport/GifPreviewWriter.h"

#include "WebExportTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace webexport;
using webexporttest::DecodeGif;

namespace {

// Pixels holds one row after another, so pixel (3,2) of a 30-wide image is entry 63. at() throws
// on a bad index, which makes the test fail instead of reading out of range.
QRgb PixelColour(const webexporttest::TDecodedGif& gif, int x, int y)
{
    const GifColorType c = gif.Palette.at(gif.Pixels.at(static_cast<std::size_t>(y * gif.Width + x)));
    return qRgb(c.Red, c.Green, c.Blue);
}

} // namespace

TEST(GifPreviewWriter, FewColoursKeptExactlyWithTransparentBackground)
{
    // A white image with one black and one grey pixel, three colours in all.
    QImage image(30, 7, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    image.setPixel(3, 2, qRgb(0, 0, 0));
    image.setPixel(4, 2, qRgb(128, 128, 128));
    // The same image is encoded once with transparency and once without.
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        TGifOptions options;
        options.Background = qRgb(255, 255, 255);
        options.Transparent = transparent;
        options.Comment = QStringLiteral("DejaVu Sans Bold");
        QString error;
        // EncodeGif returns optional bytes; on failure, error holds the message that ASSERT_TRUE
        // prints.
        const auto bytes = EncodeGif(image, options, error);
        ASSERT_TRUE(bytes) << error.toStdString();
        EXPECT_TRUE(bytes->startsWith("GIF89a"));
        const auto gif = DecodeGif(*bytes);
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->Width, 30);
        EXPECT_EQ(gif->Height, 7);
        EXPECT_EQ(gif->Comment, "DejaVu Sans Bold");
        EXPECT_EQ(PixelColour(*gif, 3, 2), qRgb(0, 0, 0));
        EXPECT_EQ(PixelColour(*gif, 4, 2), qRgb(128, 128, 128));
        EXPECT_EQ(PixelColour(*gif, 0, 0), qRgb(255, 255, 255));
        // Three colours need a table of four entries, no more.
        EXPECT_EQ(gif->Palette.size(), 4u);
        if (transparent) {
            ASSERT_GE(gif->TransparentIndex, 0);
            // The white background pixel at the origin maps to the transparent entry, and the
            // black pixel at entry 63 does not.
            EXPECT_EQ(gif->Pixels[0], gif->TransparentIndex);
            EXPECT_NE(gif->Pixels[2 * 30 + 3], gif->TransparentIndex);
        } else {
            // -1 means that no transparent entry was decoded.
            EXPECT_EQ(gif->TransparentIndex, -1);
        }
    }
}

TEST(GifPreviewWriter, ManyColoursQuantisedBackgroundStaysExact)
{
    // The gradient has far more than 256 colours, so the palette must be quantised. The background
    // colour is planted at two opposite corners.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    const QRgb background = qRgb(10, 200, 30);
    image.setPixel(0, 0, background);
    image.setPixel(63, 63, background);
    TGifOptions options;
    options.Background = background;
    options.Transparent = true;
    QString error;
    const auto bytes = EncodeGif(image, options, error);
    ASSERT_TRUE(bytes) << error.toStdString();
    const auto gif = DecodeGif(*bytes);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Palette.size(), 256u);
    // Both corners, entry 0 and the last entry, map to the transparent index.
    EXPECT_EQ(gif->Pixels[0], gif->TransparentIndex);
    EXPECT_EQ(gif->Pixels[64 * 64 - 1], gif->TransparentIndex);
    EXPECT_EQ(PixelColour(*gif, 0, 0), background);
    // Quantised colours stay near the originals.
    const QRgb near = PixelColour(*gif, 40, 20);
    // Pixel (40,20) was set to qRgb(160, 80, 32), since 800 % 256 is 32. The channel differences
    // may add up to at most 96.
    EXPECT_LE(std::abs(qRed(near) - 160) + std::abs(qGreen(near) - 80) + std::abs(qBlue(near) - (800 % 256)), 96);
    // No Comment was set, so no comment extension is written.
    EXPECT_TRUE(gif->Comment.empty());
}

TEST(GifPreviewWriter, RefusesImagesWithoutSize)
{
    QString error;
    // A null QImage has no size, so EncodeGif returns no bytes and sets error.
    EXPECT_FALSE(EncodeGif(QImage(), TGifOptions{}, error));
    EXPECT_FALSE(error.isEmpty());
}
