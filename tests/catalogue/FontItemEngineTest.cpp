// Faces on the font engine: the reference count and its files, private loads, the mark of
// the file under operation, reading details of real files, and drawing.

#include "CatalogueTestFonts.h"
#include "IsolatedEnvironment.h"

#include "catalogue/DisplaySettings.h"
#include "catalogue/FontFileList.h"
#include "catalogue/FontItem.h"
#include "fontfile/FontFileFaces.h"
#include "platform/FileUnderOperation.h"
#include "platform/FontEngine.h"
#include "support/LoggerUnit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace cataloguetest;
using catalogue::TFontItem;
namespace FontStatus = catalogue::FontStatus;

// Skips the test, rather than failing it, when a font file it depends on is not installed.
// GTEST_SKIP returns from the test body, and do/while keeps the macro a single statement after an
// if.
#define REQUIRE_FILE(path)                                                                                             \
    do {                                                                                                               \
        if (!QFileInfo::exists(path))                                                                                  \
            GTEST_SKIP() << "missing " << (path).toStdString();                                                       \
    } while (false)

// What FreeType itself says of a face, to compare the engine's reading with.
struct TFreeTypeFacts {
    // Left at zero when FreeType cannot open the face, so a comparison against a face that failed
    // to open shows up as a mismatch with 0.
    long Glyphs = 0;
    int UnitsPerEm = 0;
    long MappedCharacters = 0;  // code points mapped to a glyph other than 0
    // Filled by asking for the table with no buffer, which makes FreeType report only the table's
    // length; it stays 0 if there is no name table.
    unsigned long NameTableSize = 0;
};

// Uses a FreeType library of its own, created and released within the call, so the engine's loaded
// faces play no part in these reference values.
TFreeTypeFacts FreeTypeFacts(const QString& file, int index)
{
    TFreeTypeFacts facts;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    // The path goes through encodeName so that FreeType receives the file's native bytes; index
    // chooses the member of a collection.
    if (FT_New_Face(library, QFile::encodeName(file).constData(), index, &face) == 0) {
        facts.Glyphs = face->num_glyphs;
        facts.UnitsPerEm = face->units_per_EM;
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('n', 'a', 'm', 'e'), 0, nullptr, &facts.NameTableSize);
        FT_UInt glyph = 0;
        // Walks the charmap in code order. The loop stops when FreeType returns glyph 0, which
        // also ends a charmap with no mapped codes after zero steps.
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph))
            ++facts.MappedCharacters;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return facts;
}

// The log files live under the environment root's log folder, where SetUpTestSuite starts logging.
// A missing log reads as an empty string.
QString ReadLog(const QString& name)
{
    QFile file(QString::fromStdString(qmtest::IsolatedEnvironment::Global().Root()) + QStringLiteral("/log/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class FontItemEngine : public ::testing::Test {
protected:
    // Logging is started once for the whole suite, so the log-reading tests see what every earlier
    // test wrote.
    static void SetUpTestSuite()
    {
        const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Root()) + QStringLiteral("/log");
        QDir().mkpath(folder);
        support::StartLogging(folder, QStringLiteral("catalogue tests"));
        // 96 dpi makes the display height below predictable: 12 points × 96 / 72 = 16 pixels.
        catalogue::SetScreenDpiY(96);
    }
    static void TearDownTestSuite() { support::StopLogging(); }
};

TEST_F(FontItemEngine, ReferenceCountLifecycleLeavesNothingBehind)
{
    REQUIRE_FILE(DejaVuSans());
    platform::TFontEngine& engine = platform::FontEngine();
    // Baselines taken before any item exists. Each check afterwards compares against them, so
    // descriptors held by other tests do not matter.
    const int descriptors = OpenDescriptorCount();
    const int resources = engine.PrivateResourceCount();
    {
        // Two separate items for the same file. Each keeps its own private load, so the engine
        // counts loads per file.
        auto item = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
        auto other = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
        item->SetRefCount(1);
        EXPECT_GE(item->FileHandle1(), 0);
        EXPECT_TRUE(item->PrivatelyLoaded());
        EXPECT_TRUE(item->HasStatus(FontStatus::PrivatelyLoaded));
        EXPECT_EQ(item->PrivateResourceString(), DejaVuSans());
        EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 1);
        // The first reference opens exactly one descriptor on the file, in addition to the private
        // load.
        EXPECT_EQ(OpenDescriptorCount(), descriptors + 1);

        item->SetRefCount(2);  // only the first reference opens
        EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 1);
        // A second item's first reference is a separate load of the same file, so the count rises
        // to 2.
        other->SetRefCount(1);
        EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 2);
        other->SetRefCount(0);
        EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 1);

        // Dropping the last reference closes the handle (-1), clears the status flag and brings
        // descriptors and engine resources back to the baselines.
        item->SetRefCount(0);
        EXPECT_EQ(item->FileHandle1(), -1);
        EXPECT_FALSE(item->PrivatelyLoaded());
        EXPECT_FALSE(item->HasStatus(FontStatus::PrivatelyLoaded));
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
        EXPECT_EQ(engine.PrivateResourceCount(), resources);

        item->SetRefCount(1);  // freed while referenced: the item lets go itself
    }
    // The item was destroyed with one reference still held; its destructor has released both the
    // descriptor and the load.
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_EQ(engine.PrivateResourceCount(), resources);
}

TEST_F(FontItemEngine, NegativeCountIsLoggedStoredAndLoadsNothing)
{
    REQUIRE_FILE(DejaVuSans());
    auto item = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
    // Going below zero is logged in error.log, and the count is stored as given without loading
    // anything.
    item->SetRefCount(-1);
    EXPECT_EQ(item->RefCount(), -1);
    EXPECT_FALSE(item->PrivatelyLoaded());
    EXPECT_EQ(item->FileHandle1(), -1);
    // The logged line names the old and new counts, the face's name with its style, and its file.
    EXPECT_TRUE(ReadLog(QStringLiteral("error.log"))
                    .contains(QStringLiteral("SetRefCount from 0 to -1 for font DejaVu Sans Regular ") + DejaVuSans()))
        << ReadLog(QStringLiteral("error.log")).toStdString();
    // Brought back to 0 so that no load or state is left for later tests.
    item->SetRefCount(0);
    EXPECT_EQ(platform::FontEngine().PrivateLoadCount(DejaVuSans()), 0);
}

TEST_F(FontItemEngine, DeactivationReleasesAndReactivationTakesBack)
{
    REQUIRE_FILE(DejaVuSans());
    platform::TFontEngine& engine = platform::FontEngine();
    const int descriptors = OpenDescriptorCount();
    auto item = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
    item->SetRefCount(1);
    // Deactivation releases the load even though the reference count is still 1.
    item->SetActive(false);
    EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 0);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    // Reactivation takes the load back because a reference is still held.
    item->SetActive(true);
    EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 1);
    EXPECT_TRUE(item->PrivatelyLoaded());

    // Released while deactivated: nothing may be left loaded when it is activated again.
    item->SetActive(false);
    // The count reaches 0 while the face is inactive, so on reactivation there is nothing to take
    // back.
    item->SetRefCount(0);
    item->SetActive(true);
    EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 0);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    const QString general = ReadLog(QStringLiteral("general.log"));
    EXPECT_TRUE(general.contains(QStringLiteral("SetActive to False for DejaVu Sans Regular")));
    EXPECT_TRUE(general.contains(QStringLiteral("SetActive to True for DejaVu Sans Regular")));
}

TEST_F(FontItemEngine, TheFileUnderOperationIsNotLoaded)
{
    REQUIRE_FILE(DejaVuSans());
    platform::TFontEngine& engine = platform::FontEngine();
    auto item = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
    {
        // While any scope marks this file, the engine refuses to load it privately.
        const platform::TFileUnderOperationScope outer(DejaVuSans());
        {
            const platform::TFileUnderOperationScope inner(DejaVuSans());
        }
        // Still marked: marks nest.
        item->SetRefCount(1);
        // The first reference is refused a load, and the face is marked as not displayable
        // instead.
        EXPECT_FALSE(item->PrivatelyLoaded());
        EXPECT_TRUE(item->HasStatus(FontStatus::NotDisplayable));
        EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 0);
        // An explicit load is refused in the same way as one made through the reference count.
        EXPECT_FALSE(item->LoadFont());
        item->SetRefCount(0);
        // Another file loads as usual.
        EXPECT_TRUE(engine.AddPrivateFont(DejaVuSansBold()));
        EXPECT_TRUE(engine.RemovePrivateFont(DejaVuSansBold()));
    }
    // Once the outer scope ends, no file remains marked.
    EXPECT_TRUE(platform::FileUnderOperation().isEmpty());
    // With the mark gone, a new first reference loads as usual and clears NotDisplayable.
    item->SetRefCount(1);
    EXPECT_TRUE(item->PrivatelyLoaded());
    EXPECT_FALSE(item->HasStatus(FontStatus::NotDisplayable));
    item->SetRefCount(0);
}

TEST_F(FontItemEngine, TheMarkHoldsAcrossThreads)
{
    REQUIRE_FILE(DejaVuSans());
    platform::TFontEngine& engine = platform::FontEngine();
    // The mark is set in another thread and seen by every thread, including this one, so it is
    // shared state, not per thread.
    std::thread([] { platform::MarkFileUnderOperation(DejaVuSans()); }).join();
    bool refusedElsewhere = false;
    // A load attempted from a third thread is refused while the file is marked.
    std::thread([&] { refusedElsewhere = !engine.AddPrivateFont(DejaVuSans()); }).join();
    EXPECT_TRUE(refusedElsewhere);
    EXPECT_FALSE(engine.AddPrivateFont(DejaVuSans()));
    // Clearing the mark also works from a thread other than the one that set it.
    std::thread([] { platform::UnmarkFileUnderOperation(); }).join();
    EXPECT_TRUE(engine.AddPrivateFont(DejaVuSans()));
    EXPECT_TRUE(engine.RemovePrivateFont(DejaVuSans()));

    // Loads and marks from many threads at once leave consistent counts.
    std::vector<std::thread> threads;
    std::atomic<int> loads{0};
    // Thread 0 repeatedly marks and unmarks the bold file, while threads 1 to 3 each load and
    // remove the regular file 50 times.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // The scope object is created and destroyed at once, setting and clearing the mark
                // in a single iteration.
                if (t == 0) {
                    const platform::TFileUnderOperationScope mark(DejaVuSansBold());
                } else if (engine.AddPrivateFont(DejaVuSans())) {
                    ++loads;
                    engine.RemovePrivateFont(DejaVuSans());
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 3 threads × 50 loads = 150. Every load must succeed because the mark is always on the other
    // file.
    EXPECT_EQ(loads.load(), 150);
    EXPECT_EQ(engine.PrivateLoadCount(DejaVuSans()), 0);
    EXPECT_TRUE(platform::FileUnderOperation().isEmpty());
}

TEST_F(FontItemEngine, DetailsOfATrueTypeFile)
{
    REQUIRE_FILE(DejaVuSans());
    auto item = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
    item->SetStyleName(QStringLiteral("Book"));
    // Reading the details loads nothing lasting; the reference count is still 0 afterwards.
    item->ReadDetails();
    const TFreeTypeFacts facts = FreeTypeFacts(DejaVuSans(), 0);
    // Nothing that reads the details keeps a reference.
    EXPECT_EQ(item->RefCount(), 0);
    EXPECT_EQ(item->GlyphCount(), facts.Glyphs);
    EXPECT_EQ(item->UnitsPerEm(), 2048);
    EXPECT_EQ(item->CharacterCount(), facts.MappedCharacters);
    EXPECT_TRUE(item->HasCmap());
    EXPECT_TRUE(item->HeadMagicValid());
    EXPECT_TRUE(item->OS2Read());
    EXPECT_TRUE(item->OS2Regular());
    EXPECT_FALSE(item->HasCFF());
    EXPECT_FALSE(item->Monospaced());
    // The kind depends on the file: 6 when it has a DSIG table, 5 otherwise.
    EXPECT_EQ(item->FontKind(), item->HasDSIG() ? 6 : 5);
    EXPECT_EQ(item->WidthText(), QStringLiteral("Medium (normal)"));
    EXPECT_GT(item->WinAscent(), 0);
    EXPECT_LT(item->WinDescent(), 0);
    EXPECT_TRUE(item->VersionText().startsWith(QStringLiteral("Version 2.")));
    EXPECT_FALSE(item->NameInfo().Version.empty());
    // Read from the file's tables: the text metrics wait for the first paint.
    EXPECT_EQ(item->MetricsSource(), catalogue::MetricsSource::NotMeasured);
    EXPECT_EQ(item->DisplayName(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(item->HasStatus(FontStatus::NotDisplayable));

    // A second face from the monospaced file of the family, to check that the flag can also be
    // true.
    auto mono = BrowseItem(QStringLiteral("DejaVu Sans Mono"), DejaVuSansMono(), 4, 5);
    mono->ReadDetails();
    EXPECT_TRUE(mono->Monospaced());
}

TEST_F(FontItemEngine, DetailsOfCollectionMembersComeFromTheirOwnTables)
{
    REQUIRE_FILE(Collection());
    fontfile::TFontReadRequest request;
    // ReadFontFileFaces takes the path as native bytes, hence encodeName.
    request.FirstFile = QFile::encodeName(Collection()).toStdString();
    const fontfile::TFontReadResult result = fontfile::ReadFontFileFaces(request);
    // The test collection has two members, and each record gives the GDI bits and kind for its
    // item.
    ASSERT_EQ(result.Items.Count(), 2u);
    for (std::size_t i = 0; i < result.Items.Count(); ++i) {
        const fontfile::TGeneralFontInfoItem& record = result.Items[i];
        // Each item is built from its member's own record, so its kind comes from the file's
        // record.
        auto item = BrowseItem(QString::fromStdU16String(record.FamilyName()), Collection(), record.GdiTypeBits(),
                               record.FontKind());
        item->SetFullName(QString::fromStdU16String(record.FaceFullName()));
        item->ReadDetails();
        const TFreeTypeFacts facts = FreeTypeFacts(Collection(), static_cast<int>(i));
        // Every member read with its record's kind must end as kind 4.
        EXPECT_EQ(item->FontKind(), 4);
        EXPECT_EQ(item->GlyphCount(), facts.Glyphs) << i;
        EXPECT_EQ(item->UnitsPerEm(), facts.UnitsPerEm);
        // The members share some tables and not others; the naming tables differ.
        const catalogue::TFontItemReference reference(*item);
        // The reference taken just above keeps the face loaded while the display font exists.
        const auto font = item->CreateDisplayFont(12);
        ASSERT_TRUE(font);
        // The display font must open the member's own face, not member 0 of the file.
        EXPECT_EQ(font->FaceIndex(), static_cast<int>(i));
        EXPECT_EQ(font->FontDataSize("name"), facts.NameTableSize) << i;
        // The size of a member's whole data is counted without building it.
        const std::optional<QByteArray> member = font->FontData({});
        ASSERT_TRUE(member);
        // The size of the whole member data must equal the length of the data actually built, byte
        // for byte.
        EXPECT_EQ(font->FontDataSize({}), static_cast<std::uint32_t>(member->size())) << i;
    }
    // The members' name tables really do differ, so the per-member size check above cannot pass by
    // reading the same member twice.
    ASSERT_NE(FreeTypeFacts(Collection(), 0).NameTableSize, FreeTypeFacts(Collection(), 1).NameTableSize);

    // An active face known only by its family name: the whole data of its member carries
    // a table directory of its own.
    TFontItem active(QStringLiteral("WenQuanYi Micro Hei Mono"), true);
    // Without a file, the face is found by family name through the font engine, and the GDI bits
    // make it a TrueType face.
    active.SetGdiTypeBits(4);
    active.SetStatusFlags(FontStatus::Loaded);
    active.ReadDetails();
    // With no record from the file, the collection kind cannot be known, so the face is read as
    // kind 5.
    EXPECT_EQ(active.FontKind(), 5);  // no collection kind without the file's record
    EXPECT_TRUE(active.DirectoryHeadMagicValid());
    const auto font = active.CreateDisplayFont(12);
    ASSERT_TRUE(font);
    // In this environment the family name resolves to the collection's second member.
    EXPECT_EQ(font->FaceIndex(), 1);
    EXPECT_EQ(font->FontDataSize("name"), FreeTypeFacts(Collection(), 1).NameTableSize);
    const std::optional<QByteArray> whole = font->FontData({});
    ASSERT_TRUE(whole);
    // The built data begins with an sfnt version, because the member is written out with a table
    // directory of its own rather than the collection's header.
    EXPECT_TRUE(whole->startsWith(QByteArray::fromHex("00010000")));
}

// What was read from a file (its faces, and each face's details, from its tables or from the
// font engine) is kept while the file's stamp holds: a file rewritten in place, of the same
// size and with its modification time put back, is read again; collection members are kept
// apart.
TEST_F(FontItemEngine, KeptReadsFollowTheFileAndTheMember)
{
    REQUIRE_FILE(DejaVuSans());
    REQUIRE_FILE(Collection());
    // Scratch copies, so the original files stay untouched when their bytes and times are
    // rewritten below.
    const QString file = ScratchCopy(DejaVuSans(), QStringLiteral("kept"));
    const QString collection = ScratchCopy(Collection(), QStringLiteral("kept"));
    // An hour back is far enough that the next rewrite, whose time is set back to this same value,
    // leaves the modification time unchanged.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    const auto setModified = [&](const QString& path) {
        QFile handle(path);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    };
    setModified(file);
    setModified(collection);
    // A file changed less than a second ago is not kept: its time could hide the next change.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Kind 5 with index -1 reads a single file; kind 4 with a member index reads that member's
    // tables.
    const auto glyphsOf = [](const QString& path, int kind, int index) {
        auto item = BrowseItem(QStringLiteral("Kept"), path, 4, kind);
        item->SetFaceIndex(index);
        item->ReadDetails();
        return item->GlyphCount();
    };
    // A face without its member index is read through the font engine, whose details are kept
    // apart from the file's own tables.
    const auto engineGlyphsOf = [](const QString& path) {
        // Kind 4 with no member index set leaves the face index unset, so the details come through
        // the font engine instead.
        auto item = BrowseItem(QStringLiteral("DejaVu Sans"), path, 4, 4);
        item->ReadDetails();
        return item->GlyphCount();
    };
    // Reads the faces list through the file list, a separate path whose kept results must also
    // follow the file. It returns -1 if no face is found.
    const auto weightOf = [](const QString& path) {
        catalogue::TFontFileItem item(path, {}, catalogue::FileTypeHint::SfntOrBitmap);
        item.ReadFaces();
        return item.Faces().empty() ? -1 : item.Faces().front().Weight;
    };
    // The second round must give the same values as the first, now from kept reads.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(glyphsOf(file, 5, -1), FreeTypeFacts(file, 0).Glyphs) << round;
        EXPECT_EQ(weightOf(file), 400) << round;
        EXPECT_EQ(engineGlyphsOf(file), FreeTypeFacts(file, 0).Glyphs) << round;
        for (int member = 0; member < 2; ++member)
            EXPECT_EQ(glyphsOf(collection, 4, member), FreeTypeFacts(collection, member).Glyphs) << round << member;
    }

    // One glyph fewer in "maxp" and another weight class in "OS/2", written over the same bytes.
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    QByteArray bytes = handle.readAll();
    // Reads a big-endian 16-bit value from the file's bytes, as every field used here is stored.
    const auto u16 = [&](qsizetype at) { return (static_cast<quint8>(bytes[at]) << 8) | static_cast<quint8>(bytes[at + 1]); };
    // Scans the sfnt table directory. Its count is at offset 4, and its 16-byte records start at
    // offset 12, with the tag first and the 32-bit offset at +8, read as two halves. It returns 0
    // when the tag is absent.
    const auto tableAt = [&](const QByteArray& tag) {
        for (int table = 0; table < u16(4); ++table)
            if (bytes.mid(12 + 16 * table, 4) == tag)
                return (static_cast<qsizetype>(u16(12 + 16 * table + 8)) << 16) | u16(12 + 16 * table + 10);
        return qsizetype(0);
    };
    // Writes a big-endian 16-bit value in place, so the file keeps its size.
    const auto put16 = [&](qsizetype at, int value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value & 0xFF);
    };
    ASSERT_GT(tableAt("maxp"), 0);
    ASSERT_GT(tableAt("OS/2"), 0);
    // The glyph count is maxp's field at +4. If the file holds N glyphs, N - 1 is written back.
    const int glyphs = u16(tableAt("maxp") + 4) - 1;
    put16(tableAt("maxp") + 4, glyphs);
    // The OS/2 weight class is at +4; 700 replaces the 400 checked above.
    put16(tableAt("OS/2") + 4, 700);
    ASSERT_TRUE(handle.seek(0));
    // The whole buffer is written back from offset 0 over the same bytes, leaving the size
    // unchanged.
    ASSERT_EQ(handle.write(bytes), bytes.size());
    handle.close();
    // The modification time is put back as well, so size and modification time both match the kept
    // stamp.
    setModified(file);
    // Settled again, so that only the stamp's change time tells the kept reads from the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Each of the three reading paths must see the new bytes rather than its kept result.
    EXPECT_EQ(glyphsOf(file, 5, -1), glyphs);
    EXPECT_EQ(weightOf(file), 700);
    EXPECT_EQ(engineGlyphsOf(file), glyphs);
}

TEST_F(FontItemEngine, PostScriptOutlinesGiveKindSeven)
{
    REQUIRE_FILE(CffOpenType());
    // Whether the record says 7 or 0, the CFF outlines found while reading the details must give
    // kind 7.
    for (const int recordKind : {7, 0}) {
        auto item = BrowseItem(QStringLiteral("Nimbus Sans"), CffOpenType(), 2, recordKind);
        item->ReadDetails();
        EXPECT_EQ(item->FontKind(), 7) << recordKind;
        EXPECT_TRUE(item->HasCFF());
        EXPECT_GT(item->GlyphCount(), 0);
        EXPECT_EQ(item->UnitsPerEm(), FreeTypeFacts(CffOpenType(), 0).UnitsPerEm);
    }
}

TEST_F(FontItemEngine, KindsWithoutTables)
{
    // The faces have no file, so ReadDetails can only derive the kind from the GDI type bits;
    // negative and unknown bit values land in the same case.
    const struct {
        int GdiType;
        int Kind;
    } cases[] = {{0, 2}, {1, 1}, {-1, 8}, {3, 8}};
    // Each case uses a fresh item, so no kind is carried over from the previous case.
    for (const auto& c : cases) {
        TFontItem item(QStringLiteral("Nothing"), false);
        item.SetGdiTypeBits(c.GdiType);
        item.ReadDetails();
        EXPECT_EQ(item.FontKind(), c.Kind) << c.GdiType;
    }
}

TEST_F(FontItemEngine, DisplayFontComesFromTheFaceItself)
{
    REQUIRE_FILE(DejaVuSansBold());
    // A browsed face draws from its own file, never from the installed face of its name.
    const QString copy = ScratchCopy(DejaVuSansBold(), QStringLiteral("own"));
    // The face is named after the installed family, but its file is the scratch copy, so FontFile
    // tells which one was drawn.
    auto browsed = BrowseItem(QStringLiteral("DejaVu Sans"), copy, 4, 5, 700);
    {
        const catalogue::TFontItemReference reference(*browsed);
        const auto font = browsed->CreateDisplayFont(12);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->FontFile(), copy);
        // 12 points at the suite's 96 dpi is 16 pixels, stored as -16.
        EXPECT_EQ(browsed->DisplayFontDescription().Height, -16);
        EXPECT_EQ(browsed->DisplayFontDescription().FaceName, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(browsed->DisplayFontDescription().OutPrecision, 4);
    }
    // An active face without a known file: the system's face of that family and style.
    TFontItem active(QStringLiteral("DejaVu Sans"), true);
    active.SetStatusFlags(FontStatus::Loaded);
    active.SetWeight(700);
    // With weight 700 and no file, the system's bold face of the family is chosen.
    const auto bold = active.CreateDisplayFont(12);
    ASSERT_TRUE(bold);
    // Only the file name is compared, since the installed folder depends on the system.
    EXPECT_EQ(QFileInfo(bold->FontFile()).fileName(), QStringLiteral("DejaVuSans-Bold.ttf"));
    // No substitute of another family; and no display font for a face that is not loaded.
    TFontItem missing(QStringLiteral("No Such Family Quillmark"), true);
    missing.SetStatusFlags(FontStatus::Loaded);
    // A family the system does not have gives no font at all, and the face records that none was
    // created.
    EXPECT_FALSE(missing.CreateDisplayFont(12));
    EXPECT_FALSE(missing.DisplayFontCreated());
    TFontItem notLoaded(QStringLiteral("DejaVu Sans"), false);
    // Not active and with no Loaded status, so no display font is created.
    EXPECT_FALSE(notLoaded.CreateDisplayFont(12));
}

// True as soon as any pixel differs from pure white.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// A 400 × 60 white canvas, the same for every drawing, so images can be compared pixel for pixel.
QImage Blank()
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(FontItemEngine, DrawingAFaceAndItsFallback)
{
    REQUIRE_FILE(DejaVuSans());
    auto item = BrowseItem(QStringLiteral("DejaVu Sans"), DejaVuSans(), 4, 5);
    item->ReadDetails();
    // Reading the details leaves the text metrics unmeasured until this first paint.
    QImage image = Blank();
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // True means the face itself drew the preview text; the fallback text is not used.
        EXPECT_TRUE(item->DrawPreview(painter, image.rect(), QStringLiteral("fallback"), QStringLiteral("Preview"), 20));
    }
    EXPECT_TRUE(HasInk(image));
    // The first paint measured the text metrics that reading the details left for it.
    EXPECT_EQ(item->MetricsSource(), catalogue::MetricsSource::Measured);
    // The measured height ratio is above 1000.
    EXPECT_GT(item->TextMetrics().HeightRatio, 1000);
    // Drawing needs no lasting reference and leaves the count at 0.
    EXPECT_EQ(item->RefCount(), 0);
    QImage centred = Blank();
    {
        QPainter painter(&centred);
        painter.setPen(Qt::black);
        // Centred drawing through the face, without fallback text.
        EXPECT_TRUE(item->DrawTextCentred(painter, centred.rect(), QStringLiteral("Centred"), 20));
    }
    EXPECT_TRUE(HasInk(centred));

    // A damaged file cannot be shown: kind 0, and the fallback text in the interface font.
    const QString damaged = DamagedFont(QStringLiteral("Broken.ttf"));
    // A file the reader cannot use; record kind 0 keeps the kind unknown after reading.
    auto broken = BrowseItem(QStringLiteral("Broken"), damaged, 4, 0);
    broken->ReadDetails();
    EXPECT_EQ(broken->FontKind(), 0);
    EXPECT_TRUE(broken->HasStatus(FontStatus::NotDisplayable));
    EXPECT_EQ(broken->TypeText(), QStringLiteral("Unknown font type"));

    // Sets the font used for fallback text; it must be set before the fallback drawing below.
    catalogue::SetPreviewFallbackFontName(QStringLiteral("DejaVu Sans"));
    QImage fallback = Blank();
    {
        QPainter painter(&fallback);
        painter.setPen(Qt::black);
        // False because the face could not draw; the fallback text is still drawn in the interface
        // font.
        EXPECT_FALSE(broken->DrawPreview(painter, fallback.rect(), QStringLiteral("Not available"),
                                         QStringLiteral("Preview"), 20));
        EXPECT_FALSE(broken->DrawTextCentred(painter, fallback.rect(), QStringLiteral("X"), 20));
    }
    QImage expected = Blank();
    {
        QPainter painter(&expected);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        // The fallback is drawn at 70% of the requested 20, giving 14 points.
        font.setPointSize(14);  // 70 % of 20
        painter.setFont(font);
        QRect rect = expected.rect();
        // The fallback text sits one pixel below the top of the rectangle, left-aligned on a
        // single line.
        rect.setTop(rect.top() + 1);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("Not available"));
    }
    EXPECT_TRUE(HasInk(fallback));
    // Pixel-for-pixel equality. Any change in the fallback's font, size, offset or alignment
    // breaks this.
    EXPECT_EQ(fallback, expected);
    EXPECT_EQ(broken->RefCount(), 0);
    // The damaged file was never privately loaded by the engine, and none of the draw attempts
    // left a load behind.
    EXPECT_EQ(platform::FontEngine().PrivateLoadCount(damaged), 0);
}

} // namespace
