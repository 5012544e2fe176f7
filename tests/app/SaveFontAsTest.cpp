// "Save Font As...": what the save dialog offers by kind, copies of a font's files (a Type 1
// outline beside its metrics, a collection whole), the font engine's data of a loaded font
// whose file is unknown, and a failed write that leaves the chosen file as it was.

#include "app/SaveFontAs.h"
#include "catalogue/FontItem.h"

#include "IsolatedEnvironment.h"
#include "ScratchMount.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <utime.h>

namespace {

using catalogue::TFontItem;
namespace FontStatus = catalogue::FontStatus;

// Tests saving a font face under a new name: SaveFontAsDialogSetup for the dialog's filter, suffix
// and proposed name, FontSavable and UnknownSourceMessage for a face with no source, and
// SaveFontToFile for the write. Each test builds a bare TFontItem through Face, fills a fresh
// scratch folder with Folder and Write, then checks the returned result and the files on disk.
// MakeOld and Recent together show whether a copy got current times or kept the source's. Covered
// cases are Type 1 pairs, whole collections, engine data for a face loaded from a system path, and
// a write that fails on a small tmpfs. kDejaVuSans is the system font file the engine test needs;
// that test skips without it.
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Each call empties the folder first, so files from an earlier run can't satisfy a check or upset
// the file counts below.
QString Folder(const QString& name)
{
    const QString path = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/save/" + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// A missing or unreadable file reads as an empty array, so a comparison with expected bytes fails
// rather than aborting.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate makes a rewrite of an existing path replace all its bytes; a failed open ends only this
// helper, as a fatal assertion in a subroutine returns from it.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Dated a year back, so that a copy that kept the source's times would show.
void MakeOld(const QString& path)
{
    // utimbuf holds the access time and then the modification time, and both get this value.
    const time_t old = QDateTime::currentDateTime().addYears(-1).toSecsSinceEpoch();
    const utimbuf times{old, old};
    ::utime(QFile::encodeName(path).constData(), &times);
}

// Both the last write and the last read must be under ten minutes old, so a copy that kept the
// source's year-old times fails.
bool Recent(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime now = QDateTime::currentDateTime();
    return info.lastModified().secsTo(now) < 600 && info.lastRead().secsTo(now) < 600;
}

// Full name equals the family and the style is Regular, so a name built from the display name
// comes out as family plus Regular; second is the companion file used for kind 3.
std::unique_ptr<TFontItem> Face(const QString& family, std::uint8_t kind, const QString& file,
                                const QString& second = {})
{
    auto face = std::make_unique<TFontItem>(family, false);
    face->SetFullName(family);
    face->SetStyleName(QStringLiteral("Regular"));
    face->SetFontKind(kind);
    face->SetFontFile(file);
    face->SetSecondFile(second);
    return face;
}

// Each case pairs a kind number with the filter, default suffix and proposed name expected from
// SaveFontAsDialogSetup.
TEST(SaveFontAs, DialogOffersTheKindsFilterAndName)
{
    const QString folder = Folder("dialog");
    // An existing source file proposes its own name; a missing file, or none, falls back to the
    // display name with the kind's suffix, e.g. Odd/Name gives Odd_Name Regular.ttf.
    const QString existing = folder + "/Exists.ttf";
    Write(existing, "font");
    const QString missing = folder + "/Missing.ttf";
    struct TCase {
        std::uint8_t Kind;
        QString File;
        QString Filter;
        QString Suffix;
        QString Proposed;
    } cases[] = {
        {1, folder + "/sserife.fon", "Raster Font (*.fon)", "fon", "sserife.fon"},
        {2, folder + "/roman.fon", "Vector Font (*.fon)", "fon", "roman.fon"},
        {3, folder + "/Cour.pfm", "PostScript Type 1 Font (both pfm and pfb) (*.pfm)", "pfm", "Cour.pfm"},
        {4, folder + "/cambria.ttc", "TrueType Font Collection (*.ttc)", "ttc", "cambria.ttc"},
        {5, existing, "TrueType Font (*.ttf)", "ttf", "Exists.ttf"},
        {5, missing, "TrueType Font (*.ttf)", "ttf", "Odd_Name Regular.ttf"},
        {6, QString(), "OpenType Font (*.ttf)", "ttf", "Odd_Name Regular.ttf"},
        {7, QString(), "OpenType Font (*.otf)", "otf", "Odd_Name Regular.otf"},
        {8, folder + "/broken.bin", "Font (*.*)", "", "broken.bin"},
    };
    for (const TCase& test : cases) {
        // A display name is text from the font: it never makes a path of its own.
        const auto face = Face(QStringLiteral("Odd/Name"), test.Kind, test.File);
        const app::TSaveFontAsDialogSetup setup = app::SaveFontAsDialogSetup(*face);
        // The kind is streamed after each expectation so a failure tells which case broke.
        EXPECT_EQ(setup.Filter, test.Filter) << int(test.Kind);
        EXPECT_EQ(setup.DefaultSuffix, test.Suffix) << int(test.Kind);
        EXPECT_EQ(setup.ProposedName, test.Proposed) << int(test.Kind);
    }
    // A name made only of dots and slashes still yields a single file name with no parent-folder
    // step in it.
    EXPECT_EQ(app::FileNameOfDisplayName(QStringLiteral("../..")), QStringLiteral("_._.."));
}

TEST(SaveFontAs, UnknownSourceOfOtherKindsIsRefused)
{
    // Kind 1 with no font file gives neither a file to copy nor a path the engine could serve.
    const auto face = Face(QStringLiteral("MS Sans Serif"), 1, QString());
    EXPECT_FALSE(app::FontSavable(*face));
    EXPECT_EQ(app::UnknownSourceMessage(*face),
              QStringLiteral("Can't save font MS Sans Serif because the source is unknown. Only TrueType and OpenType "
                             "fonts with can be saved without knowing the source."));
    const QString target = Folder("unknown") + "/out.fon";
    EXPECT_FALSE(app::SaveFontToFile(*face, target).Result.Ok());
    // The refusal comes before the target is created, so no empty file is left behind.
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(SaveFontAs, CopiesReplaceWholeAndCarryTodaysTimes)
{
    const QString folder = Folder("copy");
    // A collection member is saved as its whole collection file.
    const QByteArray collection = QByteArray("ttcf\0\1\0\0\0\0\0\2", 12) + QByteArray(5000, 'c');
    const QString source = folder + "/family.ttc";
    Write(source, collection);
    // Backdating the source lets Recent below tell a fresh copy from one that kept the source's
    // times.
    MakeOld(source);
    const QString target = folder + "/saved.ttc";
    // A longer existing target shows that the copy replaces it whole instead of overwriting a
    // prefix and leaving trailing bytes.
    Write(target, QByteArray(90000, 'x'));
    const auto face = Face(QStringLiteral("Member Two"), 4, source);
    // A non-zero face index must still give the entire collection file, not one member.
    face->SetFaceIndex(1);

    const app::TSaveFontAsResult saved = app::SaveFontToFile(*face, target);
    ASSERT_TRUE(saved.Result.Ok()) << saved.Result.Cause.toStdString();
    EXPECT_EQ(Read(target), collection);
    EXPECT_TRUE(Recent(target));
    // Only source and target remain, so any temporary file used on the way is gone.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file stays";
}

TEST(SaveFontAs, Type1OutlineLandsBesideTheChosenMetrics)
{
    const QString folder = Folder("type1");
    const QString pfm = folder + "/COUR____.PFM";
    const QString pfb = folder + "/COUR____.PFB";
    Write(pfm, "metrics");
    Write(pfb, "outline");
    // Kind 3 keeps the metrics as its font file and the outline as its second file.
    const auto face = Face(QStringLiteral("Courier"), 3, pfm, pfb);

    app::TSaveFontAsResult saved = app::SaveFontToFile(*face, folder + "/My Courier.pfm");
    ASSERT_TRUE(saved.Result.Ok());
    EXPECT_EQ(Read(folder + "/My Courier.pfm"), "metrics");
    // The outline copy takes the chosen base name with the source outline's own extension, case
    // included.
    EXPECT_EQ(Read(folder + "/My Courier.PFB"), "outline");
    // SecondTarget tells the caller where the companion file went.
    EXPECT_EQ(saved.SecondTarget, folder + "/My Courier.PFB");

    // A name typed with the outline's extension would make both copies one file.
    saved = app::SaveFontToFile(*face, folder + "/Other.PFB");
    ASSERT_TRUE(saved.Result.Ok());
    // The typed outline extension is dropped: the metrics copy gets the source metrics extension,
    // and the outline gets its own.
    EXPECT_EQ(Read(folder + "/Other.PFM"), "metrics");
    EXPECT_EQ(Read(folder + "/Other.PFB"), "outline");
}

TEST(SaveFontAs, LoadedFontWithoutFileWritesTheEnginesData)
{
    if (!QFileInfo::exists(kDejaVuSans))
        GTEST_SKIP() << "needs DejaVu Sans";
    // No font file is set; only the Loaded status and the system location of face 0 let
    // SaveFontToFile fetch the engine's bytes.
    auto face = Face(QStringLiteral("DejaVu Sans"), 5, QString());
    face->SetStatus(FontStatus::Loaded, true);
    face->SetSystemLocation(kDejaVuSans, 0);
    ASSERT_TRUE(app::FontSavable(*face));
    // With no file of its own, the proposal is full name plus style plus the kind's suffix.
    EXPECT_EQ(app::SaveFontAsDialogSetup(*face).ProposedName, QStringLiteral("DejaVu Sans Regular.ttf"));

    const QString target = Folder("engine") + "/DejaVu Sans.ttf";
    const app::TSaveFontAsResult saved = app::SaveFontToFile(*face, target);
    ASSERT_TRUE(saved.Result.Ok()) << saved.Result.Cause.toStdString();
    // The engine's data must match the file it was loaded from, byte for byte.
    EXPECT_EQ(Read(target), Read(kDejaVuSans));

    // A face the engine cannot give: nothing is written, and the result says so.
    auto gone = Face(QStringLiteral("Gone"), 5, QString());
    const QString nothing = Folder("engine-none") + "/Gone.ttf";
    EXPECT_FALSE(app::SaveFontToFile(*gone, nothing).Result.Ok());
    EXPECT_FALSE(QFileInfo::exists(nothing));
}

TEST(SaveFontAs, FailedCopyOnAFullDiskKeepsTheChosenFile)
{
    // A small tmpfs mounted on its own folder, so that writing the source below runs out of room
    // there.
    qmtest::TmpfsMount disk(Folder("full"), 64);
    if (!disk.Active())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    // The source is 204800 bytes and lives outside the mount, so only the write to the target can
    // fail.
    const QString source = Folder("full-source") + "/big.ttf";
    Write(source, QByteArray(200 * 1024, 'b'));
    const QString target = disk.Folder() + "/kept.ttf";
    // The target already holds older content that the failed save must leave intact.
    Write(target, "the user's older file");
    const auto face = Face(QStringLiteral("Big"), 5, source);

    const app::TSaveFontAsResult saved = app::SaveFontToFile(*face, target);
    EXPECT_FALSE(saved.Result.Ok());
    // A failure must carry a cause that can be shown to the user.
    EXPECT_FALSE(saved.Result.Cause.isEmpty());
    EXPECT_EQ(Read(target), "the user's older file");
    // Only kept.ttf stays on the mount: no partial or temporary file is left.
    EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ttf"});
}

} // namespace
