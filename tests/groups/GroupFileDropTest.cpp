// Files dropped onto a group: copied, moved or linked into its folder, with the Type 1
// partners, numbered names for names that are taken, and nothing replaced or lost.

#include "GroupsTestFolders.h"
#include "ScratchMount.h"

#include "groups/GroupFileDrop.h"
#include "groups/LocalFileUrls.h"
#include "platform/PathBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace groups;
using namespace groupstest;

QByteArray Read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file compares unequal to any
    // expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TDropFolders {
    QString Source;
    QString Group;
};

TDropFolders Fresh(const char* name)
{
    const QString base = FreshFolder(QLatin1String(name));
    // Source and group folders are siblings under a fresh base folder.
    TDropFolders folders{base + QStringLiteral("/src"), base + QStringLiteral("/group")};
    MakeFolder(folders.Source);
    MakeFolder(folders.Group);
    return folders;
}

TEST(GroupFileDrop, CopyMoveAndLinkPlaceTheFiles)
{
    const TDropFolders f = Fresh("drop-modes");
    for (const char* name : {"copied.ttf", "moved.ttf", "linked.ttf"})
        WriteFile(f.Source + QLatin1Char('/') + QLatin1String(name), QByteArray("bytes of ") + name);

    auto results = AddFilesToGroup({f.Source + QStringLiteral("/copied.ttf")}, f.Group, TDropEffect::Copy);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Ok);
    EXPECT_EQ(Read(f.Group + QStringLiteral("/copied.ttf")), QByteArray("bytes of copied.ttf"));
    // Copying leaves the source in place; moving removes it.
    EXPECT_TRUE(QFileInfo::exists(f.Source + QStringLiteral("/copied.ttf")));

    results = AddFilesToGroup({f.Source + QStringLiteral("/moved.ttf")}, f.Group, TDropEffect::Move);
    EXPECT_TRUE(results.at(0).Ok);
    EXPECT_EQ(Read(f.Group + QStringLiteral("/moved.ttf")), QByteArray("bytes of moved.ttf"));
    EXPECT_FALSE(QFileInfo::exists(f.Source + QStringLiteral("/moved.ttf")));

    results = AddFilesToGroup({f.Source + QStringLiteral("/linked.ttf")}, f.Group, TDropEffect::Link);
    EXPECT_TRUE(results.at(0).Ok);
    // A link is a symbolic link whose name takes .lnk in place of the file's extension, and it
    // points at the absolute source path.
    const QFileInfo link(f.Group + QStringLiteral("/linked.lnk"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), f.Source + QStringLiteral("/linked.ttf"));
    // A second link to the same file gets a numbered name.
    results = AddFilesToGroup({f.Source + QStringLiteral("/linked.ttf")}, f.Group, TDropEffect::Link);
    // A taken link name gets a number before the extension, starting at 0.
    EXPECT_EQ(results.at(0).Destination, f.Group + QStringLiteral("/linked0.lnk"));
    // A link of a link names the real file.
    results = AddFilesToGroup({f.Group + QStringLiteral("/linked.lnk")}, f.Source, TDropEffect::Link);
    // Linking a link makes the new link point at the file the first one points at, not at the link
    // itself.
    EXPECT_EQ(QFileInfo(results.at(0).Destination).symLinkTarget(), f.Source + QStringLiteral("/linked.ttf"));
}

TEST(GroupFileDrop, TakenNamesAreNumberedNeverReplaced)
{
    const TDropFolders f = Fresh("drop-taken");
    WriteFile(f.Source + QStringLiteral("/a.ttf"), "new bytes");
    WriteFile(f.Group + QStringLiteral("/a.ttf"), "the group's own");
    const auto results = AddFilesToGroup({f.Source + QStringLiteral("/a.ttf")}, f.Group, TDropEffect::Move);
    ASSERT_TRUE(results.at(0).Ok);
    // The group's own file keeps its bytes, and the dropped one lands under another name.
    EXPECT_EQ(Read(f.Group + QStringLiteral("/a.ttf")), QByteArray("the group's own"));
    EXPECT_EQ(Read(results.at(0).Destination), QByteArray("new bytes"));
    EXPECT_NE(results.at(0).Destination, f.Group + QStringLiteral("/a.ttf"));
}

TEST(GroupFileDrop, AFileMovedOntoItsOwnGroupStays)
{
    const TDropFolders f = Fresh("drop-self");
    WriteFile(f.Group + QStringLiteral("/a.ttf"), "mine");
    for (TDropEffect effect : {TDropEffect::Move, TDropEffect::Copy, TDropEffect::Link}) {
        // The group path is given with a trailing slash and still matches the file's folder; each
        // effect reports success without touching the file.
        const auto results = AddFilesToGroup({f.Group + QStringLiteral("/a.ttf")}, f.Group + QLatin1Char('/'), effect);
        EXPECT_TRUE(results.at(0).Ok);
    }
    EXPECT_EQ(Read(f.Group + QStringLiteral("/a.ttf")), QByteArray("mine"));
    // QDir::System also lists links whose target is gone, so a stray link left by any of the three
    // effects would be counted.
    EXPECT_EQ(QDir(f.Group).entryList(QDir::Files | QDir::System).size(), 1);
}

TEST(GroupFileDrop, Type1MetricsBringTheirOutlineAndFailuresAreTold)
{
    const TDropFolders f = Fresh("drop-type1");
    WriteFile(f.Source + QStringLiteral("/T1.PFM"), "metrics");
    WriteFile(f.Source + QStringLiteral("/T1.pfb"), "outline");
    WriteFile(f.Source + QStringLiteral("/Lone.pfm"), "metrics alone");
    // A partner .pfb is found whatever the case of the extensions and follows its .pfm; a .pfm
    // with no partner passes on alone.
    EXPECT_EQ(WithType1Partners({f.Source + QStringLiteral("/T1.PFM"), f.Source + QStringLiteral("/Lone.pfm")}),
              (QStringList{f.Source + QStringLiteral("/T1.PFM"), f.Source + QStringLiteral("/T1.pfb"),
                           f.Source + QStringLiteral("/Lone.pfm")}));
    const auto results = AddFilesToGroup({f.Source + QStringLiteral("/T1.PFM"), f.Source + QStringLiteral("/gone.ttf")},
                                         f.Group, TDropEffect::Copy);
    // Three results: the metrics file, its added outline, then the missing file, in that order;
    // only the missing one fails, with a cause.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(Read(f.Group + QStringLiteral("/T1.pfb")), QByteArray("outline"));
    EXPECT_FALSE(results[2].Ok);
    EXPECT_FALSE(results[2].Cause.isEmpty());
}

TEST(GroupFileDrop, LockedGroupFailsWithTheReasonAndKeepsTheSource)
{
    const TDropFolders f = Fresh("drop-locked");
    WriteFile(f.Source + QStringLiteral("/a.ttf"), "a");
    std::vector<TDroppedFileResult> results;
    {
        qmtest::ImmutableFolder locked(f.Group);
        // The lock needs root rights; without them the test is skipped.
        if (!locked.Active())
            GTEST_SKIP() << "needs root for chattr +i";
        for (TDropEffect effect : {TDropEffect::Move, TDropEffect::Copy, TDropEffect::Link})
            for (const TDroppedFileResult& result : AddFilesToGroup({f.Source + QStringLiteral("/a.ttf")}, f.Group, effect))
                results.push_back(result);
    }
    // One failing result comes from each of the three effects, and the checks run after the locked
    // scope has ended.
    ASSERT_EQ(results.size(), 3u);
    for (const TDroppedFileResult& result : results) {
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Cause.isEmpty());
    }
    // The failed move leaves the source file and its content in place.
    EXPECT_EQ(Read(f.Source + QStringLiteral("/a.ttf")), QByteArray("a"));
    EXPECT_TRUE(QDir(f.Group).isEmpty());
}

TEST(GroupFileDrop, KeysChooseTheEffect)
{
    const struct {
        bool Ctrl, Shift, Alt;
        TDropEffect Effect;
    } cases[] = {
        {true, true, false, TDropEffect::Link}, {true, false, false, TDropEffect::Copy},
        {false, true, false, TDropEffect::Move}, {false, false, true, TDropEffect::Link},
        {false, false, false, TDropEffect::Copy}, {true, true, true, TDropEffect::Link},
    };
    // Ctrl with Shift links and Alt alone links; Ctrl alone copies, Shift alone moves, and no key
    // copies; with all three keys the result is a link.
    for (const auto& c : cases)
        EXPECT_EQ(DropEffectForKeys(c.Ctrl, c.Shift, c.Alt), c.Effect) << c.Ctrl << c.Shift << c.Alt;
}

TEST(LocalFileUrls, NamesThatAreNotUtf8KeepTheirBytes)
{
    const QString folder = FreshFolder(QStringLiteral("urls"));
    // The name ends in a byte that is not valid UTF-8 and contains a percent sign; both must
    // survive the trip through a URL.
    const QByteArray name = platform::EncodePath(folder) + QByteArray("/caf\xE9 100%.ttf");
    // The file is made with open() on the raw bytes, so its name on disk is exactly those bytes.
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QString path = platform::DecodePath(name);
    const QUrl url = UrlOfLocalPath(path);
    EXPECT_TRUE(url.isLocalFile());
    // A local-file URL gives back the same path; a non-file URL yields nothing.
    EXPECT_EQ(LocalPathsOf({url}), QStringList{path});
    EXPECT_EQ(LocalPathsOf({QUrl(QStringLiteral("https://example.org/a.ttf"))}), QStringList());
    // The drop of such a file copies that very file.
    MakeFolder(folder + QStringLiteral("/group"));
    const auto results = AddFilesToGroup(LocalPathsOf({url}), folder + QStringLiteral("/group"), TDropEffect::Copy);
    ASSERT_TRUE(results.at(0).Ok) << results.at(0).Cause.toStdString();
    // The copy's name is compared as raw bytes, so a name that changed in decoding would not
    // match.
    EXPECT_EQ(platform::EncodePath(results.at(0).Destination), platform::EncodePath(folder) + "/group/caf\xE9 100%.ttf");
}

} // namespace
