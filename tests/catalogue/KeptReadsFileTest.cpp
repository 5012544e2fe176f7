// The kept-reads file: real reads survive a write and a read back field for field, damaged
// files are ignored whole, an entry whose file changed since is read again, and a cache folder
// that cannot be written costs an error-log line and nothing else.

#include "BrowseTestFolders.h"
#include "CatalogueTestFonts.h"
#include "IsolatedEnvironment.h"
#include "ScratchMount.h"

#include "catalogue/ActiveFontsThreadExUnit.h"
#include "catalogue/FontItem.h"
#include "catalogue/KeptReadsCache.h"
#include "catalogue/KeptReadsFile.h"
#include "platform/FontDirs.h"
#include "platform/InstalledFontsHive.h"
#include "platform/PathBytes.h"
#include "platform/Registry.h"
#include "support/LoggerUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace catalogue;

const QString kType1Metrics = QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman.afm");
const QString kType1Outline = QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman.t1");

QString Scratch(const QString& name)
{
    return browsetest::FreshFolder(name);
}

std::string Local(const QString& path)
{
    return platform::EncodePath(path).toStdString();
}

// Builds a kept read the way a real read makes one: Asked holds both paths in byte form, and
// Result comes from really reading the file. The stamps and SecondFile are taken from request
// after the read rather than from Asked, so the second file that request holds then is the one
// stamped and kept. SecondStamp stays default when there is no second file.
TKeptFontRead ReadOf(const QString& file, const QString& second, fontfile::TFontKindHint hint)
{
    TKeptFontRead kept;
    kept.Asked = {Local(file), Local(second), hint};
    fontfile::TFontReadRequest request = kept.Asked;
    kept.Result = fontfile::ReadFontFileFaces(request);
    kept.FirstStamp = platform::FileStampOf(file);
    if (!request.SecondFile.empty())
        kept.SecondStamp = platform::FileStampOf(platform::DecodePath(QByteArray::fromStdString(request.SecondFile)));
    kept.SecondFile = request.SecondFile;
    return kept;
}

// Face index -1 leaves the item's own face index as it is. ReadDetails is what makes the details
// findable through KeptTableDetails afterwards, as DetailsOf relies on.
std::unique_ptr<TFontItem> ItemRead(const QString& file, int kind, int faceIndex = -1)
{
    auto item = cataloguetest::BrowseItem(QStringLiteral("Any"), file, 4, kind);
    if (faceIndex >= 0)
        item->SetFaceIndex(faceIndex);
    item->ReadDetails();
    return item;
}

// The details as the face's reading kept them.
TFontTableDetails DetailsOf(const QString& file, int kind, int faceIndex = -1)
{
    // The item is thrown away; only its reading counts. The lookup is by file, face index and
    // current stamp, and the stamp is dereferenced, so the file must exist. A missing entry
    // records a failure and yields empty details so the caller goes on.
    ItemRead(file, kind, faceIndex);
    const auto kept = KeptTableDetails(file, faceIndex, *platform::FileStampOf(file));
    EXPECT_TRUE(kept.has_value()) << file.toStdString();
    return kept.value_or(TFontTableDetails{});
}

// Real reads of every kind the stores keep: TrueType, a collection, CFF, generated faces and
// Type 1 pairs (the system's and a generated one).
TKeptReads RealReads()
{
    browsetest::UseProgramTextServices();
    const QString generated = Scratch(QStringLiteral("kept-generated"));
    browsetest::WriteTrueType(generated + "/gen.ttf", "Kept Generated", "Bold");
    browsetest::WriteCollection(generated + "/gen.ttc", "Kept Pair");
    browsetest::WritePfm(generated + "/gen.pfm", "Kept Type One");
    browsetest::WritePfb(generated + "/gen.pfb");

    TKeptReads reads;
    using fontfile::TFontKindHint;
    // Installed fonts are taken only where they exist, so the count varies by machine. The two
    // generated files and the PFM below are always pushed, which is why the first test may ask for
    // at least three reads.
    for (const QString& file : {cataloguetest::DejaVuSans(), cataloguetest::DejaVuSansMono(), cataloguetest::Collection(),
                                cataloguetest::CffOpenType(), generated + "/gen.ttf", generated + "/gen.ttc"})
        if (QFileInfo::exists(file))
            reads.FontReads.push_back(ReadOf(file, {}, TFontKindHint::SfntOrBitmap));
    reads.FontReads.push_back(ReadOf(generated + "/gen.pfm", {}, TFontKindHint::Type1));
    if (QFileInfo::exists(kType1Metrics))
        reads.FontReads.push_back(ReadOf(kType1Metrics, kType1Outline, TFontKindHint::Type1));

    // Dereferences the stamp unchecked; it is only called after an exists check.
    const auto stamp = [](const QString& file) { return *platform::FileStampOf(file); };
    const std::vector<std::pair<QString, int>> sfnt = {{cataloguetest::DejaVuSans(), fontfile::FontKind::TrueType},
                                                       {cataloguetest::CffOpenType(), fontfile::FontKind::OpenTypePostScript}};
    for (const auto& [file, kind] : sfnt)
        if (QFileInfo::exists(file))
            reads.TableDetails.push_back({{file, -1}, stamp(file), DetailsOf(file, kind)});
    // Face 1 of the collection, the second face, so a face index other than -1 goes through the
    // file too.
    if (QFileInfo::exists(cataloguetest::Collection()))
        reads.TableDetails.push_back({{cataloguetest::Collection(), 1}, stamp(cataloguetest::Collection()),
                                      DetailsOf(cataloguetest::Collection(), fontfile::FontKind::TrueTypeCollection, 1)});

    // One engine entry per table entry, reusing its file, stamp and read. The remaining fixed
    // values only fill fields so that one lost on the way shows when compared.
    for (const TTableDetailsStore::TEntry& tables : reads.TableDetails) {
        TEngineDetailsStore::TEntry engine;
        engine.Of = {tables.Of.first, kType1Outline, QStringLiteral("C059 Roman"), 2, 3, 1};
        engine.ReadUnder = {tables.ReadUnder, tables.ReadUnder};
        engine.Read = {tables.Read, fontfile::FontKind::PostScriptType1, true, true, 31, 6, 125};
        reads.EngineDetails.push_back(engine);
    }
    return reads;
}

// zlib CRC-32 of the first size bytes, seeded with the initial value crc32(0, Z_NULL, 0) gives.
std::uint32_t Crc(const QByteArray& bytes, qsizetype size)
{
    return static_cast<std::uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(size)));
}

// Little-endian: byte i gets bits 8i to 8i+7, so 99 is written as 63 00 00 00.
void Put32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The checksum made right again, so that the entries themselves are checked.
QByteArray WithChecksum(QByteArray bytes)
{
    // Takes the checksum as a CRC-32 over every byte before the last four, stored in those four.
    Put32(bytes, bytes.size() - 4, Crc(bytes, bytes.size() - 4));
    return bytes;
}

TEST(KeptReadsFile, RealReadsComeBackFieldForField)
{
    const TKeptReads reads = RealReads();
    // The three always-present generated reads meet this. An empty TableDetails means only that
    // DejaVu is missing.
    ASSERT_GE(reads.FontReads.size(), 3u);
    ASSERT_FALSE(reads.TableDetails.empty()) << "the DejaVu fonts are not installed";
    // The reads fill what the fields can hold, so that a field the file forgets shows.
    const TFontTableDetails& dejaVu = reads.TableDetails.front().Read;
    EXPECT_FALSE(dejaVu.Coverage.Empty());
    EXPECT_FALSE(dejaVu.NameInfo.Copyright.empty());
    EXPECT_TRUE(dejaVu.Created.isValid());
    EXPECT_FALSE(dejaVu.VendorID.isEmpty());
    EXPECT_GT(dejaVu.FontRevision, 0.0);

    // Damage is printed only to explain a failed decode.
    const TKeptReadsDecoding decoded = DecodeKeptReads(EncodeKeptReads(reads));
    ASSERT_EQ(decoded.Outcome, TKeptReadsDecoding::TOutcome::Read) << decoded.Damage.toStdString();
    EXPECT_TRUE(decoded.Reads == reads);
    // Compared one by one as well, so a failure names the entry that differs, which the whole
    // comparison cannot.
    for (std::size_t i = 0; i < reads.FontReads.size(); ++i)
        EXPECT_TRUE(decoded.Reads.FontReads[i] == reads.FontReads[i]) << reads.FontReads[i].Asked.FirstFile;
    for (std::size_t i = 0; i < reads.TableDetails.size(); ++i) {
        EXPECT_TRUE(decoded.Reads.TableDetails[i] == reads.TableDetails[i]);
        // QDateTime equality compares instants, so a time spec changed on the way would pass it.
        // It is checked on its own.
        EXPECT_EQ(decoded.Reads.TableDetails[i].Read.Created.timeSpec(), reads.TableDetails[i].Read.Created.timeSpec());
    }
    // An empty set must survive the round trip too.
    EXPECT_TRUE(DecodeKeptReads(EncodeKeptReads({})).Reads == TKeptReads{});
}

TEST(KeptReadsFile, DamagedFilesAreIgnoredWhole)
{
    const QByteArray good = EncodeKeptReads(RealReads());
    // Large enough for every offset the cases below use to lie inside the file.
    ASSERT_GT(good.size(), 200);
    using TOutcome = TKeptReadsDecoding::TOutcome;
    struct TCase {
        const char* Name;
        std::function<QByteArray()> Make;
        TOutcome Expected;
    };
    // Each maker captures its size by value and good by reference. This holds because good
    // outlives the cases.
    const auto truncated = [&](qsizetype size) { return [&, size] { return good.left(size); }; };
    // XOR with 0x41 always changes the byte, so a flip never leaves it as it was.
    const auto flipped = [&](qsizetype at) {
        return [&, at] {
            QByteArray bytes = good;
            bytes[at] = static_cast<char>(bytes[at] ^ 0x41);
            return bytes;
        };
    };
    // The offsets take the layout as an eight-byte magic, a version at 8, an entry count at 12, a
    // first length at 16 and the CRC last. Truncated and flipped files keep a wrong checksum. The
    // cases after them restore it, so the decoder's own checks must reject them.
    const std::vector<TCase> cases = {
        {"empty", truncated(0), TOutcome::Damaged},
        {"inside the magic", truncated(5), TOutcome::Damaged},
        {"after the version", truncated(12), TOutcome::Damaged},
        {"inside the first entry", truncated(40), TOutcome::Damaged},
        {"half", truncated(good.size() / 2), TOutcome::Damaged},
        {"the checksum's last byte gone", truncated(good.size() - 1), TOutcome::Damaged},
        {"a byte flipped in the magic", flipped(2), TOutcome::Damaged},
        {"a byte flipped in an entry", flipped(good.size() / 3), TOutcome::Damaged},
        {"a byte flipped in the checksum", flipped(good.size() - 2), TOutcome::Damaged},
        {"another version",
         [&] {
             QByteArray bytes = good;
             // Version 99 with a right checksum must be told apart as OtherVersion, not Damaged.
             Put32(bytes, 8, 99);
             return WithChecksum(bytes);
         },
         TOutcome::OtherVersion},
        {"a count of entries far too large",
         [&] {
             QByteArray bytes = good;
             // A count near 2^32 must be refused from the bytes left, not trusted.
             Put32(bytes, 12, 0xFFFFFFF0u);
             return WithChecksum(bytes);
         },
         TOutcome::Damaged},
        {"a string length far too large",
         [&] {
             QByteArray bytes = good;
             Put32(bytes, 16, 0x7FFFFFFFu);
             return WithChecksum(bytes);
         },
         TOutcome::Damaged},
        {"bytes after the entries",
         [&] {
             QByteArray bytes = good;
             // Eight zero bytes go in just before the checksum, which is then made right. Only the
             // surplus after the entries is wrong.
             bytes.insert(bytes.size() - 4, QByteArray(8, '\0'));
             return WithChecksum(bytes);
         },
         TOutcome::Damaged},
    };
    // Every refusal must leave Reads empty, and a Damaged outcome must carry a reason.
    for (const TCase& c : cases) {
        const TKeptReadsDecoding decoded = DecodeKeptReads(c.Make());
        EXPECT_EQ(decoded.Outcome, c.Expected) << c.Name;
        EXPECT_TRUE(decoded.Reads == TKeptReads{}) << c.Name;
        if (c.Expected == TOutcome::Damaged)
            EXPECT_FALSE(decoded.Damage.isEmpty()) << c.Name;
    }

    // Every byte of a small file spoilt in turn, with a right checksum: the entries are read
    // in their bounds or refused, never beyond the bytes.
    TKeptReads small;
    // The small set has one read cut to a single face named X, one table entry covering 0x41 to
    // 0x5A, and one empty engine entry.
    small.FontReads.push_back(RealReads().FontReads.front());
    small.FontReads.front().Result.Items.Clear();
    small.FontReads.front().Result.Items.Add().SetFamilyName(u"X");
    small.TableDetails.push_back({{QStringLiteral("f"), -1}, {}, {}});
    small.TableDetails.front().Read.Coverage = TCharacterCoverage({{0x41, 0x5A}});
    small.EngineDetails.push_back({});
    // A text long enough to be written once and named by its number the second time.
    small.TableDetails.front().Read.VendorID = QStringLiteral("A text written once, named twice");
    // The same text in a second place, so the second writing is the one that names the first.
    small.EngineDetails.front().Read.Tables.VendorID = small.TableDetails.front().Read.VendorID;
    const QByteArray base = EncodeKeptReads(small);
    // Starts at 12, past the magic and version, and stops before the checksum. The checksum is
    // made right each time, so only the decoder's bounds stand between a spoilt length and the
    // bytes beyond. A result of Read is allowed, since a spoilt value may still decode.
    for (qsizetype at = 12; at < base.size() - 4; ++at) {
        for (const char value : {'\xFF', '\x00', '\x7F'}) {
            QByteArray bytes = base;
            bytes[at] = value;
            const TKeptReadsDecoding decoded = DecodeKeptReads(WithChecksum(bytes));
            if (decoded.Outcome != TOutcome::Read)
                EXPECT_TRUE(decoded.Reads == TKeptReads{});
        }
    }
}

QString ReadLog(const QString& folder)
{
    QFile file(folder + "/error.log");
    // An unopenable or missing log reads as empty, so it counts as zero lines.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(KeptReadsFile, OnlyADamagedFileIsLogged)
{
    const QString folder = Scratch(QStringLiteral("kept-load"));
    QByteArray otherVersion = EncodeKeptReads({});
    // Left with a wrong checksum here; the case below makes it right.
    Put32(otherVersion, 8, 99);
    struct TCase {
        const char* Name;
        QByteArray Bytes;  // empty: no file
        int Lines;
    };
    const std::vector<TCase> cases = {
        {"missing", {}, 0},
        {"another version", WithChecksum(otherVersion), 0},
        {"damaged", QByteArray("QMKREADS\x01\0\0\0garbage", 19), 1},
        {"whole", EncodeKeptReads({}), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = folder + "/kept-reads.bin";
        // Removed first and written only for non-empty bytes, so the missing case really has no
        // file.
        QFile::remove(path);
        if (!c.Bytes.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.Bytes);
        }
        // A fresh log folder per case, so counts do not carry over.
        const QString logs = Scratch(QStringLiteral("kept-load-logs"));
        support::StartLogging(logs, QStringLiteral("Quillmark"));
        // Every case loads nothing: the whole file holds no entries, and the others are refused.
        EXPECT_EQ(LoadKeptReadsFile(path), 0);
        support::StopLogging();
        const QString log = ReadLog(logs);
        // Only the damaged file may log; a missing file or another version stays silent.
        EXPECT_EQ(log.count(QStringLiteral("kept font reads")), c.Lines) << log.toStdString();
    }
}

// A copy of a DejaVu font with "DejaVu" changed to a tag of six letters: the same size.
void WriteRenamed(const QString& source, const QString& tag, const QString& target)
{
    // Both the 8-bit name and its UTF-16 big-endian form, each letter after a zero byte, are
    // replaced. The zero skip drops any terminator. Six letters keep the byte length, so offsets
    // inside the font stay right.
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    QByteArray wideFrom, wideTo;
    for (const char c : QByteArrayLiteral("DejaVu"))
        if (c != '\0')
            wideFrom.append('\0').append(c);
    for (const QChar c : tag)
        wideTo.append('\0').append(c.toLatin1());
    bytes.replace("DejaVu", tag.toLatin1());
    bytes.replace(wideFrom, wideTo);
    QFile out(target);
    // ReadWrite does not truncate as WriteOnly does, so an existing target is overwritten in place
    // on the same inode. resize then trims anything longer.
    ASSERT_TRUE(out.open(QIODevice::ReadWrite)) << target.toStdString();
    ASSERT_EQ(out.write(bytes), bytes.size());
    out.resize(bytes.size());
}

// Only this test and the next reach the process's stores; the first of them reads the file.
TEST(KeptReadsFile, AnEntryWhoseFileChangedSinceIsReadAgain)
{
    if (!QFileInfo::exists(cataloguetest::DejaVuSans()))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    browsetest::UseProgramTextServices();
    const QString folder = Scratch(QStringLiteral("kept-changed"));
    const QString same = folder + "/same.ttf";
    const QString changed = folder + "/changed.ttf";
    // Two identical copies, each kept below with its stamp of now.
    WriteRenamed(cataloguetest::DejaVuSans(), QStringLiteral("Keptaa"), same);
    WriteRenamed(cataloguetest::DejaVuSans(), QStringLiteral("Keptaa"), changed);

    // What the file says, marked so that a face that comes from it shows.
    TKeptReads reads;
    for (const QString& file : {same, changed}) {
        TKeptFontRead kept = ReadOf(file, {}, fontfile::TFontKindHint::SfntOrBitmap);
        ASSERT_FALSE(kept.Result.Items.Empty());
        // The family name and the details are marked. Seven glyphs cannot come from a real DejaVu
        // read, which has over a thousand.
        kept.Result.Items[0].SetFamilyName(u"From The File");
        reads.FontReads.push_back(kept);
        TTableDetailsStore::TEntry details{{file, -1}, *platform::FileStampOf(file), {}};
        details.Read.GlyphCount = 7;
        details.Read.UnitsPerEm = 2048;
        details.Read.WinAscent = 1900;
        reads.TableDetails.push_back(details);
    }
    // Written at the real path before the stores load it, since the first of these tests is the
    // one that reads the file.
    QDir().mkpath(QFileInfo(KeptReadsFilePath()).absolutePath());
    QFile cache(KeptReadsFilePath());
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cache.write(EncodeKeptReads(reads));
    cache.close();

    // Changed in place with its times put back: the same inode, size and modification time.
    const auto modified = std::filesystem::last_write_time(Local(changed));
    WriteRenamed(cataloguetest::DejaVuSans(), QStringLiteral("Keptzz"), changed);
    std::filesystem::last_write_time(Local(changed), modified);

    WaitForKeptReads();
    // Four entries: two font reads and two table details.
    EXPECT_EQ(LoadedKeptReads(), 4);
    fontfile::TFontReadRequest request{Local(same), {}, fontfile::TFontKindHint::SfntOrBitmap};
    const auto keptSame = KeptFontRead(request);
    ASSERT_TRUE(keptSame.has_value());
    EXPECT_EQ(keptSame->Items[0].FamilyName(), u"From The File");
    // A glyph count of 7 shows the details came from the file, not a new read.
    EXPECT_EQ(ItemRead(same, fontfile::FontKind::TrueType)->GlyphCount(), 7);

    request = {Local(changed), {}, fontfile::TFontKindHint::SfntOrBitmap};
    EXPECT_FALSE(KeptFontRead(request).has_value());
    // Read again from the font itself, so DejaVu's real glyph count appears.
    EXPECT_GT(ItemRead(changed, fontfile::FontKind::TrueType)->GlyphCount(), 1000);
}

bool RunEnumerationFinds(const QString& fullName)
{
    TActiveEnumerationState state;
    // The thread lives on the stack, so it must not free itself; isFinished and wait use it after
    // it ends.
    TActiveFontsThreadEx thread(state);
    thread.SetFreeOnTerminate(false);
    bool found = false;
    // ORed so a later batch without the face cannot clear a find.
    thread.OnAdded = [&](TFontItems& items, bool&, TBaseFontsThreadEx&) {
        for (const auto& item : items)
            found = found || item->FullName() == fullName;
    };
    thread.Resume();
    // Events are pumped in slices of at most 20 ms while the thread runs. The last processEvents
    // delivers whatever was posted as it ended.
    while (!thread.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    thread.wait();
    QCoreApplication::processEvents();
    return found;
}

TEST(KeptReadsFile, AnUnwritableCacheFolderCostsALogLineOnly)
{
    if (!qmtest::RunsAsRoot())
        GTEST_SKIP() << "needs root for chattr +i and tmpfs mounts";
    if (!QFileInfo::exists(cataloguetest::DejaVuSans()))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const QString cacheFolder = QFileInfo(KeptReadsFilePath()).absolutePath();
    const QString fonts = QString::fromStdString(qmtest::IsolatedEnvironment::Global().UserFontFolder());
    struct TCase {
        const char* Name;
        const char* Tag;  // six letters
        // Each fault's holder is kept in fault for the iteration; its destruction undoes the
        // fault.
        std::function<std::shared_ptr<void>()> Fault;  // undone when the answer goes
    };
    const std::vector<TCase> cases = {
        {"immutable folder", "Keptim",
         [&] {
             // The folder must exist before it can be made immutable.
             QDir().mkpath(cacheFolder);
             auto folder = std::make_shared<qmtest::ImmutableFolder>(cacheFolder);
             EXPECT_TRUE(folder->Active());
             return std::shared_ptr<void>(folder);
         }},
        {"read-only file system", "Keptro",
         [&] {
             auto mount = std::make_shared<qmtest::TmpfsMount>(cacheFolder, 1024);
             EXPECT_TRUE(mount->MakeReadOnly());
             return std::shared_ptr<void>(mount);
         }},
        {"full disk", "Keptfu",
         [&] {
             // The far smaller mount is the full-disk case.
             auto mount = std::make_shared<qmtest::TmpfsMount>(cacheFolder, 4);
             EXPECT_TRUE(mount->Active());
             return std::shared_ptr<void>(mount);
         }},
    };
    QDir().mkpath(fonts);
    // The installed-font view of the user font folder alone.
    platform::SetHiveForRoot(platform::HKEY_LOCAL_MACHINE,
                             std::make_shared<platform::InstalledFontsHive>(QStringList{fonts}, fonts));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString logs = Scratch(QStringLiteral("kept-logs"));
        // Removed so that its absence at the end proves nothing was written.
        QFile::remove(KeptReadsFilePath());
        // A face never read before, so that the run keeps something new; the stamps of files
        // changed within the last second are not kept, so it settles first.
        WriteRenamed(cataloguetest::DejaVuSans(), QString::fromLatin1(c.Tag), fonts + "/" + c.Tag + ".ttf");
        ASSERT_TRUE(platform::RescanFontconfigCache(fonts));
        // Just over a second, so the new file's stamp is old enough to be kept.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        const auto fault = c.Fault();
        support::StartLogging(logs, QStringLiteral("Quillmark"));
        // The renamed DejaVu Sans is named by its tag plus " Sans".
        const bool found = RunEnumerationFinds(QString::fromLatin1(c.Tag) + " Sans");
        support::StopLogging();
        EXPECT_TRUE(found);
        const QString log = ReadLog(logs);
        // Exactly one log line per fault. The enumeration must still find the face.
        EXPECT_EQ(log.count(QStringLiteral("could not be kept for the next start")), 1) << log.toStdString();
        EXPECT_FALSE(QFileInfo::exists(KeptReadsFilePath()));
    }
    platform::SetHiveForRoot(platform::HKEY_LOCAL_MACHINE, nullptr);
}

} // namespace
