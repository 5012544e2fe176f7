// The font task window running real load, uninstall and unload tasks on files made in the
// isolated environment: statuses, summary, Stop, the pin and the confirmations.

#include "InstalledFontsTestSupport.h"

#include "operations/FontProFrm.h"
#include "settings/WindowPosition.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/ColumnLayoutStream.h"
#include "settings/HeaderLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <ostream>

// Defined at global scope, the namespace of QString, so gtest's argument-dependent lookup finds it
// and prints QString values in failures as quoted UTF-8.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace qmtest;
using operations::TFontProForm;
using catalogue::TFontItem;
using operations::TFontOperation;
using operations::TThreadState;
using settings::TFontViewerRegistrySettings;
namespace FontStatus = catalogue::FontStatus;

// The status an uninstall of a system font is expected to show once the user has said yes.
const QString kUninstallRefused =
    QStringLiteral("Uninstall not allowed on system fonts. See the help file for more information about system fonts.");

// FOutside and FSystem come from InstalledFontsTest as folders outside every font folder and
// inside a system one. SetUp turns on every warning and auto close, so each test starts from the
// same settings.
class FontProForm : public InstalledFontsTest {
protected:
    void SetUp() override
    {
        InstalledFontsTest::SetUp();
        FFont = SystemTrueTypeFont();
        if (FFont.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
            GTEST_SKIP() << "needs fc-list and a TrueType font";
        QDir(platform::places::SessionFolder()).removeRecursively();
        TFontViewerRegistrySettings::OpenApplicationSettings();
        TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
        // The backup folder is a fresh sibling of FOutside.
        settings.SetBackupFontsFolder(FreshFolder(FOutside + "/../backup"));
        settings.SetAutoCloseAfterSuccessfulFontOperation(true);
        settings.SetWarnFontOperationUninstall(true);
        settings.SetWarnFontOperationUnloadWhenInstalled(true);
        settings.SetWarnFontOperationDelete(true);
    }

    // A copy of the real font outside every font folder; the index makes its bytes differ.
    QString FontCopy(int index)
    {
        return CopyOfFont(FFont, FOutside + QStringLiteral("/Copy%1.ttf").arg(index), QByteArray::number(index));
    }

    // 512 bytes of 'x' under a .ttf name give a file that exists but holds no font. The QFile
    // closes when it goes out of scope, before the path is used.
    QString DamagedFont(int index)
    {
        const QString path = FOutside + QStringLiteral("/Damaged%1.ttf").arg(index);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(512, 'x'));
        return path;
    }

    // Builds a face by hand without reading the file, so any path can be given, missing or
    // damaged. FFaces owns the items, and Faces hands out raw pointers to them.
    void Face(const QString& file, const QString& family, int gdiTypeBits = 4)
    {
        auto item = std::make_unique<TFontItem>(family, false);
        item->SetFullName(family);
        item->SetRegistryName(family + QStringLiteral(" (TrueType)"));
        item->SetFontFile(file);
        item->SetFontKind(5);
        item->SetGdiTypeBits(gdiTypeBits);
        item->SetOS2Read(true);
        item->SetOS2Regular(true);
        FFaces.push_back(std::move(item));
    }

    // The pointers stay valid only while FFaces is unchanged. Tests clear FFaces at the start of a
    // loop turn, after the previous form has gone.
    std::vector<const TFontItem*> Faces() const
    {
        std::vector<const TFontItem*> faces;
        for (const auto& face : FFaces)
            faces.push_back(face.get());
        return faces;
    }

    // Shows the window (not modally) and waits for the end of its run.
    void Run(TFontProForm& form, TFontOperation operation)
    {
        form.SetOperation(operation);
        form.AddSourceFonts(Faces());
        form.Prepare();
        FFinished = false;
        QObject::connect(&form, &TFontProForm::RunFinished, [this](TThreadState state) {
            FFinished = true;
            FState = state;
        });
        form.show();
        const QDeadlineTimer deadline(120000);
        while (!FFinished && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(FFinished);
    }

    // Column 2 holds each top-level row's status text, in display order.
    static QStringList StatusColumn(const TFontProForm& form)
    {
        const auto* list = form.findChild<QTreeWidget*>(QStringLiteral("vstFonts"));
        QStringList texts;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            texts << list->topLevelItem(r)->text(2);
        return texts;
    }

    static QString Summary(const TFontProForm& form)
    {
        return form.findChild<QLabel*>(QStringLiteral("lblAction"))->text();
    }

    static QPushButton* StopButton(const TFontProForm& form)
    {
        return form.findChild<QPushButton*>(QStringLiteral("btnStop"));
    }

    QString FFont;
    std::vector<std::unique_ptr<TFontItem>> FFaces;
    // Both are set by the RunFinished handler. FState stays Created until a run ends.
    bool FFinished = false;
    TThreadState FState = TThreadState::Created;
};

TEST_F(FontProForm, TenLoadTasksShowTheirStatusesAndTheSummary)
{
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        // Rows 4 and 7 are damaged files and must fail; the other eight load.
        const bool damaged = i == 4 || i == 7;
        Face(damaged ? DamagedFont(i) : FontCopy(i), QStringLiteral("Load Test %1").arg(i));
        expected << (damaged ? QStringLiteral("Failed to load the font.") : QStringLiteral("Succeeded"));
    }
    TFontProForm form;
    int changes = 0;
    // OnFontsChanged must fire once for the whole run, not once per font.
    form.OnFontsChanged = [&] { ++changes; };
    // The bar after each task: it moves with the rows done, whatever the engine reports.
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("pbProgress"));
    QList<int> progress;
    QObject::connect(&form, &TFontProForm::FontDone, [&] { progress << bar->value(); });
    Run(form, TFontOperation::Load);

    EXPECT_EQ(FState, TThreadState::Completed);
    EXPECT_EQ(form.windowTitle(), "Load Fonts");
    EXPECT_EQ(StatusColumn(form), expected);
    // With ten rows, each finished row adds 10 to the bar, giving 10, 20 and so on up to 100, the
    // two failures included.
    EXPECT_EQ(progress, QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    const auto* list = form.findChild<QTreeWidget*>(QStringLiteral("vstFonts"));
    // The Status column takes the room the window gains; its whole text is the cell's tooltip,
    // and a failed row says why on a second line.
    EXPECT_EQ(list->header()->sectionResizeMode(2), QHeaderView::Stretch);
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QString tip = list->topLevelItem(r)->toolTip(2);
        EXPECT_TRUE(tip.startsWith(expected[r])) << r;
        // Only failed rows' tooltips contain "Damaged", from the file named in the reason on their
        // second line.
        EXPECT_EQ(tip.contains("Damaged"), expected[r] != "Succeeded") << r;
    }
    EXPECT_EQ(Summary(form), "All 10 tasks processed. 2 tasks failed.");
    EXPECT_EQ(StopButton(form)->text(), "Close");
    // Failures keep the window open although the pin is not pressed.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(changes, 1);

    // Close stores the window's place under the operation's own key.
    StopButton(form)->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QString key = TFontViewerRegistrySettings::ApplicationBaseKey() + "\\Position\\Fonts Window\\Load";
    EXPECT_FALSE(settings::ReadRegistryText(key, "Position", {}).isEmpty());
}

TEST_F(FontProForm, StopAfterTheThirdTaskLeavesTheRestAborted)
{
    for (int i = 0; i < 10; ++i)
        Face(FontCopy(i), QStringLiteral("Stop Test %1").arg(i));
    TFontProForm form;
    int done = 0;
    // FontDone fires after each task. The third call acts while the later tasks are still pending.
    QObject::connect(&form, &TFontProForm::FontDone, [&](operations::TFontItemPro*) {
        if (++done == 3) {
            // Escape does not close a running window.
            form.reject();
            EXPECT_TRUE(form.isVisible());
            StopButton(form)->click();
            // Stopping: the window cannot be closed until the engine has ended.
            StopButton(form)->click();
            EXPECT_TRUE(form.isVisible());
        }
    });
    Run(form, TFontOperation::Load);

    // Tasks 0 to 2 succeeded, the remaining seven are Aborted, and the summary counts 3 of 10.
    EXPECT_EQ(FState, TThreadState::StoppedByUser);
    const QStringList statuses = StatusColumn(form);
    ASSERT_EQ(statuses.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(statuses[i], i < 3 ? "Succeeded" : "Aborted") << i;
    EXPECT_EQ(Summary(form), "3 out of 10 tasks are processed.");
    // A stopped run keeps the window open with Close enabled.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(StopButton(form)->isEnabled());
    EXPECT_EQ(StopButton(form)->text(), "Close");
}

TEST_F(FontProForm, AFullySuccessfulRunClosesByItselfUnlessPinned)
{
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "pinned" : "not pinned");
        FFaces.clear();
        // Different copy indexes, 20 and 21, and different family names keep the two runs' fonts
        // apart.
        Face(FontCopy(pinned ? 21 : 20), pinned ? QStringLiteral("Pinned Test") : QStringLiteral("Unpinned Test"));
        // Switching auto close off is what presses the pin, so PinPressed must equal pinned.
        TFontViewerRegistrySettings::Instance().SetAutoCloseAfterSuccessfulFontOperation(!pinned);
        TFontProForm form;
        Run(form, TFontOperation::Load);
        EXPECT_EQ(form.PinPressed(), pinned);
        EXPECT_EQ(Summary(form), "The task is processed.");
        EXPECT_EQ(form.isVisible(), pinned);
        if (!pinned) {
            // A form that closed itself must have done so by accepting.
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
    }
}

TEST_F(FontProForm, ASystemFontIsRefusedAfterTheConfirmation)
{
    // Answer and ShowAgain are what the stubbed confirmation returns. Yes with ShowAgain false
    // must switch the warning off. Cancel with ShowAgain false must leave it on, as
    // WarningAfterwards says.
    struct TCase {
        const char* Name;
        support::TMessageResult Answer;
        bool ShowAgain;
        QString Status;
        const char* Summary;
        bool WarningAfterwards;
    };
    const TCase cases[] = {
        {"yes", support::TMessageResult::Yes, true, kUninstallRefused, "The task is processed. 1 tasks failed.", true},
        {"yes, don't ask again", support::TMessageResult::Yes, false, kUninstallRefused,
         "The task is processed. 1 tasks failed.", false},
        {"no", support::TMessageResult::No, true, QStringLiteral("Aborted"), "The task is not processed.", true},
        {"escape", support::TMessageResult::Cancel, false, QStringLiteral("Aborted"), "The task is not processed.", true},
    };
    // The system's own copy, in a system font folder.
    const QString file = CopyOfFont(FFont, FSystem + "/marlett.ttf");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The warning is switched back on every turn, since the second case turns it off.
        TFontViewerRegistrySettings::Instance().SetWarnFontOperationUninstall(true);
        FFaces.clear();
        Face(file, QStringLiteral("Marlett"));
        // Marked installed and loaded in a folder under FSystem, so the uninstall is refused as a
        // system font after the question.
        FFaces.back()->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
        TFontProForm form;
        QStringList asked;
        // The stub replaces the warning box. It checks that the form owns the question and records
        // caption and message in order.
        form.SetConfirmation([&](QWidget* owner, const QString& caption, const QString& message) {
            EXPECT_EQ(owner, &form);
            asked << caption << message;
            return support::TWarningBoxAnswer{c.Answer, c.ShowAgain};
        });
        Run(form, TFontOperation::Uninstall);
        EXPECT_EQ(asked, QStringList({"Confirm uninstall", "Are you sure you want to uninstall 'Marlett'?"}));
        EXPECT_EQ(StatusColumn(form), QStringList{c.Status});
        EXPECT_EQ(Summary(form), c.Summary);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(TFontViewerRegistrySettings::Instance().GetWarnFontOperationUninstall(), c.WarningAfterwards);
        // In all four cases the system file stays.
        EXPECT_TRUE(QFileInfo::exists(file));
    }
}

TEST_F(FontProForm, TheWarningBoxAsksAndItsCheckBoxSwitchesTheWarningOff)
{
    Face(FOutside + "/missing.ttf", QStringLiteral("Box Test"));
    QString shownMessage;
    // Answers the warning box when it appears: the box is modal, so it is served from a timer.
    QTimer answer;
    // Each 20 ms tick looks for the active modal dialog named WideWarningForm and leaves any other
    // modal widget alone. The timer stops once it has answered.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("WideWarningForm"))
            return;
        answer.stop();
        shownMessage = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
        box->findChild<QCheckBox*>(QStringLiteral("cbDontShowAgain"))->setChecked(true);
        box->findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
    });
    // The timer starts before Run, so it is already ticking when the modal box blocks inside the
    // run.
    answer.start(20);
    TFontProForm form;
    Run(form, TFontOperation::Uninstall);
    EXPECT_EQ(shownMessage, "Are you sure you want to uninstall 'Box Test'?");
    EXPECT_FALSE(TFontViewerRegistrySettings::Instance().GetWarnFontOperationUninstall());
    // Yes means the task was attempted, so the status must be anything but Aborted.
    EXPECT_NE(StatusColumn(form).value(0), "Aborted");
}

TEST_F(FontProForm, ConfirmationsAskWhatTheOperationNeeds)
{
    const QString installed = FontCopy(40);
    const QString missing = FOutside + "/missing.ttf";
    const QString link = FOutside + "/Old Font.lnk";
    // A symlink with a .lnk name stands as the shortcut. It must survive every case, the delete of
    // the shortcut included, because the stub always answers No.
    ASSERT_TRUE(QFile::link(installed, link));
    struct TCase {
        const char* Name;
        TFontOperation Operation;
        int Count;
        bool Installed;
        bool Shortcut;
        bool WarningOn;
        QStringList Asked;
    };
    const QString unloadOne = QStringLiteral(
        "This font is currently installed. The next time you log in, it will be activated again. To "
        "permanently deactivate a font, you should uninstall it. Are you sure you want to unload 'Ask Test'?");
    const QString unloadMany = QStringLiteral(
        "One or more of these fonts are currently installed. The next time you log in, they will be "
        "activated again. To permanently deactivate a font, you should uninstall it. Are you sure you want to "
        "unload these 2 items?");
    // Cases with an empty Asked expect no question at all: uninstall with the warning off, unload
    // of a font that is not installed, unload of a group, and load.
    const TCase cases[] = {
        {"uninstall two", TFontOperation::Uninstall, 2, false, false, true,
         {"Confirm uninstall", "Are you sure you want to uninstall these 2 items?"}},
        {"uninstall, warning off", TFontOperation::Uninstall, 1, false, false, false, {}},
        {"unload an installed font", TFontOperation::Unload, 1, true, false, true, {"Confirm unload", unloadOne}},
        {"unload installed fonts", TFontOperation::Unload, 2, true, false, true, {"Confirm unload", unloadMany}},
        {"unload a font that is not installed", TFontOperation::Unload, 1, false, false, true, {}},
        {"unload a group", TFontOperation::UnloadGroup, 2, true, false, true, {}},
        {"delete one", TFontOperation::Delete, 1, false, false, true,
         {"Confirm delete", "Are you sure you want to delete 'Ask Test'?"}},
        {"delete a shortcut", TFontOperation::Delete, 1, false, true, true,
         {"Confirm delete", "Are you sure you want to delete 'Shortcut to Old Font'?"}},
        {"delete three", TFontOperation::Delete, 3, false, false, true,
         {"Confirm delete", "Are you sure you want to delete these 3 items?"}},
        {"load", TFontOperation::Load, 1, true, false, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::Instance();
        settings.SetWarnFontOperationUninstall(c.WarningOn);
        settings.SetWarnFontOperationUnloadWhenInstalled(c.WarningOn);
        settings.SetWarnFontOperationDelete(c.WarningOn);
        FFaces.clear();
        for (int i = 0; i < c.Count; ++i) {
            // Missing files: what runs after an unasked question fails harmlessly.
            Face(missing, QStringLiteral("Ask Test"));
            if (c.Installed)
                FFaces.back()->SetStatusFlags(FontStatus::Installed);
            if (c.Shortcut) {
                FFaces.back()->SetViaShortcut(true);
                FFaces.back()->SetShortcutPath(link);
            }
        }
        TFontProForm form;
        QStringList asked;
        // Every question is answered No, so any case that asks must end with all its rows Aborted.
        form.SetConfirmation([&](QWidget*, const QString& caption, const QString& message) {
            asked << caption << message;
            return support::TWarningBoxAnswer{support::TMessageResult::No, true};
        });
        Run(form, c.Operation);
        EXPECT_EQ(asked, c.Asked);
        if (!c.Asked.isEmpty()) {
            EXPECT_EQ(StatusColumn(form), QStringList(QList<QString>(c.Count, QStringLiteral("Aborted"))));
        }
    }
    EXPECT_TRUE(QFileInfo::exists(link));
}

TEST_F(FontProForm, RowsShowTheImagesOfTheirFacesAgainAfterTheRun)
{
    Face(FontCopy(0), QStringLiteral("Image Test 0"));
    TFontProForm form;
    int drawn = 0;
    // The callback paints green only for FontKind 5, which Face sets, so a green pixel shows the
    // face itself was passed in.
    form.SetRowImages([&](const TFontItem& face) {
        ++drawn;
        QPixmap pixmap(24, 16);
        pixmap.fill(face.FontKind() == 5 ? Qt::green : Qt::red);
        return QIcon(pixmap);
    });
    Run(form, TFontOperation::Load);
    const auto* list = form.findChild<QTreeWidget*>(QStringLiteral("vstFonts"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The pixel at the centre of the 24 by 16 image must be green.
    const QImage image = list->topLevelItem(0)->icon(0).pixmap(24, 16).toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(12, 8), QColor(Qt::green));
    // Once when the row was made, again when the run changed its status.
    EXPECT_GE(drawn, 2);
}

TEST_F(FontProForm, AHeaderClickSortsAndTypingSearchesTheSortColumn)
{
    // Files b, c and a in that order, all missing; the Copy is never run here.
    for (const char* name : {"b.ttf", "c.ttf", "a.ttf"})
        Face(FOutside + "/" + name, QStringLiteral("Family %1").arg(QLatin1String(name)));
    TFontProForm form;
    form.SetOperation(TFontOperation::Copy);
    form.AddSourceFonts(Faces());
    form.Prepare();  // not shown: nothing runs
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("vstFonts"));
    const auto column = [&](int index) {
        QStringList texts;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            texts << list->topLevelItem(r)->text(index);
        return texts;
    };
    EXPECT_EQ(column(3), QStringList({"b.ttf", "c.ttf", "a.ttf"}));
    // Emitting sectionClicked stands for a click. The first click on column 3 sorts ascending, the
    // second descending.
    emit list->header()->sectionClicked(3);
    EXPECT_EQ(column(3), QStringList({"a.ttf", "b.ttf", "c.ttf"}));
    emit list->header()->sectionClicked(3);
    EXPECT_EQ(column(3), QStringList({"c.ttf", "b.ttf", "a.ttf"}));
    // With column 3 as the sort column, typing "a" must make the row whose file is a.ttf current.
    list->keyboardSearch(QStringLiteral("a"));
    ASSERT_TRUE(list->currentItem());
    EXPECT_EQ(list->currentItem()->text(3), "a.ttf");
    // Another column starts ascending again.
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(column(3), QStringList({"a.ttf", "b.ttf", "c.ttf"}));
}

TEST_F(FontProForm, ItsOperationsColumnLayoutIsAppliedWhenItOpensAndStoredWhenItCloses)
{
    for (const char* name : {"b.ttf", "C.ttf", "a.ttf"})
        Face(FOutside + "/" + name, QStringLiteral("Family %1").arg(QLatin1String(name)));
    settings::TColumnLayout layout;
    // Read by the checks below as column, width and visible: column 3 comes first and column 1 is
    // hidden.
    layout.Columns = {{3, 90, true}, {0, 140, true}, {1, 80, false}, {2, 300, true}, {4, 200, true}};
    layout.SortColumn = 3;
    // Saved under the name "Copy Fonts", which the form reads for the Copy operation when it is
    // prepared.
    TFontViewerRegistrySettings::Instance().SaveColumnLayout(QStringLiteral("Copy Fonts"),
                                                            settings::WriteColumnLayout(layout));
    TFontProForm form;
    form.SetOperation(TFontOperation::Copy);
    form.AddSourceFonts(Faces());
    form.Prepare();  // not shown: nothing runs
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("vstFonts"));
    EXPECT_EQ(list->header()->logicalIndex(0), 3);
    EXPECT_TRUE(list->header()->isSectionHidden(1));
    // File names sorted without regard to case.
    QStringList names;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        names << list->topLevelItem(r)->text(3);
    EXPECT_EQ(names, QStringList({"a.ttf", "b.ttf", "C.ttf"}));

    // A second click on the already sorted column turns it descending. reject then stores that
    // together with the order and the hidden column.
    emit list->header()->sectionClicked(3);
    form.reject();
    QByteArray stored;
    ASSERT_TRUE(TFontViewerRegistrySettings::Instance().LoadColumnLayout(QStringLiteral("Copy Fonts"), stored));
    // 5 is the column count the stored layout is read against.
    const settings::TColumnLayoutReading reading = settings::ReadColumnLayout(stored, 5);
    ASSERT_EQ(reading.Result, settings::TColumnLayoutReading::TResult::Read);
    EXPECT_EQ(reading.Layout.Columns.front().Column, 3);
    EXPECT_FALSE(reading.Layout.Columns[2].Visible);
    EXPECT_EQ(reading.Layout.SortColumn, 3);
    EXPECT_TRUE(reading.Layout.Descending);
}

TEST_F(FontProForm, ItsHeaderTakesTheLookOfTheTheme)
{
    // The header look follows the global setting as it changes: switching it off after the form
    // exists changes the existing header too.
    settings::SetOwnerDrawnHeaders(true);
    TFontProForm form;
    const QHeaderView& header = *form.findChild<QTreeWidget*>(QStringLiteral("vstFonts"))->header();
    EXPECT_TRUE(settings::HeaderOwnerDrawn(header));
    settings::SetOwnerDrawnHeaders(false);
    EXPECT_FALSE(settings::HeaderOwnerDrawn(header));
}

TEST(FontProFormSummary, TextsByProcessedFailedAndTotal)
{
    const struct {
        int Processed, Failed, Total;
        const char* Text;
    } cases[] = {
        {1, 0, 1, "The task is processed."},
        {0, 0, 1, "The task is not processed."},
        {1, 1, 1, "The task is processed. 1 tasks failed."},
        {5, 2, 5, "All 5 tasks processed. 2 tasks failed."},
        {4, 0, 10, "4 out of 10 tasks are processed."},
        {10, 0, 10, "All 10 tasks processed."},
    };
    // SummaryText is static, so no form is made. {4, 0, 10} gets the partial wording, {10, 0, 10}
    // the "All" wording, and a total of 1 gets the single-task wording.
    for (const auto& c : cases)
        EXPECT_EQ(TFontProForm::SummaryText(c.Processed, c.Failed, c.Total), c.Text);
}

} // namespace
