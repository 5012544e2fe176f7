// The options dialog from the main window: the commands that open it on their pages, and what
// the window does after OK (texts taken back, toolbar icons, the group tree rebuilt only for a
// new groups folder) and after Cancel (nothing).

#include "IsolatedEnvironment.h"

#include "app/MainFrm.h"
#include "characters/PreviewTexts.h"
#include "characters/TextSamples.h"
#include "groups/GroupItem.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"
#include "settings/OptionsFrm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

#include <functional>

namespace {

using app::TMainFormFM;
using settings::TFontViewerRegistrySettings;
using settings::TOptionsForm;

// Serves events in slices of at most 10 ms until done() holds or the limit, 30 s by default, runs
// out. The last check decides the result.
bool ServeUntil(const std::function<bool()>& done, int limitMs = 30000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Returns the path without a trailing '/'. Any earlier content is removed first, so each test gets
// an empty folder.
QString FreshFolder(const QString& name)
{
    const QString path = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

class MainFormOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are released and the config home emptied before they are opened, so each
        // test starts from nothing stored.
        settings::TBaseRegistrySettings::FreeInstance();
        QDir(QString::fromStdString(qmtest::IsolatedEnvironment::Global().ConfigHome())).removeRecursively();
        TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::OpenApplicationSettings();
        settings.SetFirstRun(false);
        FFirst = FreshFolder(QStringLiteral("first groups"));
        // Each groups folder gets one subgroup, so Built can tell which tree the window holds by
        // the group it finds.
        QDir().mkpath(FFirst + QStringLiteral("/A"));
        FSecond = FreshFolder(QStringLiteral("second groups"));
        QDir().mkpath(FSecond + QStringLiteral("/B"));
        // The folder is stored with a trailing '/', which is also how the settings return it, as
        // the rebuild test checks.
        settings.SetGroupsFolder(FFirst + QLatin1Char('/'));

        FWindow = std::make_unique<TMainFormFM>();
        FWindow->resize(900, 700);
        FWindow->show();
        // The form is never executed. The tab index it opened on is recorded, FWhileOpen acts on
        // it, and form.result() stands for what exec() would return, so accept() or reject()
        // inside FWhileOpen decides the outcome.
        FWindow->ExecOptionsForm = [this](TOptionsForm& form) {
            FOpenedOn << form.findChild<QTabWidget*>(QStringLiteral("tcOptions"))->currentIndex();
            if (FWhileOpen)
                FWhileOpen(form);
            return form.result();
        };
        // The tests start only once the tree of the first folder has been built.
        ASSERT_TRUE(Built(FFirst + QStringLiteral("/A")));
    }
    void TearDown() override
    {
        FWindow.reset();
        settings::TBaseRegistrySettings::FreeInstance();
    }

    bool Built(const QString& group)
    {
        // Finding the group is not enough: a build still running could replace the tree
        // afterwards.
        return ServeUntil([&] { return FWindow->GroupList().Find(group) && !FWindow->GroupBuildRunning(); });
    }
    void Trigger(const char* action)
    {
        // Actions are looked up by object name. A failed ASSERT_NE leaves only this helper, not
        // the test.
        QAction* item = FWindow->findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    template <typename T>
    static T* Child(TOptionsForm& form, const char* name)
    {
        return form.findChild<T*>(QLatin1String(name));
    }

    QString FFirst;
    QString FSecond;
    std::unique_ptr<TMainFormFM> FWindow;
    QList<int> FOpenedOn;
    std::function<void(TOptionsForm&)> FWhileOpen;
};

TEST_F(MainFormOptions, EachCommandOpensTheDialogOnItsPage)
{
    const struct {
        const char* action;
        int tab;
    } commands[] = {{"TBItem12", 0}, {"pmFontsEditPreviewText", 2}, {"pmSampleEditTextSamples", 3}, {"pmCharactersEditSettings", 4}};
    for (const auto& command : commands)
        Trigger(command.action);
    // Each command opens the dialog once, in table order.
    EXPECT_EQ(FOpenedOn, (QList<int>{0, 2, 3, 4}));
    EXPECT_EQ(FWindow->findChild<QAction*>(QStringLiteral("TBItem12"))->text(), QStringLiteral("&Options..."));
}

TEST_F(MainFormOptions, TheGroupTreeIsRebuiltOnlyForANewGroupsFolder)
{
    // The root item's address is kept, and the same pointer after OK shows that the tree was kept
    // rather than built again.
    const groups::TGroupItem* root = FWindow->GroupList().Find(FFirst);
    ASSERT_NE(root, nullptr);
    FWhileOpen = [](TOptionsForm& form) { form.accept(); };
    Trigger("TBItem12");
    EXPECT_FALSE(FWindow->GroupBuildRunning());
    EXPECT_EQ(FWindow->GroupList().Find(FFirst), root) << "the same tree, not a rebuilt one";

    FWhileOpen = [this](TOptionsForm& form) {
        // The new folder is typed without a trailing '/'.
        Child<QLineEdit>(form, "edGroupsFolder")->setText(FSecond);
        form.accept();
    };
    Trigger("TBItem12");
    // The new tree is built, the old folder's root is gone, and the stored folder has gained its
    // trailing '/'.
    ASSERT_TRUE(Built(FSecond + QStringLiteral("/B")));
    EXPECT_EQ(FWindow->GroupList().Find(FFirst), nullptr);
    EXPECT_EQ(TFontViewerRegistrySettings::Instance().GetGroupsFolder(), FSecond + QLatin1Char('/'));
}

TEST_F(MainFormOptions, OkHandsTheTextsBackAndAppliesTheIconSizeCancelChangesNothing)
{
    auto* toolbar = FWindow->findChild<QToolBar*>(QStringLiteral("tbStandard"));
    ASSERT_NE(toolbar, nullptr);
    const QSize largeIcons = toolbar->iconSize();
    const characters::TPreviewTexts previews = FWindow->PreviewTexts();
    ASSERT_GT(previews.Count(), 1);

    // Three changes made on the form: small toolbar icons, hexadecimal notation and one preview
    // text deleted.
    const auto edit = [](TOptionsForm& form) {
        Child<QCheckBox>(form, "chkSmallIcons")->setChecked(true);
        Child<QRadioButton>(form, "rbHexadecimal")->setChecked(true);
        Child<QPushButton>(form, "btnPreviewDelete")->click();
    };
    FWhileOpen = [&edit](TOptionsForm& form) {
        edit(form);
        // After Cancel the window's preview texts, its toolbar icon size and the stored icon
        // setting are all unchanged.
        form.reject();
    };
    Trigger("pmFontsEditPreviewText");
    EXPECT_EQ(FWindow->PreviewTexts(), previews);
    EXPECT_EQ(toolbar->iconSize(), largeIcons);
    EXPECT_FALSE(TFontViewerRegistrySettings::Instance().GetToolbarsUseSmallIcons());

    FWhileOpen = [&edit](TOptionsForm& form) {
        edit(form);
        form.accept();
    };
    Trigger("pmFontsEditPreviewText");
    // After OK one preview text fewer and 16 by 16 toolbar icons.
    EXPECT_EQ(FWindow->PreviewTexts().Count(), previews.Count() - 1);
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 16));
    EXPECT_NE(toolbar->iconSize(), largeIcons);

    // The value notation is kept in memory until the window goes; a new start reads it.
    EXPECT_TRUE(TFontViewerRegistrySettings::Instance().HoldsValuesInMemory());
    // The notation is checked after the window is gone and the settings are reopened, so it must
    // have been written when the window was destroyed.
    FWindow.reset();
    settings::TBaseRegistrySettings::FreeInstance();
    EXPECT_TRUE(TFontViewerRegistrySettings::OpenApplicationSettings().GetShowValuesInHexNot());
}

TEST_F(MainFormOptions, OkHandsTheTextSamplesBackToTheSamplePanel)
{
    auto* combo = FWindow->findChild<QComboBox*>(QStringLiteral("cbTextSamples"));
    auto* memo = FWindow->findChild<QPlainTextEdit*>(QStringLiteral("mmSamples"));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(memo, nullptr);
    ASSERT_GT(combo->count(), 1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the panel
    // take sample 1.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    const QString chosenBefore = combo->currentText();
    const int countBefore = combo->count();

    // The chosen sample's title and text, and one sample more.
    const auto edit = [](TOptionsForm& form) {
        // The title edit after Add applies to the added sample, and the later checks expect it at
        // the end of the list.
        Child<QListWidget>(form, "lbTextSamples")->setCurrentRow(1);
        Child<QLineEdit>(form, "edSampleTitle")->setText(QStringLiteral("Renamed sample"));
        Child<QPlainTextEdit>(form, "mmSampleText")->setPlainText(QStringLiteral("First line\nSecond line"));
        Child<QPushButton>(form, "btnSampleAdd")->click();
        Child<QLineEdit>(form, "edSampleTitle")->setText(QStringLiteral("Added sample"));
    };
    FWhileOpen = [&edit](TOptionsForm& form) {
        edit(form);
        // Cancel leaves the combo's count and its chosen sample as they were.
        form.reject();
    };
    Trigger("pmSampleEditTextSamples");
    EXPECT_EQ(combo->count(), countBefore) << "Cancel changes nothing";
    EXPECT_EQ(combo->currentText(), chosenBefore);

    FWhileOpen = [&edit](TOptionsForm& form) {
        edit(form);
        form.accept();
    };
    Trigger("pmSampleEditTextSamples");
    // OK adds the new sample after the existing ones, at index countBefore.
    EXPECT_EQ(combo->count(), countBefore + 1);
    EXPECT_EQ(combo->itemText(countBefore), QStringLiteral("Added sample"));
    // The panel chooses its sample again: the new title, and the text as it was edited.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Renamed sample"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("First line\nSecond line"));
    // The panel's current lines split the edited text at its newline.
    EXPECT_EQ(FWindow->TextSamples().CurrentLines(), (QStringList{QStringLiteral("First line"), QStringLiteral("Second line")}));
}

} // namespace
