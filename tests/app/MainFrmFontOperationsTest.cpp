// Font operations started from the main window's Browse tab, on a real font under the
// sanitizers: the task window runs modally while the folder watch, the Browse rescan and the
// active enumeration go on around it, as they do for a user.

#include "InstalledFontsTestSupport.h"

#include "app/FontChangeNotifierThread.h"
#include "app/FontCommands.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"
#include "catalogue/FontItem.h"
#include "operations/FontProFrm.h"
#include "operations/RenameFontFrm.h"
#include "platform/FontChangeBroadcast.h"
#include "platform/FontDirs.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace qmtest;
using app::TFontCommand;
using app::TFontCommands;
using app::TFontListView;
using app::TMainFormFM;
using catalogue::TFontItem;
using settings::TFontViewerRegistrySettings;
namespace FontStatus = catalogue::FontStatus;

bool ServeUntil(const std::function<bool()>& done, int limitMs = 120000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void Serve(int ms)
{
    QDeadlineTimer limit(ms);
    while (!limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A copy of a real TrueType font whose names say "family" instead of its own (six
// characters, the length of "DejaVu"), so that no face of the system matches it.
QString RenamedFontCopy(const QString& font, const QString& path, const QByteArray& family)
{
    QByteArray bytes = ReadAll(font);
    const auto u16 = [&](int at) { return (quint8(bytes[at]) << 8) | quint8(bytes[at + 1]); };
    const auto u32 = [&](int at) { return (u16(at) << 16) | u16(at + 2); };
    QByteArray wide;
    QByteArray ownWide;
    for (char c : family)
        wide.append('\0').append(c);
    for (char c : QByteArray("DejaVu"))
        ownWide.append('\0').append(c);
    for (int table = 0; table < u16(4); ++table) {
        const int record = 12 + 16 * table;
        if (bytes.mid(record, 4) != "name")
            continue;
        QByteArray names = bytes.mid(u32(record + 8), u32(record + 12));
        names.replace("DejaVu", family).replace(ownWide, wide);
        bytes.replace(u32(record + 8), names.size(), names);
    }
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

class MainFormFontOperations : public InstalledFontsTest {
protected:
    void SetUp() override
    {
        InstalledFontsTest::SetUp();
        // The installed-font view of the program: fontconfig's folders.
        platform::InstallInstalledFontsHive();
        const QString font = SystemTrueTypeFont();
        if (!font.endsWith(QLatin1String("DejaVuSans.ttf")) || QStandardPaths::findExecutable("fc-list").isEmpty())
            GTEST_SKIP() << "needs fc-list and DejaVu Sans";
        QDir(platform::places::SessionFolder()).removeRecursively();
        settings::TBaseRegistrySettings::FreeInstance();
        TFontViewerRegistrySettings::OpenApplicationSettings();
        TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
        settings.SetAutoCloseAfterSuccessfulFontOperation(true);
        settings.SetCopyToFontsFolderTrueTypeAndOpenType(false);
        settings.SetBackupFontsFolder(FreshFolder(FOutside + "/backup"));
        settings.SetWarnFontOperationUninstall(false);
        settings.SetWarnFontOperationUnloadWhenInstalled(false);
        settings.SetWarnFontOperationDelete(false);
        FBrowsed = FreshFolder(FOutside + "/browsed");
        FTarget = FreshFolder(FOutside + "/target");
        FFile = RenamedFontCopy(font, FBrowsed + "/QmTest.ttf", "QmTest");

        FWindow = std::make_unique<TMainFormFM>();
        FWindow->resize(900, 700);
        FWindow->show();
        FCommands = FWindow->findChild<TFontCommands*>();
        FBrowse = FWindow->findChild<TFontListView*>(QStringLiteral("vstBrowseFonts"));
        ASSERT_TRUE(FCommands && FBrowse);
        FCommands->ChooseFolder = [this](const QString&, const QString&) { return FTarget; };
        FCommands->ExecTaskWindow = [this](operations::TFontProForm& form) {
            // After each task the engine waits while the window goes on around it, as in a
            // longer run: the folder watch reports the change and the timers run meanwhile.
            QObject::connect(&form, &operations::TFontProForm::FontDone, &form, [this] {
                const int rows = FBrowse->Model().rowCount();
                ServeUntil([&] { return FWindow->Flags().BrowseFolderChanged || FBrowse->Model().rowCount() != rows; },
                           3000);
                Serve(300);
            });
            // A run that leaves the window open (a failed task) is closed, its texts kept.
            QObject::connect(&form, &operations::TFontProForm::RunFinished, &form,
                             [&form] { QTimer::singleShot(0, &form, [&form] { form.accept(); }); });
            const int result = form.exec();
            for (const auto& task : form.Tasks())
                FStatusTexts << task->StatusText();
            return result;
        };
        ASSERT_TRUE(ServeUntil([this] { return FWindow->Flags().ActiveFontsKnown && !FWindow->ActiveFontsThreadRunning(); }));
    }
    void TearDown() override
    {
        FWindow.reset();
        settings::TBaseRegistrySettings::FreeInstance();
        InstalledFontsTest::TearDown();
    }

    // Browses the folder and selects the face of its one file once the scan has ended.
    TFontItem* BrowseAndSelect()
    {
        FWindow->findChild<QTabWidget*>(QStringLiteral("tcFonts"))->setCurrentIndex(app::kBrowseTab);
        FWindow->BrowseToFolder(FBrowsed, true);
        return SelectTheRow();
    }

    TFontItem* SelectTheRow()
    {
        if (!ServeUntil([this] { return !FWindow->BrowseFontsThreadRunning() && FBrowse->Model().rowCount() == 1; }))
            return nullptr;
        FBrowse->SelectFirstRow();
        TFontItem* face = FBrowse->Model().ItemAt(0);
        // The commands follow the selection a moment later.
        return ServeUntil([&] { return FWindow->SelectedFont() == face && FCommands->Selection().SelectedFont == face; })
            ? face
            : nullptr;
    }

    // Idle: no enumeration, no scan, nothing pending for either.
    bool Settled()
    {
        return ServeUntil([this] {
            return !FWindow->ActiveFontsThreadRunning() && !FWindow->BrowseFontsThreadRunning()
                && !FWindow->Flags().SystemFontsChanged && !FWindow->Flags().BrowseFolderChanged;
        });
    }

    void Run(TFontCommand command)
    {
        ASSERT_TRUE(ServeUntil([&] { return FCommands->Action(command)->isEnabled(); }, 5000))
            << FCommands->Action(command)->objectName().toStdString() << " stays disabled";
        FCommands->Action(command)->trigger();
        // The folder watch and the font change reach the window a moment later.
        Serve(400);
        ASSERT_TRUE(Settled());
    }

    QString FBrowsed;
    QString FTarget;
    QString FFile;
    std::unique_ptr<TMainFormFM> FWindow;
    TFontCommands* FCommands = nullptr;
    TFontListView* FBrowse = nullptr;
    QStringList FStatusTexts;
};

TEST_F(MainFormFontOperations, MovingTheSelectedInstalledFontOutOfTheBrowsedFolder)
{
    ASSERT_NE(BrowseAndSelect(), nullptr);
    Run(TFontCommand::Install);
    ASSERT_TRUE(QFileInfo(LinkedFonts() + "/QmTest Sans (TrueType).ttf").isSymLink())
        << FStatusTexts.join(", ").toStdString() << QDir(LinkedFonts()).entryList(QDir::AllEntries | QDir::System).join(", ").toStdString();

    // F5, then the font again.
    FWindow->RefreshCurrentList();
    TFontItem* face = SelectTheRow();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->HasStatus(FontStatus::Installed));

    Run(TFontCommand::MoveToFolder);
    EXPECT_TRUE(QFileInfo::exists(FTarget + "/QmTest.ttf"));
    EXPECT_FALSE(QFileInfo::exists(FFile));
    EXPECT_EQ(QFileInfo(LinkedFonts() + "/QmTest Sans (TrueType).ttf").symLinkTarget(), FTarget + "/QmTest.ttf");
    // The face left the browsed folder, and with it the list and the panes.
    EXPECT_EQ(FBrowse->Model().rowCount(), 0);
    EXPECT_EQ(FWindow->SelectedFont(), nullptr);
}

TEST_F(MainFormFontOperations, BrowsedStatusesFollowEachOperationWithoutARescan)
{
    TFontItem* face = BrowseAndSelect();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->StatusText(), "Not installed and not loaded");
    const struct {
        TFontCommand Command;
        const char* Status;
    } steps[] = {
        {TFontCommand::Load, "Loaded"},
        {TFontCommand::Unload, "Not installed and not loaded"},
        {TFontCommand::Install, "Installed"},
        {TFontCommand::Uninstall, "Not installed and not loaded"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(FCommands->Action(step.Command)->objectName().toStdString());
        Run(step.Command);
        ASSERT_EQ(FBrowse->Model().rowCount(), 1);
        ASSERT_EQ(FBrowse->Model().ItemAt(0), face);  // the same face, no rescan
        EXPECT_EQ(face->StatusText(), step.Status) << FStatusTexts.join(", ").toStdString();
    }
}

TEST_F(MainFormFontOperations, UninstallingTheSelectedFontFromTheFontsFolder)
{
    TFontViewerRegistrySettings::Instance().SetCopyToFontsFolderTrueTypeAndOpenType(true);
    ASSERT_NE(BrowseAndSelect(), nullptr);
    Run(TFontCommand::Install);
    ASSERT_TRUE(QFileInfo::exists(FUserFonts + "/QmTest.ttf")) << FStatusTexts.join(", ").toStdString();

    // View › Browse › Fonts Folder, with its sub-folders.
    FWindow->findChild<QAction*>(QStringLiteral("SpTBXItem24"))->trigger();
    TFontItem* face = SelectTheRow();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->FontFile(), FUserFonts + "/QmTest.ttf");

    Run(TFontCommand::Uninstall);
    EXPECT_FALSE(QFileInfo::exists(FUserFonts + "/QmTest.ttf"));
    EXPECT_EQ(FBrowse->Model().rowCount(), 0);
    EXPECT_EQ(FWindow->SelectedFont(), nullptr);
}

// The families fc-list of another process lists.
QStringList FamiliesSeenByAnotherProcess()
{
    QProcess process;
    process.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{family}\n")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(MainFormFontOperations, AFontInstalledByTheProgramIsSeenByOtherProgramsAfterItEnds)
{
    TFontViewerRegistrySettings::Instance().SetCopyToFontsFolderTrueTypeAndOpenType(true);
    ASSERT_NE(BrowseAndSelect(), nullptr);
    Run(TFontCommand::Install);
    ASSERT_TRUE(QFileInfo::exists(FUserFonts + "/QmTest.ttf")) << FStatusTexts.join(", ").toStdString();
    FWindow.reset();
    app::TFontChangeNotifierThread::WaitForEnd();
    EXPECT_TRUE(FamiliesSeenByAnotherProcess().contains(QStringLiteral("QmTest Sans")));
    EXPECT_TRUE(platform::PendingFontFolders().isEmpty());
}

// A font file replaced in place, with the folder's time stamp as it was: fontconfig's cache
// still holds the old font until the broadcast at exit writes it again.
TEST_F(MainFormFontOperations, TheBroadcastAtExitRenewsAStaleFontconfigCache)
{
    const QString file = FUserFonts + "/Replaced.ttf";
    RenamedFontCopy(SystemTrueTypeFont(), file, "QmOldA");
    ASSERT_TRUE(platform::RescanFontconfigCache(FUserFonts));
    ASSERT_TRUE(FamiliesSeenByAnotherProcess().contains(QStringLiteral("QmOldA Sans")));
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(FUserFonts).constData(), &before), 0);
    RenamedFontCopy(SystemTrueTypeFont(), file, "QmNewB");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(FUserFonts).constData(), times, 0), 0);
    ASSERT_TRUE(FamiliesSeenByAnotherProcess().contains(QStringLiteral("QmOldA Sans")))
        << "the cache should still hold the replaced font";

    platform::NoteChangedFontFolder(FUserFonts);
    FWindow.reset();
    app::TFontChangeNotifierThread::WaitForEnd();
    const QStringList families = FamiliesSeenByAnotherProcess();
    EXPECT_TRUE(families.contains(QStringLiteral("QmNewB Sans"))) << families.join(", ").toStdString();
    EXPECT_FALSE(families.contains(QStringLiteral("QmOldA Sans")));
}

} // namespace
