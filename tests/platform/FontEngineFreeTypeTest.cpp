// Display fonts over FreeType faces: glyph drawing on pixel devices and through outlines, the
// character map of symbol fonts, and Type 1 faces whose metrics come from their header.

#include "IsolatedEnvironment.h"

#include "platform/FontEngine.h"
#include "platform/FontEngineFreeType.h"
#include "platform/FreeTypeGlyphs.h"
#include "platform/Type1DisplayFont.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using platform::TDisplayFont;
using platform::TFontBytes;
using platform::TFontFileBytes;
using platform::TTextMetrics;

const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kMarlett = QStringLiteral("/usr/share/wine/fonts/marlett.ttf");

// Skips the running test and names the path when the file is not on disk. GTEST_SKIP returns from
// the enclosing function, so the macro fits only test bodies. The do/while(false) wrapper keeps
// the macro one statement after an if.
#define REQUIRE_FILE(path)                                                                                             \
    do {                                                                                                               \
        if (!QFileInfo::exists(path))                                                                                  \
            GTEST_SKIP() << "missing " << (path).toStdString();                                                       \
    } while (false)

// Opens the file's bytes and builds a display font for face 0 at the given pixel height. The
// result can be empty, so every caller asserts it before use.
std::unique_ptr<TDisplayFont> FontOf(const QString& file, int pixelHeight)
{
    return platform::CreateFreeTypeDisplayFont(TFontFileBytes::Open(file), file, 0, pixelHeight);
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Starts all white, so InkBox can treat every pixel that is not pure white as drawn ink.
    image.fill(Qt::white);
    return image;
}

// The box of the pixels that are no longer white; empty when none changed.
QRect InkBox(const QImage& image)
{
    // A default QRect is null, and or-ing 1x1 rects grows it to the bounding box. For example, ink
    // at (3,4) and at (7,9) gives left 3, top 4, right 7 and bottom 9.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(FreeTypeDisplayFont, DrawsGlyphImagesInThePenColourOnTheBaseLine)
{
    REQUIRE_FILE(kDejaVuSans);
    const auto font = FontOf(kDejaVuSans, 24);
    ASSERT_TRUE(font);
    QImage image = WhiteImage(200, 60);
    {
        QPainter painter(&image);
        painter.setPen(Qt::red);
        // Confirms that an unscaled painter counts as drawing device pixels, so this test covers
        // the glyph-image path rather than outlines.
        ASSERT_TRUE(platform::PaintsDevicePixels(painter));
        EXPECT_TRUE(font->DrawText(painter, QPointF(10, 40), QStringLiteral("HHH")));
    }
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // Capital H sits on the base line and is as tall as the cap height.
    EXPECT_EQ(ink.bottom(), 39);
    // Ink may rise no higher than the font's ascent above the base line at y 40.
    EXPECT_GE(ink.top(), 40 - font->TextMetrics().Ascent);
    EXPECT_GE(ink.left(), 10);
    // The three glyphs must stay between the pen start and the start plus the measured advance of
    // "HHH".
    EXPECT_LE(ink.right(), 10 + font->TextWidth(QStringLiteral("HHH")));
    bool solidRed = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Anti-aliased edges blend red into white, so every inked pixel keeps full red while
            // green and blue drop; less red would mean some other colour was used.
            EXPECT_EQ(qRed(pixel), 255) << "not a shade of the pen at " << x << "," << y;
            // At least one fully covered pixel must be exactly the pen colour, so the glyphs are
            // not drawn only as faint coverage.
            solidRed = solidRed || pixel == qRgb(255, 0, 0);
        }
    EXPECT_TRUE(solidRed);
}

TEST(FreeTypeDisplayFont, ALongTextInAClipDrawsWhatTheWholeTextDrawsThere)
{
    REQUIRE_FILE(kDejaVuSans);
    const auto font = FontOf(kDejaVuSans, 18);
    ASSERT_TRUE(font);
    // Repeated twenty times, the line runs far past the 900-pixel image, so most of the text falls
    // outside any drawn area.
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(20);
    QImage whole = WhiteImage(900, 40);
    QImage clipped = WhiteImage(900, 40);
    {
        QPainter painter(&whole);
        font->DrawText(painter, QPointF(3, 28), text);
    }
    const QRect clip(0, 0, 250, 40);
    {
        QPainter painter(&clipped);
        painter.setClipRect(clip);
        font->DrawText(painter, QPointF(3, 28), text);
    }
    // Inside the clip, the clipped drawing must match the whole one pixel for pixel, so skipping
    // glyphs outside the clip changes nothing within it.
    EXPECT_EQ(clipped.copy(clip), whole.copy(clip));
    // Nothing may be drawn to the right of the clip, from x 250 through 899.
    EXPECT_TRUE(InkBox(clipped.copy(QRect(250, 0, 650, 40))).isEmpty());
}

TEST(FreeTypeDisplayFont, ScaledPaintersGetOutlines)
{
    REQUIRE_FILE(kDejaVuSans);
    const auto font = FontOf(kDejaVuSans, 20);
    ASSERT_TRUE(font);
    QImage image = WhiteImage(200, 100);
    {
        QPainter painter(&image);
        painter.scale(2, 2);
        // A 2x scale no longer maps to device pixels, so the glyphs have to be drawn as outlines.
        EXPECT_FALSE(platform::PaintsDevicePixels(painter));
        EXPECT_TRUE(font->DrawText(painter, QPointF(5, 30), QStringLiteral("H")));
    }
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // Twice the size: the H's stem reaches well above the unscaled cap height.
    EXPECT_GT(ink.height(), 20);
}

TEST(FreeTypeDisplayFont, ASymbolFontMapsCharactersThroughItsPrivateUseCodes)
{
    REQUIRE_FILE(kMarlett);
    const TFontBytes bytes = TFontFileBytes::Open(kMarlett);
    const auto face = platform::TFreeTypeFace::Open(bytes, 0);
    ASSERT_TRUE(face);
    ASSERT_EQ(face->Get()->charmap, nullptr) << "FreeType chose a map for a symbol-only font";
    // Glyph 0 is FreeType's missing glyph. A non-zero index for 'r' shows that choosing a map
    // reaches the symbol glyphs of a face that FreeType left without a map.
    platform::ChooseCharacterMap(face->Get());
    EXPECT_NE(platform::GlyphOfCharacter(face->Get(), U'r'), 0u);

    const auto font = FontOf(kMarlett, 20);
    ASSERT_TRUE(font);
    QImage image = WhiteImage(60, 40);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        font->DrawText(painter, QPointF(5, 30), QStringLiteral("r"));
    }
    // Ink in the image shows that the display font does the same mapping by itself when it draws.
    EXPECT_FALSE(InkBox(image).isEmpty());
}

TEST(FreeTypeDisplayFont, AType1SymbolFontIsReachedThroughItsOwnEncoding)
{
    const QString dingbats = QStringLiteral("/usr/share/fonts/type1/urw-base35/D050000L.t1");
    REQUIRE_FILE(dingbats);
    const auto face = platform::TFreeTypeFace::Open(TFontFileBytes::Open(dingbats), 0);
    ASSERT_TRUE(face);
    platform::ChooseCharacterMap(face->Get());
    const FT_CharMap before = face->Get()->charmap;
    EXPECT_NE(platform::GlyphOfCharacter(face->Get(), U'a'), 0u);
    EXPECT_EQ(face->Get()->charmap, before) << "the lookup leaves the current map as it was";
}

TEST(FontFileBytes, AFileTheUserMayWriteIsReadSoThatWritingItInPlaceTakesNothingAway)
{
    REQUIRE_FILE(kDejaVuSans);
    const QString copy = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch())
                         + QStringLiteral("/rewritten-in-place.ttf");
    // Removes any copy left from an earlier run, because QFile::copy does not overwrite an
    // existing file.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(kDejaVuSans, copy));
    // Gives the owner read and write access, so the copy is a file the user may write even if the
    // source was read-only.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile original(copy);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Keeps the original bytes, read before the rewrite, to compare against what the held bytes
    // still give.
    const QByteArray expected = original.readAll();
    original.close();

    const TFontBytes bytes = TFontFileBytes::Open(copy);
    ASSERT_TRUE(bytes);
    // A font editor saving over the file: cut to nothing, then written anew.
    QFile rewrite(copy);
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rewrite.close();
    // Reading a mapped page beyond the new end would end the process.
    EXPECT_EQ(bytes->ToByteArray(), expected);
    // Builds the font from the bytes held from before the file was emptied. Drawing can succeed
    // only if it works from those bytes and not from the now-empty file.
    const auto font = platform::CreateFreeTypeDisplayFont(bytes, copy, 0, 20);
    ASSERT_TRUE(font);
    QImage image = WhiteImage(120, 40);
    QPainter painter(&image);
    EXPECT_TRUE(font->DrawText(painter, QPointF(5, 30), QStringLiteral("Safe")));
}

// Private loads, display fonts and drawing from several threads at once over the same files,
// as the enumeration thread reads details while the main thread draws: the shared FreeType
// library and the faces handed from a load to a display font must hold.
TEST(FontEngineThreads, LoadsAndDrawingOnSeveralThreadsAtOnce)
{
    std::vector<QString> files;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"}) {
        const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(name);
        // Uses only the fonts that are present, so the test runs with any subset of the four
        // files.
        if (QFileInfo::exists(file))
            files.push_back(file);
    }
    if (files.empty())
        GTEST_SKIP() << "no DejaVu fonts";
    // One engine serves the whole process, so all four workers load and remove fonts in the same
    // instance.
    platform::TFontEngine& engine = platform::FontEngine();
    std::atomic<int> drawn{0};
    const auto work = [&](int seed) {
        for (int round = 0; round < 40; ++round) {
            // Adding seed to round rotates the files, so the workers start on different files and
            // meet on the same ones in later rounds. With four files, worker 1 in round 0 and
            // worker 0 in round 1 both take file 1.
            const QString& file = files[static_cast<std::size_t>(seed + round) % files.size()];
            // A failed load skips the round, which also leaves drawn short of 160 and fails the
            // count below.
            if (!engine.AddPrivateFont(file))
                continue;
            platform::TLogicalFont font;
            // Cycles the height through 12 to 19 via round % 8, negated, so fonts of several sizes
            // are created at once.
            font.Height = -(12 + round % 8);
            platform::TFaceLocation location;
            location.FontFile = file;
            location.FaceIndex = 0;
            if (const auto display = engine.CreateDisplayFont(font, location)) {
                QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                if (display->DrawText(painter, QPointF(2, 30), QStringLiteral("Threads")))
                    ++drawn;
            }
            // Each successful add is paired with a remove, so every file's load count returns to
            // zero once all workers finish.
            engine.RemovePrivateFont(file);
        }
    };
    std::vector<std::thread> threads;
    for (int seed = 1; seed <= 3; ++seed)
        threads.emplace_back(work, seed);
    // The main thread runs seed 0 beside the three spawned threads, four workers in all.
    work(0);
    for (std::thread& thread : threads)
        thread.join();
    // Four workers times forty rounds: every round must load, create a font and draw.
    EXPECT_EQ(drawn.load(), 4 * 40);
    for (const QString& file : files)
        EXPECT_EQ(engine.PrivateLoadCount(file), 0);
}

// Gathers .t1, .pfb and .pfa files from both trees, subfolders included; a folder that does not
// exist adds nothing.
std::vector<QString> InstalledType1Files()
{
    std::vector<QString> files;
    for (const QString& folder : {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/share/texmf/fonts")}) {
        QDirIterator it(folder, {QStringLiteral("*.t1"), QStringLiteral("*.pfb"), QStringLiteral("*.pfa")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.push_back(it.next());
    }
    return files;
}

bool SameMetrics(const TTextMetrics& a, const TTextMetrics& b)
{
    // Compares only the five vertical metrics; any other fields of TTextMetrics are ignored.
    return a.Height == b.Height && a.Ascent == b.Ascent && a.Descent == b.Descent
           && a.InternalLeading == b.InternalLeading && a.ExternalLeading == b.ExternalLeading;
}

TEST(Type1DisplayFont, MetricsFromTheHeaderAreFreeTypesOwn)
{
    const std::vector<QString> files = InstalledType1Files();
    if (files.empty())
        GTEST_SKIP() << "no Type 1 fonts installed";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const TFontBytes bytes = TFontFileBytes::Open(file);
        for (const int pixels : {6, 11, 12, 16, 17, 21, 27, 33, 45, 64}) {
            SCOPED_TRACE(pixels);
            // One font is built from the Type 1 header alone, the other by having FreeType open
            // the face. For every file and size, their vertical metrics must agree.
            const auto fromHeader = platform::CreateType1DisplayFont(bytes, file, 0, pixels);
            const auto opened =
                platform::CreateFreeTypeDisplayFont(platform::TFreeTypeFace::Open(bytes, 0), file, 0, pixels);
            ASSERT_TRUE(fromHeader);
            ASSERT_TRUE(opened);
            const TTextMetrics a = fromHeader->TextMetrics();
            const TTextMetrics b = opened->TextMetrics();
            EXPECT_TRUE(SameMetrics(a, b)) << "header " << a.Ascent << "/" << a.Descent << "/" << a.ExternalLeading
                                           << ", FreeType " << b.Ascent << "/" << b.Descent << "/"
                                           << b.ExternalLeading;
        }
    }
}

TEST(Type1DisplayFont, UnusualMatrixGivesFreeTypesUnitsPerEm)
{
    fontfile::TType1OutlineHeader header;
    header.FontMatrix = {0.00048828125, 0, 0, 0.00048828125, 0, 0};  // 2048 units per em
    header.FontBBox = {-200, -600, 2000, 1900};
    const auto metrics = platform::Type1TextMetrics(header, 20);
    ASSERT_TRUE(metrics);
    // 1900 and -600 units at 20 / 2048 pixels per unit, rounded outwards.
    EXPECT_EQ(metrics->Ascent, 19);
    // 600 × 20 / 2048 ≈ 5.86, rounded up to 6.
    EXPECT_EQ(metrics->Descent, 6);
    // The height 19 + 6 = 25 exceeds the 20-pixel em by 5, which is the internal leading.
    EXPECT_EQ(metrics->InternalLeading, 5);
    // A zero vertical scale leaves no units per em to derive, so no metrics are returned.
    header.FontMatrix[3] = 0;
    EXPECT_FALSE(platform::Type1TextMetrics(header, 20));
}

TEST(Type1DisplayFont, ADamagedBodyIsFoundWhenTextIsDrawn)
{
    // The header declares 1000 units per em and a box that reaches 800. After eexec come 600
    // filler bytes instead of a valid body.
    const QByteArray text = "%!PS-AdobeFont-1.0: Broken 001.000\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
                            "/FontBBox {0 -200 1000 800} readonly def\ncurrentfile eexec\n"
                            + QByteArray(600, '\x5a');
    const TFontBytes bytes = TFontFileBytes::FromData(text);
    const auto font = platform::CreateFreeTypeDisplayFont(bytes, QStringLiteral("broken.pfa"), 0, 20);
    ASSERT_TRUE(font) << "the header alone makes the display font";
    // The ascent comes from the header alone: 800 × 20 / 1000 = 16.
    EXPECT_EQ(font->TextMetrics().Ascent, 16);
    QImage image = WhiteImage(80, 40);
    QPainter painter(&image);
    // The body is first parsed when drawing, where it fails: DrawText reports false and the text
    // has zero width.
    EXPECT_FALSE(font->DrawText(painter, QPointF(5, 30), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(font->TextWidth(QStringLiteral("A")), 0.0);
}

TEST(Type1DisplayFont, DrawsTheFaceWhenTextIsDrawn)
{
    const std::vector<QString> files = InstalledType1Files();
    if (files.empty())
        GTEST_SKIP() << "no Type 1 fonts installed";
    // Uses the first Type 1 file found; any installed face serves.
    const auto font = FontOf(files.front(), 24);
    ASSERT_TRUE(font);
    QImage image = WhiteImage(120, 40);
    {
        QPainter painter(&image);
        EXPECT_TRUE(font->DrawText(painter, QPointF(5, 30), QStringLiteral("Ag")));
    }
    EXPECT_FALSE(InkBox(image).isEmpty());
    // Two glyphs at 24 pixels must advance more than 10 pixels, so the widths come from the face
    // itself.
    EXPECT_GT(font->TextWidth(QStringLiteral("Ag")), 10.0);
}

TEST(FontEnginePrivateLoads, AFileChangedOrGoneSinceItsLoadWasReleasedIsNotTakenFromBefore)
{
    const QString serif = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    REQUIRE_FILE(kDejaVuSans);
    REQUIRE_FILE(serif);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString same = scratch.filePath(QStringLiteral("same.ttf"));
    const QString changed = scratch.filePath(QStringLiteral("changed.ttf"));
    const QString gone = scratch.filePath(QStringLiteral("gone.ttf"));
    // Three copies of the same font, so they differ only in what happens to each after release.
    for (const QString& file : {same, changed, gone})
        ASSERT_TRUE(QFile::copy(kDejaVuSans, file));
    // A load is kept after its release only for files that were not changed within the last
    // second (a change in the same clock tick could not be told apart).
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    platform::TFontEngine& engine = platform::FontEngine();
    for (const QString& file : {same, changed, gone}) {
        ASSERT_TRUE(engine.AddPrivateFont(file)) << file.toStdString();
        // Each file is loaded and released once, leaving a kept load for the ones that were not
        // changed.
        ASSERT_TRUE(engine.RemovePrivateFont(file));
    }
    // Written over in place by a font editor, and deleted.
    QFile over(changed);
    ASSERT_TRUE(over.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QFile serifFile(serif);
    ASSERT_TRUE(serifFile.open(QIODevice::ReadOnly));
    over.write(serifFile.readAll());
    over.close();
    ASSERT_TRUE(QFile::remove(gone));

    // Returns -1 when no display font can be made; otherwise the size of the whole font data
    // (empty tag), or 0 when unknown.
    const auto loadedSize = [&](const QString& file) -> qint64 {
        platform::TFaceLocation location;
        location.FontFile = file;
        location.FaceIndex = 0;
        platform::TLogicalFont font;
        font.Height = -16;
        const auto display = engine.CreateDisplayFont(font, location);
        return display ? static_cast<qint64>(display->FontDataSize("").value_or(0)) : -1;
    };
    const struct {
        QString file;
        bool loads;
        qint64 bytes;
    } cases[] = {
        {same, true, QFileInfo(kDejaVuSans).size()},
        {changed, true, QFileInfo(serif).size()},
        {gone, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine.AddPrivateFont(c.file), c.loads) << c.file.toStdString();
        if (!c.loads)
            continue;
        EXPECT_EQ(loadedSize(c.file), c.bytes) << c.file.toStdString();
        // One add gives a count of 1, and the matching remove brings it back to 0.
        EXPECT_EQ(engine.PrivateLoadCount(c.file), 1);
        engine.RemovePrivateFont(c.file);
        EXPECT_EQ(engine.PrivateLoadCount(c.file), 0);
    }
}

} // namespace
