/*
 * Encodes one preview image as a single-frame GIF through giflib. EncodeGif first gives every
 * pixel a palette index. IndexExactly tries a palette of the image's own colours, and when that
 * fails Quantise reduces the colours by median cut. Both keep the background in entry 0, so the
 * graphics control block can name index 0 as transparent. The palette is then padded to a power of
 * two and the file is written into a QByteArray through the AppendBytes callback. TGifCloser
 * closes the giflib handle on every early return, and each failure leaves a message in error with
 * no result.
 */
#include "GifPreviewWriter.h"

#include <gif_lib.h>

#include <unordered_map>
#include <vector>

namespace webexport {

namespace {

// The most entries a GIF colour table can hold, since a pixel index is one byte.
constexpr int kMaxColours = 256;

struct TIndexedImage {
    // One index per pixel, row by row, width times height entries; EncodeGif writes each row from
    // here.
    std::vector<GifByteType> Pixels;
    std::vector<GifColorType> Palette;  // entry 0 is the background
};

// Drops the alpha channel, because GIF colour entries have only red, green and blue.
GifColorType ColourOf(QRgb rgb)
{
    return GifColorType{static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                        static_cast<GifByteType>(qBlue(rgb))};
}

// Every colour of the image when they fit the palette.
bool IndexExactly(const QImage& image, QRgb background, TIndexedImage& out)
{
    // Colour to palette index, seeded with the background so that it always gets index 0, even
    // when no pixel uses it.
    std::unordered_map<QRgb, GifByteType> indexes;
    indexes.emplace(background, 0);
    out.Palette.push_back(ColourOf(background));
    out.Pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque so that two pixels differing only in alpha share one entry
            // and match the opaque background key.
            const QRgb rgb = line[x] | 0xFF000000u;
            auto found = indexes.find(rgb);
            if (found == indexes.end()) {
                // A 257th distinct colour (the background included) cannot be indexed, so the
                // caller falls back to Quantise; out is left partly filled and the caller resets
                // it.
                if (out.Palette.size() == kMaxColours)
                    return false;
                found = indexes.emplace(rgb, static_cast<GifByteType>(out.Palette.size())).first;
                out.Palette.push_back(ColourOf(rgb));
            }
            out.Pixels.push_back(found->second);
        }
    }
    return true;
}

// More colours than the palette holds: giflib's median-cut quantisation into 255 entries,
// the background kept exactly in entry 0.
bool Quantise(const QImage& image, QRgb background, TIndexedImage& out)
{
    const std::size_t count = static_cast<std::size_t>(image.width()) * image.height();
    // giflib takes separate red, green and blue planes and writes one index per pixel into
    // indexes.
    std::vector<GifByteType> red(count), green(count), blue(count), indexes(count);
    std::size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++i) {
            red[i] = static_cast<GifByteType>(qRed(line[x]));
            green[i] = static_cast<GifByteType>(qGreen(line[x]));
            blue[i] = static_cast<GifByteType>(qBlue(line[x]));
        }
    }
    // 255 rather than 256, keeping one slot free for the background in entry 0; giflib lowers size
    // to the number of entries it actually used.
    int size = kMaxColours - 1;
    std::vector<GifColorType> palette(kMaxColours - 1);
    if (GifQuantizeBuffer(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()), &size,
                          red.data(), green.data(), blue.data(), indexes.data(), palette.data())
        != GIF_OK)
        return false;
    // The background goes first and giflib's entries follow it, so every quantised index moves up
    // by one.
    out.Palette.assign(1, ColourOf(background));
    out.Palette.insert(out.Palette.end(), palette.begin(), palette.begin() + size);
    out.Pixels.resize(count);
    i = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Pixels equal to the background go to entry 0 exactly; the others take their quantised
        // index plus 1, for example 0 becomes 1 and 254 becomes 255, which still fits in a byte.
        for (int x = 0; x < image.width(); ++x, ++i)
            out.Pixels[i] = (line[x] | 0xFF000000u) == (background | 0xFF000000u)
                                ? GifByteType{0}
                                : static_cast<GifByteType>(indexes[i] + 1);
    }
    return true;
}

// Smallest bit depth whose table holds the colours, at least 1: for example 1 or 2 colours give 1,
// 3 gives 2, 200 gives 8, 256 gives 8.
int BitsFor(std::size_t colours)
{
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

// giflib's output callback: UserData is the QByteArray given to EGifOpen, and returning the full
// length reports every byte as written.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// Closes the giflib handle when EncodeGif leaves early, so no error path leaks it.
class TGifCloser {
public:
    explicit TGifCloser(GifFileType* gif) : FGif(gif) {}
    ~TGifCloser()
    {
        if (FGif) {
            int error = 0;
            EGifCloseFile(FGif, &error);
        }
    }
    // Closing writes the trailer; its failure is the file's failure.
    bool Close(int& error)
    {
        // The pointer is cleared before closing, so the destructor does not close the handle a
        // second time.
        GifFileType* gif = FGif;
        FGif = nullptr;
        return EGifCloseFile(gif, &error) == GIF_OK;
    }
    TGifCloser(const TGifCloser&) = delete;
    TGifCloser& operator=(const TGifCloser&) = delete;

private:
    GifFileType* FGif;
};

// giflib's own message for the code, or a generic text with the number when giflib has none.
QString GifErrorText(int code)
{
    const char* text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

} // namespace

// Runs the stages in a fixed order: size check, indexing, then header, optional comment, optional
// transparency extension, image descriptor, rows, and finally the trailer written on close.
std::optional<QByteArray> EncodeGif(const QImage& source, const TGifOptions& options, QString& error)
{
    // GIF stores width and height in 16 bits, so larger images and null images are refused before
    // any work.
    if (source.isNull() || source.width() > 0xFFFF || source.height() > 0xFFFF) {
        error = QStringLiteral("The preview image has no valid size.");
        return std::nullopt;
    }
    // Format_RGB32 makes every scan line an array of QRgb, which both indexing functions read
    // directly.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Opaque, to match the keys that IndexExactly and Quantise compare pixels with.
    const QRgb background = options.Background | 0xFF000000u;
    TIndexedImage indexed;
    if (!IndexExactly(image, background, indexed)) {
        // Drops whatever the failed exact pass left, because Quantise appends to its output.
        indexed = {};
        if (!Quantise(image, background, indexed)) {
            error = QStringLiteral("The colours of the preview image could not be reduced.");
            return std::nullopt;
        }
    }
    const int bits = BitsFor(indexed.Palette.size());
    // Pads with black up to 2^bits entries; for example 3 colours give bits 2 and 4 entries.
    indexed.Palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});

    QByteArray bytes;
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &code);
    if (!gif) {
        error = GifErrorText(code);
        return std::nullopt;
    }
    TGifCloser closer(gif);
    // Asks for the GIF89 format, which the comment and graphics control extensions belong to.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(1 << bits, indexed.Palette.data());
    if (!map) {
        error = QStringLiteral("Out of memory for the GIF colour table.");
        return std::nullopt;
    }
    // Background colour index 0 is the background entry; the table is freed right after, whether
    // or not writing succeeded.
    const bool screen = EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    bool ok = screen;
    if (ok && !options.Comment.isEmpty())
        ok = EGifPutComment(gif, options.Comment.toUtf8().constData()) == GIF_OK;
    if (ok && options.Transparent) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        // Index 0 is the background, so the background colour shows as transparent.
        control.TransparentColor = 0;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    if (ok)
        ok = EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    // Each row starts width entries after the previous one in Pixels; the loop stops at the first
    // failed row.
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, indexed.Pixels.data() + static_cast<std::size_t>(y) * image.width(), image.width())
             == GIF_OK;
    if (!ok) {
        error = GifErrorText(gif->Error);
        return std::nullopt;
    }
    // The trailer is written on close, so only a successful close yields the bytes.
    if (!closer.Close(code)) {
        error = GifErrorText(code);
        return std::nullopt;
    }
    return bytes;
}

} // namespace webexport
