// The options dialog as a user works it: the groups folder refused with the General tab shown
// and its label red, the options written on OK and left alone on Cancel or Escape, help by
// tab, and the Preview Text and Text Samples tabs edited through their controls.

#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"
#include "settings/OptionsFrm.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using settings::TFontViewerRegistrySettings;
using settings::TOptionsForm;
using settings::TOptionsTab;

// Each test starts from a scratch store given by the base fixture and a fresh application settings
// instance, so options written by one test's dialog are not there for the next.
class OptionsFormTest : public qmtest::ScratchRegistryTest {
protected:
    // The base fixture's SetUp runs first. Any settings instance left from before is then freed
    // and a new one opened, and only then is the groups folder set, so it lands in this test's
    // store. The previews and samples start from their defaults.
    void SetUp() override
    {
        ScratchRegistryTest::SetUp();
        settings::TBaseRegistrySettings::FreeInstance();
        TFontViewerRegistrySettings::OpenApplicationSettings();
        // The stored folder ends in a slash. The dialog's field shows it without one, as
        // OkWritesWhatTheControlsShow checks.
        Settings().SetGroupsFolder(Folder() + QStringLiteral("/My Font Groups/"));
        FPreviews.SetDefaults();
        FSamples.SetDefaults();
        // Selecting sample 0 makes the first sample the one in use, which the Text Samples tests
        // rely on when they load into or delete the current sample.
        FSamples.Select(0);
    }
    // The form is destroyed while the settings instance it was opened against still exists. The
    // base fixture's teardown comes last.
    void TearDown() override
    {
        FForm.reset();
        settings::TBaseRegistrySettings::FreeInstance();
        ScratchRegistryTest::TearDown();
    }
    static TFontViewerRegistrySettings& Settings() { return TFontViewerRegistrySettings::Instance(); }

    // Each call replaces the previous form with a new dialog on the fixture's previews and
    // samples. Its message and help hooks are swapped for lambdas that record into FMessages and
    // FTopics, and both file questions are answered with FNextFile whatever title or filter is
    // passed.
    TOptionsForm& Open(TOptionsTab tab = TOptionsTab::General)
    {
        FForm = std::make_unique<TOptionsForm>(FPreviews, FSamples, tab);
        FForm->ShowMessage = [this](const QString& message) { FMessages << message; };
        FForm->ShowHelp = [this](const QString& topic) { FTopics << topic; };
        FForm->AskOpenFileName = [this](const QString&, const QString&) { return FNextFile; };
        FForm->AskSaveFileName = [this](const QString&, const QString&) { return FNextFile; };
        return *FForm;
    }
    // EXPECT_NE rather than ASSERT_NE, because an ASSERT cannot be used in a function that returns
    // a value. A missing control is reported as a failure, and nullptr still comes back to the
    // caller.
    template <typename T>
    T* Child(const char* name) const
    {
        T* child = FForm->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Click(const char* button) { Child<QPushButton>(button)->click(); }
    // The label counts as red only when its WindowText colour equals Qt::red exactly.
    bool LabelRed() const
    {
        return Child<QLabel>("lblGroupsFolder")->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
    QStringList ListTexts(const char* name) const
    {
        QStringList texts;
        const QListWidget* list = Child<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // The starting preview texts and samples handed to every form that Open makes.
    // DeletingTheSampleInUse compares the form's result against them.
    characters::TPreviewTexts FPreviews;
    characters::TTextSamples FSamples;
    std::unique_ptr<TOptionsForm> FForm;
    // Messages and help topics the hooks received, in the order they came.
    QStringList FMessages;
    QStringList FTopics;
    // The path every open or save question is answered with, empty until a test sets it.
    QString FNextFile;
};

// Every case opens on the Warnings tab, so a refusal can be seen to switch the dialog to the
// General tab.
TEST_F(OptionsFormTest, AGroupsFolderThatMayNotBeIsRefusedOnTheGeneralTab)
{
    const QString link = Folder() + QStringLiteral("/to-etc");
    // A folder reached through a link to /etc is refused like /etc itself, so the check goes by
    // where the path leads and not only by its text.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), link));
    const QString empty = QStringLiteral("It is not allowed to leave the Groups folder empty.");
    const QString system = QStringLiteral("It is not allowed to set the Groups folder to a system wide folder.");
    struct Case {
        QString folder;
        QString message; // empty: accepted
    };
    // Empty and blank text give the empty message. The root, /usr, a folder below /usr, /etc with
    // a trailing slash and the path through the link give the system message. Only a folder of its
    // own under the scratch folder is accepted.
    const std::vector<Case> cases = {
        {QString(), empty},
        {QStringLiteral("   "), empty},
        {QStringLiteral("/"), system},
        {QStringLiteral("/usr"), system},
        {QStringLiteral("/usr/share/fonts"), system},
        {QStringLiteral("/etc/"), system},
        {link + QStringLiteral("/groups"), system},
        {Folder() + QStringLiteral("/Other Groups"), QString()},
    };
    // Read once, before the loop. The accepted case is the last one, so every refusal before it
    // must leave exactly this value stored.
    const QString before = Settings().GetGroupsFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        FMessages.clear();
        // A new form for each case, so the red label and tab left by one refusal do not carry over
        // to the next.
        TOptionsForm& form = Open(TOptionsTab::Warnings);
        form.show();
        Child<QLineEdit>("edGroupsFolder")->setText(c.folder);
        Click("btnOK");
        if (c.message.isEmpty()) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_TRUE(FMessages.isEmpty());
            // An accepted folder is stored with a trailing slash added, so ".../Other Groups"
            // becomes ".../Other Groups/".
            EXPECT_EQ(Settings().GetGroupsFolder(), c.folder + QLatin1Char('/'));
            continue;
        }
        // Exactly one message per refusal, the one for this case.
        EXPECT_EQ(FMessages, QStringList{c.message});
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        EXPECT_EQ(Child<QTabWidget>("tcOptions")->currentIndex(), int(TOptionsTab::General));
        EXPECT_TRUE(LabelRed());
        EXPECT_EQ(Settings().GetGroupsFolder(), before);
    }
}

TEST_F(OptionsFormTest, CancelAndEscapeLeaveEveryOptionAsItWas)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        TOptionsForm& form = Open(TOptionsTab::Warnings);
        form.show();
        // Opening reads the options (storing defaults); from then on none may change.
        const settings::TOptionsValues before = settings::ReadOptionsValues(Settings());
        // Toggled check boxes, the first reminder entry, a width that is not a number, an empty
        // groups folder and an added preview text would all be written or refused on OK. None of
        // them may have any effect here.
        for (QCheckBox* check : form.findChildren<QCheckBox*>())
            check->toggle();
        Child<QComboBox>("cbUpdateReminder")->setCurrentIndex(0);
        Child<QLineEdit>("edImageWidth")->setText(QStringLiteral("abc"));
        Child<QLineEdit>("edGroupsFolder")->clear();
        Click("btnPreviewAdd");
        if (escape) {
            // The Escape key press goes straight to the dialog as an event, the way a user's key
            // would.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&form, &key);
        } else {
            Click("btnCancel");
        }
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(FMessages.isEmpty());
        // Nothing is left waiting in memory either, so no cached option can reach the store later
        // at the program's end.
        EXPECT_FALSE(Settings().HoldsValuesInMemory());
        EXPECT_EQ(settings::ReadOptionsValues(Settings()), before);
        // The delete warning is on by default, and toggling its check box above must not have
        // switched it off.
        EXPECT_TRUE(Settings().GetWarnFontOperationDelete());
    }
}

TEST_F(OptionsFormTest, OkWritesWhatTheControlsShow)
{
    TOptionsForm& form = Open(TOptionsTab::Characters);
    // The field shows the stored folder without its trailing slash.
    EXPECT_EQ(Child<QLineEdit>("edGroupsFolder")->text(), Folder() + QStringLiteral("/My Font Groups"));
    EXPECT_EQ(Child<QLineEdit>("edImageWidth")->text(), QStringLiteral("400"));
    // A width that does not parse leaves 400 stored, while the height parses and is stored as 120.
    Child<QLineEdit>("edImageWidth")->setText(QStringLiteral("wide"));
    Child<QLineEdit>("edImageHeight")->setText(QStringLiteral("120"));
    Child<QCheckBox>("chkWarnDeleteGroup")->setChecked(false);
    Child<QRadioButton>("rbDoubleClickPlain")->setChecked(true);
    Child<QRadioButton>("rbHexadecimal")->setChecked(true);
    Child<QCheckBox>("chkSmartUnload")->setChecked(true);
    Child<QComboBox>("cbUpdateReminder")->setCurrentIndex(3);
    Click("btnOK");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Settings().GetCharacterImageDimensionWidth(), 400);
    EXPECT_EQ(Settings().GetCharacterImageDimensionHeight(), 120);
    EXPECT_FALSE(Settings().GetWarnFontOperationDeleteGroup());
    // The plain double-click choice is stored as 2.
    EXPECT_EQ(Settings().GetCharacterActionForDoubleClick(), 2);
    EXPECT_TRUE(Settings().GetShowValuesInHexNot());
    EXPECT_TRUE(Settings().GetSmartUnloadFonts());
    EXPECT_EQ(Settings().GetOnStartupShowUpdateReminder(), 3);
    // Options the program caches are held in memory after OK and are not yet in the store.
    EXPECT_TRUE(Settings().HoldsValuesInMemory()) << "cached options wait for the program's end";
}

// For each of the six tabs, in enum order, a new form opens on it and its Help button is pressed.
// The recorded topics must come in the same order, one per tab.
TEST_F(OptionsFormTest, OpensOnItsTabAndHelpShowsTheTabsTopic)
{
    const QStringList topics = {"FM_Options_General", "FM_Options_Fonts", "FM_Options_Preview_Text",
                                "FM_Options_Text_Samples", "FM_Options_Characters", "FM_Options_Warnings"};
    for (int tab = 0; tab < 6; ++tab) {
        Open(static_cast<TOptionsTab>(tab));
        auto* tabs = Child<QTabWidget>("tcOptions");
        EXPECT_EQ(tabs->currentIndex(), tab);
        EXPECT_EQ(tabs->count(), 6);
        Click("btnHelp");
    }
    EXPECT_EQ(FTopics, topics);
    // FForm is the last form opened, the one on the Warnings tab.
    EXPECT_EQ(FForm->windowTitle(), QStringLiteral("Options"));
}

TEST_F(OptionsFormTest, TheBrowseButtonsPutTheChosenFolderIntoTheirField)
{
    TOptionsForm& form = Open();
    QString asked;
    form.BrowseForFolder = [&asked](const QString& title, QString& folder) {
        asked = title + QLatin1Char('|') + folder;
        // The chosen folder ends in a slash, and the field shows it without, as FolderFieldText
        // shows stored folders. The hook was given the field's text, not the stored value.
        folder = QStringLiteral("/home/someone/Chosen/");
        return true;
    };
    Click("btnBrowseGroupsFolder");
    EXPECT_EQ(asked, QStringLiteral("Select a folder|") + Folder() + QStringLiteral("/My Font Groups"));
    EXPECT_EQ(Child<QLineEdit>("edGroupsFolder")->text(), QStringLiteral("/home/someone/Chosen"));
    // A browse that returns false leaves the field as the dialog opened it.
    form.BrowseForFolder = [](const QString&, QString&) { return false; };
    Click("btnBrowseBackupFolder");
    EXPECT_EQ(Child<QLineEdit>("edBackupFolder")->text(), settings::FolderFieldText(Settings().GetBackupFontsFolder()));
}

TEST_F(OptionsFormTest, PreviewTextsAreEditedInPlaceAndHandedBackOnOk)
{
    TOptionsForm& form = Open(TOptionsTab::PreviewText);
    // The three default previews are listed by their titles.
    EXPECT_EQ(ListTexts("lbPreviewTexts"), (QStringList{"Font Name", "Digits", "Sample 1"}));
    auto* symbol = Child<QCheckBox>("chkSymbolText");
    auto* symbolText = Child<QLineEdit>("edSymbolText");
    // The symbol text field is enabled only while its check box is checked.
    EXPECT_EQ(symbolText->text(), QStringLiteral("AbCdEfGhIj"));
    EXPECT_TRUE(symbolText->isEnabled());
    symbol->setChecked(false);
    EXPECT_FALSE(symbolText->isEnabled());

    // Delete every entry: the fields empty and disabled, the first one added shows the name.
    for (int i = 0; i < 3; ++i)
        Click("btnPreviewDelete");
    EXPECT_FALSE(Child<QLineEdit>("edPreviewTitle")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("btnPreviewDelete")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("edPreviewText")->text().isEmpty());
    Click("btnPreviewAdd");
    Click("btnPreviewAdd");
    EXPECT_EQ(ListTexts("lbPreviewTexts"), (QStringList{"Font Name", "New preview text"}));
    Child<QLineEdit>("edPreviewTitle")->setText(QStringLiteral("Alphabet"));
    // Editing the fields updates the selected entry's title in the list at once, before OK.
    Child<QLineEdit>("edPreviewText")->setText(QStringLiteral("abc {Font_Name}"));
    EXPECT_EQ(ListTexts("lbPreviewTexts"), (QStringList{"Font Name", "Alphabet"}));
    // After the entry moves to row 0, Up is disabled because there is nothing above it.
    Click("btnPreviewUp");
    EXPECT_EQ(ListTexts("lbPreviewTexts"), (QStringList{"Alphabet", "Font Name"}));
    EXPECT_FALSE(Child<QPushButton>("btnPreviewUp")->isEnabled());
    Click("btnOK");

    // The result is read from the form after OK. Its first text is the edited one, first now after
    // the move.
    const characters::TPreviewTexts result = form.PreviewTexts();
    ASSERT_EQ(result.Count(), 2);
    EXPECT_EQ(result.Texts()[0].Text, QStringLiteral("abc {Font_Name}"));
    EXPECT_EQ(result.SelectedIndex(), 0) << "without a current entry the first becomes current";
    EXPECT_FALSE(result.UseSymbolText());
}

// Three file steps in turn. A file that is not valid UTF-8 is refused with one message and leaves
// the text as it was. A CRLF file loads. Saving writes it back with no new message.
TEST_F(OptionsFormTest, SampleTextFilesThatCannotBeReadChangeNothing)
{
    TOptionsForm& form = Open(TOptionsTab::TextSamples);
    auto* text = Child<QPlainTextEdit>("mmSampleText");
    const QString original = text->toPlainText();
    ASSERT_FALSE(original.isEmpty());

    FNextFile = Folder() + QStringLiteral("/latin1.txt");
    // A lone high byte with no continuation byte makes the file invalid UTF-8.
    qmtest::WriteAll(FNextFile, "caf\xE9");
    Click("btnSampleLoad");
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(QLatin1String("is not a UTF-8 text file"))) << FMessages[0].toStdString();
    EXPECT_EQ(text->toPlainText(), original);

    FNextFile = Folder() + QStringLiteral("/good.txt");
    qmtest::WriteAll(FNextFile, "first\r\nsecond\r\n");
    Click("btnSampleLoad");
    // "first\r\nsecond\r\n" shows as "first\nsecond": each CR LF pair becomes a line break, and
    // the final one leaves no empty last line.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("first\nsecond"));

    FNextFile = Folder() + QStringLiteral("/saved.txt");
    Click("btnSampleSave");
    // Saving ends every line with \n, the last one included.
    EXPECT_EQ(qmtest::ReadAll(FNextFile), QByteArray("first\nsecond\n"));
    EXPECT_EQ(FMessages.size(), 1);

    // The loaded text is the first sample's, which is the one in use.
    Click("btnOK");
    // Both the current lines and sample 0's stored lines hold the loaded text.
    EXPECT_EQ(form.TextSamples().CurrentLines(), (QStringList{"first", "second"}));
    EXPECT_EQ(form.TextSamples().Samples()[0].Lines, (QStringList{"first", "second"}));
}

TEST_F(OptionsFormTest, DeletingTheSampleInUseKeepsItsTextUnderAStarredName)
{
    TOptionsForm& form = Open(TOptionsTab::TextSamples);
    const QString name = FSamples.At(0).Name;
    Click("btnSampleDelete");
    // With sample 0 deleted, the following sample has moved up to row 0 and is selected.
    EXPECT_EQ(Child<QListWidget>("lbTextSamples")->currentRow(), 0) << "the next sample is selected";
    Click("btnOK");
    const characters::TTextSamples result = form.TextSamples();
    EXPECT_EQ(result.Count(), FSamples.Count() - 1);
    // No stored sample is selected (-1), yet the current name and lines remain those of the
    // deleted sample, its name with a star appended, so "X" becomes "X*".
    EXPECT_EQ(result.SelectedIndex(), -1);
    EXPECT_EQ(result.CurrentName(), name + QLatin1Char('*'));
    EXPECT_EQ(result.CurrentLines(), FSamples.At(0).Lines);
}

} // namespace
