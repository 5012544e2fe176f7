// The Groups tab as a user works it: groups made, nested, filled by copying, moving and
// linking dropped files, loaded so that another process sees the fonts, unloaded, renamed
// and deleted to the Trash; a group deleted outside the program leaves the tree quietly.

#include "DrawableFont.h"
#include "InstalledFontsTestSupport.h"

#include "app/FontCommands.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"
#include "groups/GroupFileDrop.h"
#include "groups/widgets/GroupTreeView.h"
#include "operations/FileTransfer.h"
#include "operations/FontProFrm.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace {

using namespace qmtest;
using app::TFontCommands;
using app::TFontListView;
using app::TMainFormFM;
using groups::TGroupItem;
using settings::TFontViewerRegistrySettings;

// Serves the event loop in slices of at most 10 ms until done() holds or the limit runs out. It
// then asks done() once more, so a condition met during the last slice still counts as success.
// The default limit is 60 s.
bool ServeUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class MainFormGroups : public InstalledFontsTest {
protected:
    void SetUp() override
    {
        InstalledFontsTest::SetUp();
        platform::InstallInstalledFontsHive();
        // The loaded-font checks read fontconfig's listing through SessionFilesListed, so without
        // fc-list the fixture skips and the test body does not run.
        if (QStandardPaths::findExecutable("fc-list").isEmpty())
            GTEST_SKIP() << "needs fc-list";
        // Fonts left loaded in the session folder by an earlier test would otherwise be counted by
        // SessionFilesListed.
        QDir(platform::places::SessionFolder()).removeRecursively();
        settings::TBaseRegistrySettings::FreeInstance();
        TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::OpenApplicationSettings();
        // In MainFrmTest a first start writes default folders into the settings. Marking this as
        // no first run keeps the groups folder set below.
        settings.SetFirstRun(false);
        settings.SetAutoCloseAfterSuccessfulFontOperation(true);
        FGroups = FreshFolder(FOutside + "/My Font Groups");
        // The settings hold the folder with a trailing '/'. Group() and Find use paths without it,
        // while a group's Path carries it, as Shows compares.
        settings.SetGroupsFolder(FGroups + QLatin1Char('/'));
        FSource = FreshFolder(FOutside + "/source");

        // The window is built only after the settings are prepared, so it reads this groups
        // folder.
        FWindow = std::make_unique<TMainFormFM>();
        FWindow->resize(900, 700);
        FWindow->show();
        FTree = FWindow->findChild<groups::TGroupTreeView*>(QStringLiteral("vstGroups"));
        FGroupFonts = FWindow->findChild<TFontListView*>(QStringLiteral("vstGroupFonts"));
        auto* commands = FWindow->findChild<TFontCommands*>();
        ASSERT_TRUE(FTree && FGroupFonts && commands);
        // The task window runs for real, but accepting is posted with a zero timer once
        // RunFinished fires. The accept then happens after the signal's handlers return, and
        // exec() leaves its loop. FTaskResults holds only the last run's outcomes, while
        // FTaskTexts keeps growing across runs for failure output.
        commands->ExecTaskWindow = [this](operations::TFontProForm& form) {
            QObject::connect(&form, &operations::TFontProForm::RunFinished, &form,
                             [&form] { QTimer::singleShot(0, &form, [&form] { form.accept(); }); });
            const int result = form.exec();
            FTaskResults.clear();
            for (const auto& task : form.Tasks()) {
                FTaskResults << task->Succeeded();
                FTaskTexts << task->FullName() + ": " + task->StatusText() + " " + task->Detail();
            }
            return result;
        };
        app::TMainFormFM::TGroupDialogs& dialogs = FWindow->GroupDialogs();
        // Every name prompt is answered with FNextName and never cancelled, so NewGroup and
        // RenameSelectedGroup take the name a test set beforehand.
        dialogs.AskGroupName = [this](const QString& title, QString& name) {
            FTitles << title;
            name = FNextName;
            return true;
        };
        // Messages are collected instead of shown; the kind and the integer argument are ignored.
        dialogs.ShowMessage = [this](const QString& message, support::TMessageKind, int) { FMessages << message; };
        // Every delete question is recorded and answered yes, so a refusal seen in a test comes
        // from the window's own rule.
        dialogs.ConfirmDelete = [this](const QString& question) {
            FQuestions << question;
            return true;
        };
        // The tests start only once the list holds at least one item and the first build has
        // finished.
        ASSERT_TRUE(ServeUntil([this] { return FWindow->GroupList().Count() >= 1 && !FWindow->GroupBuildRunning(); }));
    }

    void TearDown() override
    {
        FWindow.reset();
        InstalledFontsTest::TearDown();
    }

    // Returns nullptr while the group is not in the list, which the tests use to wait for groups
    // to appear or go.
    TGroupItem* Group(const QString& relative) const { return FWindow->GroupList().Find(FGroups + QLatin1Char('/') + relative); }

    void New(const QString& name)
    {
        FNextName = name;
        FWindow->NewGroup();
    }

    // Waits until the selected group is this one, no scan is running and the font list has exactly
    // rows rows. Checking all three together keeps a half-finished scan from matching.
    bool Shows(const QString& relative, int rows)
    {
        return ServeUntil([&] {
            const TGroupItem* selected = FWindow->SelectedGroup();
            return selected && selected->Path == FGroups + QLatin1Char('/') + relative + QLatin1Char('/')
                && !FWindow->GroupScanRunning() && FGroupFonts->Model().rowCount() == rows;
        });
    }

    // A font that fontconfig reads, named so that no active font is similar to it.
    QString Font(const QString& fileName, const std::u16string& family)
    {
        // fileName is joined to FSource as given, so a name such as "../other/Copied.ttf" writes
        // outside the source folder.
        const QString path = FSource + QLatin1Char('/') + fileName;
        sfnttest::WriteFile(QFile::encodeName(path).toStdString(),
                            cmaptest::DrawableFont(cmaptest::Cmap({{3, 1, cmaptest::Format4({{0x41, 0x5A, 0, {}}})}}),
                                                   {family, u"Regular", family, u"PosterTest-Regular"}));
        return path;
    }

    int SessionFilesListed()
    {
        // A listing that fails yields no value and counts as zero files.
        const auto files = FcListFiles();
        int count = 0;
        for (const QString& file : files.value_or(QStringList()))
            if (file.startsWith(platform::places::SessionFontFolder()))
                ++count;
        return count;
    }

    QString FGroups;
    QString FSource;
    QString FNextName;
    QStringList FTitles;
    QStringList FMessages;
    QStringList FQuestions;
    QList<bool> FTaskResults;
    QStringList FTaskTexts;
    std::unique_ptr<TMainFormFM> FWindow;
    groups::TGroupTreeView* FTree = nullptr;
    TFontListView* FGroupFonts = nullptr;
};

TEST_F(MainFormGroups, MakeFillLoadUnloadRenameAndDeleteAGroup)
{
    New(QStringLiteral("Poster"));
    // With nothing selected the first group lands at the top of the groups folder, and the name
    // prompt is asked once with this title.
    ASSERT_TRUE(Shows(QStringLiteral("Poster"), 0));
    EXPECT_EQ(FTitles, QStringList{QStringLiteral("New Group")});
    // A group made while another is selected goes inside it.
    New(QStringLiteral("Draft"));
    ASSERT_TRUE(Shows(QStringLiteral("Poster/Draft"), 0));
    // Names with a separator, or taken ones, are refused with a text.
    FTree->SelectGroup(FWindow->GroupList().Item(0));
    New(QStringLiteral("a/b"));
    New(QStringLiteral("Poster"));
    EXPECT_EQ(FMessages, (QStringList{QStringLiteral("These characters are not allowed: \\, /, :, *, ?, <, >, or |"),
                                      QStringLiteral("Group Poster already exist.")}));
    // Cleared so that the later checks see only messages raised after this point.
    FMessages.clear();

    // Three fonts dropped: one copied, one moved, one linked; and a damaged one.
    const QString copied = Font(QStringLiteral("Copied.ttf"), u"Poster Test Copied");
    const QString moved = Font(QStringLiteral("Moved.ttf"), u"Poster Test Moved");
    const QString linked = Font(QStringLiteral("Linked.ttf"), u"Poster Test Linked");
    TGroupItem* poster = Group(QStringLiteral("Poster"));
    ASSERT_TRUE(poster);
    FTree->SelectGroup(poster);
    // A copy leaves the source in place, a move removes it, and a link puts a symbolic link named
    // Linked.lnk into the group folder.
    FWindow->DropFilesOnGroup({copied}, *poster, groups::TDropEffect::Copy);
    FWindow->DropFilesOnGroup({moved}, *poster, groups::TDropEffect::Move);
    FWindow->DropFilesOnGroup({linked}, *poster, groups::TDropEffect::Link);
    EXPECT_TRUE(QFileInfo(copied).isFile());
    EXPECT_FALSE(QFileInfo::exists(moved));
    EXPECT_TRUE(QFileInfo(FGroups + "/Poster/Linked.lnk").isSymLink());
    ASSERT_TRUE(Shows(QStringLiteral("Poster"), 3));
    EXPECT_EQ(Group(QStringLiteral("Poster"))->FontCount, 3);
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
    // Another file of a taken name is dropped: the question comes, and a skip keeps the group's.
    const QByteArray inGroup = ReadAll(FGroups + "/Poster/Copied.ttf");
    const QString other = FreshFolder(FOutside + "/other");
    // This file has the same name as the one already copied into Poster but a different family, so
    // dropping it raises the replace question.
    const QString sameName = Font(QStringLiteral("../other/Copied.ttf"), u"Poster Test Other");
    QStringList asked;
    FWindow->TransferDialogs().AskReplace = [&asked](const QString&, const QString& destination) {
        asked << destination;
        return operations::TReplaceAnswer::Skip;
    };
    FWindow->DropFilesOnGroup({sameName}, *poster, groups::TDropEffect::Copy);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(ReadAll(FGroups + "/Poster/Copied.ttf"), inGroup);
    EXPECT_TRUE(QFileInfo(other + "/Copied.ttf").isFile());
    // 2000 bytes of 'x' written straight into the folder are not a font. The group still lists
    // them once its folder is scanned again, giving four rows.
    QFile damaged(FGroups + "/Poster/Damaged.ttf");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(2000, 'x'));
    damaged.close();
    ASSERT_TRUE(Shows(QStringLiteral("Poster"), 4));

    // Loading runs one task per font: the damaged one fails, the three others reach another
    // process's fontconfig.
    FWindow->LoadSelectedGroup(true);
    EXPECT_EQ(FTaskResults.size(), 4);
    EXPECT_EQ(FTaskResults.count(true), 3) << FTaskTexts.join('\n').toStdString();
    EXPECT_EQ(Group(QStringLiteral("Poster"))->Status, QStringLiteral("Loaded"));
    EXPECT_EQ(SessionFilesListed(), 3);
    // A group with active fonts is not deleted.
    FWindow->DeleteSelectedGroup();
    // The refusal may come only after further events, so the test serves them for up to 20 s.
    ASSERT_TRUE(ServeUntil([&] { return !FMessages.isEmpty(); }, 20000));
    EXPECT_EQ(FMessages.value(0), QStringLiteral("It is not possible to delete group 'Poster' and all its contents, "
                                                 "because it contains one or more active fonts."));
    EXPECT_TRUE(QFileInfo(FGroups + "/Poster").isDir());

    // Passing false unloads the group, and fontconfig then lists no session files.
    FWindow->LoadSelectedGroup(false);
    EXPECT_EQ(Group(QStringLiteral("Poster"))->Status, QStringLiteral("Unloaded"));
    EXPECT_EQ(SessionFilesListed(), 0);

    // Renamed: the group comes back under its new name, with its fonts.
    FNextName = QStringLiteral("Flyer");
    FWindow->RenameSelectedGroup();
    // On failure this prints the selected path, the row count and any messages.
    ASSERT_TRUE(Shows(QStringLiteral("Flyer"), 4))
        << (FWindow->SelectedGroup() ? FWindow->SelectedGroup()->Path.toStdString() : "none") << " rows "
        << FGroupFonts->Model().rowCount() << " " << FMessages.join('\n').toStdString();
    EXPECT_FALSE(Group(QStringLiteral("Poster")));
    // The nested group Draft moves along with its parent.
    EXPECT_TRUE(Group(QStringLiteral("Flyer/Draft")));

    // Deleted: to the Trash, with everything in it; nothing else goes.
    ASSERT_TRUE(ServeUntil([&] { return FWindow->GroupList().Count() == 3 && !FWindow->GroupBuildRunning(); }));
    FMessages.clear();
    // Only this delete is confirmed through the question; the refused one earlier came before any
    // question.
    FWindow->DeleteSelectedGroup();
    EXPECT_EQ(FQuestions.size(), 1);
    ASSERT_TRUE(ServeUntil([&] { return !Group(QStringLiteral("Flyer")) && !FWindow->GroupBuildRunning(); }));
    EXPECT_FALSE(FWindow->SelectedGroup());
    EXPECT_FALSE(QFileInfo::exists(FGroups + "/Flyer"));
    // The group goes to the Trash under the isolated data home, with the group folder's own name.
    const QString trash = QString::fromStdString(IsolatedEnvironment::Global().DataHome()) + "/Trash/files/Flyer";
    EXPECT_TRUE(QFileInfo(trash + "/Copied.ttf").isFile());
    // The link arrives in the Trash as a link, and the files it and the copy came from stay in the
    // source folder.
    EXPECT_TRUE(QFileInfo(trash + "/Linked.lnk").isSymLink());
    EXPECT_TRUE(QFileInfo(copied).isFile());
    EXPECT_TRUE(QFileInfo(linked).isFile());
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
}

TEST_F(MainFormGroups, GroupsMadeOrRemovedOutsideFollowQuietly)
{
    // The folders are made on disk without any call into the window; the list picks them up while
    // events are served.
    ASSERT_TRUE(QDir().mkpath(FGroups + "/Outside/Inner"));
    ASSERT_TRUE(ServeUntil([&] { return Group(QStringLiteral("Outside/Inner")) != nullptr; }));
    FTree->SelectGroup(Group(QStringLiteral("Outside/Inner")));
    ASSERT_TRUE(Shows(QStringLiteral("Outside/Inner"), 0));
    // A link whose font went stays listed, so that it can be removed.
    ASSERT_TRUE(QFile::link(FSource + "/never-there.ttf", FGroups + "/Outside/Inner/Gone.lnk"));
    ASSERT_TRUE(Shows(QStringLiteral("Outside/Inner"), 1));

    // Removing the parent folder from outside takes both items out of the list. It also clears the
    // selection and the font list without raising any message.
    ASSERT_TRUE(QDir(FGroups + "/Outside").removeRecursively());
    ASSERT_TRUE(ServeUntil([&] { return !Group(QStringLiteral("Outside")) && !Group(QStringLiteral("Outside/Inner")); }));
    EXPECT_FALSE(FWindow->SelectedGroup());
    EXPECT_EQ(FGroupFonts->Model().rowCount(), 0);
    EXPECT_TRUE(FMessages.isEmpty());
}

} // namespace
