// Byte-exact file names, file primitives that never replace an entry, and the Trash under the
// faults a careful user's machine produces: a missing data folder, other file systems, a
// read-only one, a full one.

#include "IsolatedEnvironment.h"
#include "ScratchMount.h"

#include "platform/FileOperations.h"
#include "platform/PathBytes.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

using namespace platform;

QString Scratch(const QString& name)
{
    // Each call wipes and recreates the folder, so reruns and repeated names start empty.
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

QString DataHome() { return QString::fromStdString(qmtest::IsolatedEnvironment::Global().DataHome()); }

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT inside a void helper returns only from the helper; the calling test continues after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Writes through the raw name, which Qt's own file classes cannot reach.
void WriteRaw(const QByteArray& path, const QByteArray& bytes)
{
    // fopen takes the bytes as they are, with no decoding step that could merge two names.
    FILE* file = std::fopen(path.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file);
    std::fclose(file);
}

QByteArray ReadRaw(const QByteArray& path)
{
    QByteArray bytes;
    FILE* file = std::fopen(path.constData(), "rb");
    // A readable marker instead of empty bytes, so a missing file and an empty file fail
    // differently.
    if (!file)
        return "<missing>";
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, static_cast<qsizetype>(got));
    std::fclose(file);
    return bytes;
}

TEST(PathBytes, EveryNameRoundTripsAndNamesStayApart)
{
    const QByteArray names[] = {
        "plain.ttf",
        "caf\xc3\xa9.ttf",                // valid two-byte UTF-8
        "x\xff.ttf",                      // a byte that is never UTF-8
        "x\xef\xbf\xbd.ttf",              // U+FFFD itself, which Qt turns \xff into
        "\x80lead.ttf",                   // a lone continuation byte
        "over\xc0\xaf.ttf",               // an overlong '/'
        "sur\xed\xa0\x80.ttf",            // an encoded surrogate
        "cut\xe2\x82",                    // a sequence cut short at the end
        "emoji\xf0\x9f\x98\x80.otf",      // four bytes
        "latin1 \xe9t\xe9.fon",
    };
    QStringList decoded;
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString text = DecodePath(name);
        EXPECT_EQ(EncodePath(text), name);
        // Escapes are expected exactly when a UTF-8 round trip changes the bytes. For example,
        // "x\xff.ttf" decodes to U+FFFD and re-encodes as "x\xef\xbf\xbd.ttf", which differs, so
        // the expectation is true. "café.ttf" round-trips unchanged, so it is false.
        EXPECT_EQ(HoldsEscapedBytes(text), QString::fromUtf8(name).toUtf8() != name);
        decoded << text;
    }
    // Qt itself makes the third name the fourth: here they stay two names.
    EXPECT_EQ(QFile::decodeName(names[2]), QFile::decodeName(names[3]));
    // The two names Qt merges must decode to different strings, or the second file could be
    // reached in place of the first.
    EXPECT_NE(decoded[2], decoded[3]);
    EXPECT_EQ(decoded[1], QStringLiteral(u"café.ttf"));
}

TEST(FileOperations, NoCallReplacesAnEntryAndFailuresSayWhy)
{
    const QString folder = Scratch("replace");
    WriteBytes(folder + "/source.ttf", "source bytes");
    WriteBytes(folder + "/taken.ttf", "someone else's file");
    const QString taken = folder + "/taken.ttf";

    const TFileResult copied = CopyFileExclusive(folder + "/source.ttf", taken);
    EXPECT_EQ(copied.Error, EEXIST);
    EXPECT_TRUE(copied.Cause.startsWith(taken + ": ")) << copied.Cause.toStdString();
    const TFileResult renamed = RenameNoReplace(folder + "/source.ttf", taken);
    EXPECT_EQ(renamed.Error, EEXIST);
    // A dangling link counts as an existing entry. Renaming onto it must fail even though the
    // link's target does not exist.
    ASSERT_TRUE(symlink("nowhere.ttf", QFile::encodeName(folder + "/dead.ttf").constData()) == 0);
    EXPECT_EQ(RenameNoReplace(folder + "/source.ttf", folder + "/dead.ttf").Error, EEXIST) << "a dangling link is taken";
    EXPECT_EQ(ReadRaw(QFile::encodeName(taken)), "someone else's file");
    EXPECT_EQ(ReadRaw(QFile::encodeName(folder + "/source.ttf")), "source bytes");

    // The link is followed: its missing target gives ENOENT, and the folder itself gives EISDIR
    // rather than passing as a file.
    EXPECT_EQ(CheckReadableFile(folder + "/dead.ttf").Error, ENOENT);
    EXPECT_EQ(CheckReadableFile(folder).Error, EISDIR);
    EXPECT_TRUE(CheckReadableFile(taken).Ok());
}

TEST(FileOperations, RawNamesReachTheirOwnFiles)
{
    const QString folder = Scratch("raw");
    const QByteArray raw = QFile::encodeName(folder) + "/x\xff.ttf";
    const QByteArray lookalike = QFile::encodeName(folder) + "/x\xef\xbf\xbd.ttf";
    // Two files whose names differ only in the byte Qt would turn into U+FFFD. Each operation
    // below must touch the first and leave the second.
    WriteRaw(raw, "first font");
    WriteRaw(lookalike, "second font");
    const QString rawPath = DecodePath(raw);

    EXPECT_TRUE(CheckReadableFile(rawPath).Ok());
    EXPECT_TRUE(CopyFileExclusive(rawPath, folder + "/copy.ttf").Ok());
    EXPECT_EQ(ReadRaw(QFile::encodeName(folder + "/copy.ttf")), "first font");
    ASSERT_TRUE(RenameNoReplace(rawPath, DecodePath(raw + ".moved")).Ok());
    EXPECT_EQ(ReadRaw(raw + ".moved"), "first font");
    EXPECT_EQ(ReadRaw(lookalike), "second font");

    bool listed = false;
    // The listed entry, encoded back, must reproduce the raw bytes with the ".moved" suffix.
    for (const TFolderEntry& entry : ReadFolder(folder))
        listed = listed || EncodePath(entry.Path) == raw + ".moved";
    EXPECT_TRUE(listed);
}

TEST(FileOperations, AFullDiskLeavesNoPartialCopy)
{
    const QString folder = Scratch("full");
    // A small tmpfs the copy cannot fit in. Without root the mount is inactive and the test is
    // skipped.
    qmtest::TmpfsMount small(folder + "/small", 64);
    if (!small.Active())
        GTEST_SKIP() << "needs root to mount a tmpfs";
    WriteBytes(folder + "/big.ttf", QByteArray(512 * 1024, 'x'));
    const TFileResult copied = CopyFileExclusive(folder + "/big.ttf", small.Folder() + "/big.ttf");
    EXPECT_EQ(copied.Error, ENOSPC);
    // The cause carries the system's own text for ENOSPC.
    EXPECT_TRUE(copied.Cause.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << copied.Cause.toStdString();
    // After the failed write, no truncated file remains at the target.
    EXPECT_FALSE(PathEntryExists(small.Folder() + "/big.ttf"));
}

TEST(Trash, TheHomeTrashIsMadeWhenTheDataFolderIsMissing)
{
    // Nothing may land relative to the current folder.
    const QString current = Scratch("current");
    ASSERT_EQ(::chdir(QFile::encodeName(current).constData()), 0);
    // The whole data folder is removed, so MoveToTrash must create the Trash and its files and
    // info folders itself.
    ASSERT_TRUE(QDir(DataHome()).removeRecursively());
    const QString file = Scratch("home") + "/Doomed.ttf";
    WriteBytes(file, "doomed");

    const TFileResult trashed = MoveToTrash(file);
    EXPECT_TRUE(trashed.Ok()) << trashed.Cause.toStdString();
    EXPECT_FALSE(PathEntryExists(file));
    EXPECT_EQ(ReadRaw(QFile::encodeName(DataHome() + "/Trash/files/Doomed.ttf")), "doomed");
    EXPECT_TRUE(QFile::exists(DataHome() + "/Trash/info/Doomed.ttf.trashinfo"));
    EXPECT_TRUE(QDir(current).isEmpty());
}

TEST(Trash, AHomeTrashThatIsALinkIsFollowed)
{
    const QString elsewhere = Scratch("trash-elsewhere");
    QDir(DataHome() + "/Trash").removeRecursively();
    // The home Trash becomes a symlink to another folder. Trashed files must land in the link's
    // target.
    ASSERT_TRUE(QFile::link(elsewhere, DataHome() + "/Trash"));
    const QString file = Scratch("linked-home") + "/Linked.ttf";
    WriteBytes(file, "linked");
    const TFileResult trashed = MoveToTrash(file);
    EXPECT_TRUE(trashed.Ok()) << trashed.Cause.toStdString();
    EXPECT_EQ(ReadRaw(QFile::encodeName(elsewhere + "/files/Linked.ttf")), "linked");
}

TEST(Trash, AnotherFileSystemHasItsOwnTrashAndAReadOnlyOneNone)
{
    const QString folder = Scratch("mounts");
    qmtest::TmpfsMount other(folder + "/other", 1024);
    if (!other.Active())
        GTEST_SKIP() << "needs root to mount a tmpfs";
    WriteBytes(other.Folder() + "/Away.ttf", "away");
    const TFileResult trashed = MoveToTrash(other.Folder() + "/Away.ttf");
    EXPECT_TRUE(trashed.Ok()) << trashed.Cause.toStdString();
    // The Trash is made at the top of the other mount, named by the user id; uid 1000 gives
    // ".Trash-1000".
    EXPECT_EQ(ReadRaw(QFile::encodeName(other.Folder() + QStringLiteral("/.Trash-%1/files/Away.ttf").arg(::getuid()))),
              "away");
    EXPECT_FALSE(QFile::exists(DataHome() + "/Trash/files/Away.ttf"));

    WriteBytes(other.Folder() + "/Stuck.ttf", "stuck");
    // Once the mount is read-only, neither a Trash nor the move can be made there. The call must
    // fail with a cause, and the file must keep its bytes.
    ASSERT_TRUE(other.MakeReadOnly());
    const TFileResult refused = MoveToTrash(other.Folder() + "/Stuck.ttf");
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(refused.Cause.isEmpty());
    EXPECT_EQ(ReadRaw(QFile::encodeName(other.Folder() + "/Stuck.ttf")), "stuck");
}

TEST(Trash, AnUnwritableTrashFailsAtOnceAndTheFileStays)
{
    const QString info = DataHome() + "/Trash/info";
    ASSERT_TRUE(QDir().mkpath(info));
    ASSERT_TRUE(QDir().mkpath(DataHome() + "/Trash/files"));
    // chattr +i on the info folder blocks the info file even as root. Without root it stays
    // inactive and the test is skipped.
    qmtest::ImmutableFolder locked(info);
    if (!locked.Active())
        GTEST_SKIP() << "needs root for chattr +i";
    const QString file = Scratch("locked") + "/Kept.ttf";
    WriteBytes(file, "kept");
    const TFileResult refused = MoveToTrash(file);
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(refused.Cause.isEmpty());
    // A refused move leaves the source where it was with its bytes intact.
    EXPECT_EQ(ReadRaw(QFile::encodeName(file)), "kept");
}

} // namespace
