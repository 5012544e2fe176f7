// The store of the groups: the walk over the groups folder, the build thread, new, rename and
// delete on the file system, and the groups-folder rules.

#include "GroupsTestFolders.h"

#include "groups/BuildGroupsThread.h"
#include "groups/GroupFolderWalk.h"
#include "groups/GroupFolders.h"
#include "groups/GroupNames.h"
#include "groups/GroupsFolderRules.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

// Google Test uses a PrintTo overload it finds for a type when it prints the values of a failed
// assertion. This one shows a QString as quoted text, so a failing EXPECT_EQ on a QString or a
// QStringList shows readable names.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace groups;
using namespace groupstest;

// Each path is reported relative to root. The mid(root.size() + 1) drops the root and its
// separator, so with root "/s/walk" the item "/s/walk/A/B/" is listed as "A/B/". Every item must
// be a group with FontCount -1 and a path ending in "/". A negative stopAfter never stops the
// walk.
QStringList WalkedPaths(const QString& root, int stopAfter = -1)
{
    QStringList paths;
    WalkGroupFolders(root, [&](std::unique_ptr<TGroupItem> item) {
        EXPECT_EQ(item->Kind, kGroupKind);
        EXPECT_EQ(item->FontCount, -1);
        EXPECT_TRUE(item->Path.endsWith(QLatin1Char('/')));
        paths << item->Path.mid(root.size() + 1);
        // The callback's result decides whether the walk goes on. With stopAfter 2 it returns
        // false right after the second path is stored, so exactly two paths come back.
        return stopAfter < 0 || paths.size() < stopAfter;
    });
    return paths;
}

TEST(GroupFolderWalk, NestedFoldersDepthFirstWithoutHiddenOnes)
{
    const QString root = FreshFolder(QStringLiteral("walk"));
    // There is a hidden folder at the top and one inside A, so the test shows that a hidden folder
    // is skipped at any depth together with everything below it. The file written into A shows
    // that only folders are reported.
    for (const char* folder : {"A/B/C", "A/D", "B", ".hidden/Inner", "A/.secret/X"})
        MakeFolder(root + QLatin1Char('/') + QLatin1String(folder));
    WriteFile(root + QStringLiteral("/A/font.ttf"), "not a folder");
    // Each folder comes before its children, and siblings come in name order: A, then all of A's
    // tree (B before D), then the top-level B.
    EXPECT_EQ(WalkedPaths(root), (QStringList{"A/", "A/B/", "A/B/C/", "A/D/", "B/"}));
    // A stop request ends the walk at once.
    EXPECT_EQ(WalkedPaths(root, 2), (QStringList{"A/", "A/B/"}));
}

TEST(GroupFolderWalk, LinksBackToAParentEndTheDescent)
{
    const QString root = FreshFolder(QStringLiteral("cycle"));
    MakeFolder(root + QStringLiteral("/A/B"));
    // The up link points from A/B back to A and the root link points from A back to the root. Both
    // would loop forever if the walk followed them. Z is a second way to reach Elsewhere.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/A"), root + QStringLiteral("/A/B/up")));
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/A/root")));
    MakeFolder(root + QStringLiteral("/Elsewhere"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Elsewhere"), root + QStringLiteral("/Z")));
    // Each real folder once: the links back to A and to the root are passed over, and of the
    // two ways to Elsewhere the first in name order is taken.
    EXPECT_EQ(WalkedPaths(root), (QStringList{"A/", "A/B/", "Elsewhere/"}));
}

TEST(BuildGroupsThread, ReportsTheRootFirstThenEveryGroup)
{
    const QString root = FreshFolder(QStringLiteral("build"));
    for (const char* folder : {"Poster/Draft", "Logos"})
        MakeFolder(root + QLatin1Char('/') + QLatin1String(folder));
    TBuildGroupsThread thread(root);
    // The thread object lives on the stack of this test, and the test joins it with wait() before
    // the checks.
    thread.SetFreeOnTerminate(false);
    QStringList found;
    bool finished = false;
    bool completed = false;
    thread.OnGroupsFound = [&](TGroupItems& items, TBuildGroupsThread&) {
        for (const auto& item : items)
            found << QStringLiteral("%1:%2:%3").arg(item->Kind).arg(item->Name, item->Path.mid(root.size()));
    };
    thread.OnFinished = [&](catalogue::TBaseFontsThreadEx&, bool done) {
        finished = true;
        completed = done;
    };
    thread.Resume();
    QDeadlineTimer limit(30000);
    // The loop pumps the event loop for at most 10 ms at a time until OnFinished has set finished,
    // or until the 30000 ms limit has passed.
    while (!finished && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The wait joins the thread before anything is asserted, so no callback can still write to
    // found or finished afterwards.
    thread.wait();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(completed);
    // The root comes first, with kind 1 and the name Groups. The groups follow with kind 0 in walk
    // order. GroupCount counts the root too, which makes 4.
    EXPECT_EQ(found, (QStringList{"1:Groups:/", "0:Logos:/Logos/", "0:Poster:/Poster/", "0:Draft:/Poster/Draft/"}));
    EXPECT_EQ(thread.GroupCount(), 4);
}

TEST(GroupNames, RefusesSeparatorsWildcardsAndDotNames)
{
    const QString forbidden = QString::fromLatin1(kForbiddenNameMessage);
    const struct {
        const char* Name;
        bool Refused;
    } cases[] = {
        {"Poster", false}, {"v1.2", false}, {"", false},       {"a/b", true}, {"a\\b", true}, {"a:b", true},
        {"a*", true},      {"a?", true},    {"<a>", true},     {"a|b", true}, {".", true},    {"..", true},
        {"..a", false},
    };
    for (const auto& c : cases) {
        const QString error = GroupNameError(QString::fromLatin1(c.Name));
        EXPECT_EQ(!error.isEmpty(), c.Refused) << c.Name;
    }
    // A refusal must also carry the exact forbidden-name text, not just some text.
    EXPECT_EQ(GroupNameError(QStringLiteral("a/b")), forbidden);
}

TEST(GroupFolders, CreateNestsRefusesAndReports)
{
    const QString root = FreshFolder(QStringLiteral("create")) + QLatin1Char('/');
    const TGroupChange poster = CreateGroup(root, QStringLiteral("Poster"));
    ASSERT_TRUE(poster.Ok) << poster.Message.toStdString();
    EXPECT_EQ(poster.Path, root + QStringLiteral("Poster/"));
    // Inside the selected group, with missing parents, blanks around the parent trimmed.
    const TGroupChange nested = CreateGroup(QStringLiteral("  ") + poster.Path + QStringLiteral("\t"), QStringLiteral("Draft"));
    ASSERT_TRUE(nested.Ok);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Poster/Draft")).isDir());

    EXPECT_EQ(CreateGroup(root, QStringLiteral("Poster")).Message, QStringLiteral("Group Poster already exist."));
    // A name that climbs out with "../" is refused by the name rules. The check below confirms
    // that nothing was made outside root.
    EXPECT_EQ(CreateGroup(root, QStringLiteral("../Out")).Message, QString::fromLatin1(kForbiddenNameMessage));
    EXPECT_FALSE(CreateGroup(root, QStringLiteral("..")).Ok);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("../Out")));
    // A parent of only blanks has nothing left after trimming. The message then points the user to
    // the Groups folder setting.
    EXPECT_EQ(CreateGroup(QStringLiteral(" "), QStringLiteral("X")).Message,
              QStringLiteral("Could not create group X. Please check the Groups folder in the Options dialog "
                             "(Options->Tools)."));
    // A parent that is a file: the folder cannot be made, and the text says so.
    WriteFile(root + QStringLiteral("plain"), "x");
    // The parent path names a plain file, so the folder cannot be made inside it. The message
    // still begins with the usual could-not-create text.
    const TGroupChange blocked = CreateGroup(root + QStringLiteral("plain/"), QStringLiteral("X"));
    EXPECT_FALSE(blocked.Ok);
    EXPECT_TRUE(blocked.Message.startsWith(QStringLiteral("Could not create group X.")));
}

TEST(GroupFolders, RenameKeepsContentsAndNeverReplaces)
{
    const QString root = FreshFolder(QStringLiteral("rename")) + QLatin1Char('/');
    MakeFolder(root + QStringLiteral("Poster/Draft"));
    WriteFile(root + QStringLiteral("Poster/a.ttf"), "font");
    MakeFolder(root + QStringLiteral("Logos"));

    // An existing sibling is never replaced. The rename is refused with the already-exist text.
    EXPECT_EQ(RenameGroup(root + QStringLiteral("Poster/"), QStringLiteral("Logos")).Message,
              QStringLiteral("Group Logos already exist."));
    EXPECT_FALSE(RenameGroup(root + QStringLiteral("Poster/"), QStringLiteral("a/b")).Ok);
    // A refused rename leaves the group's contents where they were.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Poster/a.ttf")).isFile());

    const TGroupChange renamed = RenameGroup(root + QStringLiteral("Poster/"), QStringLiteral("Flyer"));
    ASSERT_TRUE(renamed.Ok);
    // The new path keeps the trailing "/". The check below shows that files and subfolders move
    // along with the group.
    EXPECT_EQ(renamed.Path, root + QStringLiteral("Flyer/"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Flyer/a.ttf")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Flyer/Draft")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Poster")));
}

TEST(GroupFolders, DeleteGoesToTheTrashWithEverythingInIt)
{
    const QString root = FreshFolder(QStringLiteral("delete")) + QLatin1Char('/');
    MakeFolder(root + QStringLiteral("Doomed-Group/Inner"));
    WriteFile(root + QStringLiteral("Doomed-Group/Inner/b.ttf"), "bytes of b");
    MakeFolder(root + QStringLiteral("Kept"));
    const TGroupChange deleted = DeleteGroupToTrash(root + QStringLiteral("Doomed-Group/"), QStringLiteral("Doomed-Group"));
    ASSERT_TRUE(deleted.Ok) << deleted.Message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Doomed-Group")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Kept")).isDir());
    // TrashFiles points into the isolated data home. The group arrives there under its own name,
    // with its whole tree and the file's bytes intact.
    QFile trashed(TrashFiles() + QStringLiteral("/Doomed-Group/Inner/b.ttf"));
    ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
    EXPECT_EQ(trashed.readAll(), QByteArray("bytes of b"));

    // A group that does not exist cannot be deleted. The result says so by name.
    const TGroupChange missing = DeleteGroupToTrash(root + QStringLiteral("Never/"), QStringLiteral("Never"));
    EXPECT_FALSE(missing.Ok);
    EXPECT_TRUE(missing.Message.startsWith(QStringLiteral("Could not delete group Never.")));
}

TEST(GroupFolders, ActiveFontsInsideAGroupOrBelowIt)
{
    const QString root = FreshFolder(QStringLiteral("active")) + QLatin1Char('/');
    MakeFolder(root + QStringLiteral("Poster/Inner"));
    MakeFolder(root + QStringLiteral("PosterB"));
    WriteFile(root + QStringLiteral("Poster/Inner/a.ttf"), "a");
    WriteFile(root + QStringLiteral("PosterB/b.ttf"), "b");
    const QString session = FreshFolder(QStringLiteral("session"));
    // The session folder holds a link to a.ttf, the same way a session load would.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("Poster/Inner/a.ttf"), session + QStringLiteral("/a.ttf")));
    const QString group = root + QStringLiteral("Poster/");
    // The empty string in the list is ignored. A font two levels below the group still counts as
    // inside it.
    EXPECT_TRUE(GroupHoldsActiveFonts(group, {QString(), root + QStringLiteral("Poster/Inner/a.ttf")}));
    // A session load is a link to the group's file.
    EXPECT_TRUE(GroupHoldsActiveFonts(group, {session + QStringLiteral("/a.ttf")}));
    // A sibling whose name begins alike is another folder.
    EXPECT_FALSE(GroupHoldsActiveFonts(group, {root + QStringLiteral("PosterB/b.ttf")}));
    // An empty list of active fonts never holds anything from the group.
    EXPECT_FALSE(GroupHoldsActiveFonts(group, {}));
}

TEST(GroupsFolderRules, NeverEmptyNeverSystemWide)
{
    const QString empty = QString::fromLatin1(kGroupsFolderEmpty);
    const QString system = QString::fromLatin1(kGroupsFolderSystemWide);
    const QString mine = FreshFolder(QStringLiteral("rules"));
    const QString toUsr = mine + QStringLiteral("/usr-link");
    // This link points into /usr/share. It checks that a folder reached through a link is judged
    // by where it really lies.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share"), toUsr));
    const struct {
        QString Folder;
        QString Error;
    } cases[] = {
        {QString(), empty},
        {QStringLiteral("  "), empty},
        {QStringLiteral("/"), system},
        {QStringLiteral("/usr"), system},
        {QStringLiteral("/usr/share/fonts/"), system},
        {QStringLiteral("/etc/x"), system},
        {QStringLiteral("/lib64"), system},
        {QStringLiteral("/var/tmp/groups"), system},
        {QStringLiteral("/run/user"), system},
        {QStringLiteral("/usr/../usr/local"), system},
        {toUsr, system},
        // Made later below the link, it would lie in a system folder all the same.
        {toUsr + QStringLiteral("/new/groups"), system},
        {mine, QString()},
        {mine + QStringLiteral("/not yet made"), QString()},
        {QStringLiteral("/usrx/groups"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupsFolderError(c.Folder), c.Error) << c.Folder.toStdString();
}

} // namespace
