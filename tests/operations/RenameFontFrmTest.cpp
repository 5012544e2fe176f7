// The rename dialog: the names it proposes, the second name of a Type 1 pair, and when OK
// may be pressed.

#include "operations/RenameFontFrm.h"
#include "settings/ApplicationRegistrySettings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>

// Lets gtest print a failed QString comparison as quoted text. QString lives in the global
// namespace, so gtest finds this overload there.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using operations::TRenameFontForm;

// Each test gets a fresh fixture, and with it a fresh dialog. No field text or dialog result
// carries over from one test to the next.
class RenameFontForm : public ::testing::Test {
protected:
    // The form member is built before this runs, because members are constructed before SetUp.
    // Only the calls in the test body come after the settings are opened.
    void SetUp() override { settings::TFontViewerRegistrySettings::OpenApplicationSettings(); }

    // Finds a child by object name. A wrong name yields null, and the dereference in the test then
    // crashes instead of failing an expectation.
    QLineEdit* Field(const char* name) { return FForm.findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* Button(const char* name) { return FForm.findChild<QPushButton*>(QLatin1String(name)); }
    void Type(const QString& text)
    {
        // setText emits textChanged but not textEdited. The second name following this call shows
        // that the dialog reacts to programmatic changes too.
        Field("edFileName")->setText(text);
    }

    TRenameFontForm FForm;
};

// A trace of the pair: "PAIR.PFM" shows as "PAIR.pfm". Typing "  Other.PFM " is trimmed, gets a
// lowered extension, and gives "Other.pfb" as the second name.
TEST_F(RenameFontForm, ATypeOnePairShowsBothNamesAndTheSecondFollowsTheFirst)
{
    FForm.Prepare(QStringLiteral("Pair Bold"), QStringLiteral("/fonts/type1/PAIR.PFM"), QStringLiteral("/fonts/type1/PAIR.PFB"));
    // The dialog is shown so that focus and isVisible reflect a real window, since a hidden widget
    // never reports itself visible.
    FForm.show();
    // The name to edit has the focus, its base part selected for typing over.
    EXPECT_EQ(FForm.focusWidget(), Field("edFileName"));
    // Only the base name is selected, so typing replaces "PAIR" and keeps ".pfm".
    EXPECT_EQ(Field("edFileName")->selectedText(), "PAIR");
    EXPECT_EQ(Field("edFontName")->text(), "Pair Bold");
    EXPECT_TRUE(Field("edFontName")->isReadOnly());
    EXPECT_EQ(Field("edFolder")->text(), "/fonts/type1");
    EXPECT_EQ(Field("edFileName")->text(), "PAIR.pfm");
    EXPECT_TRUE(Field("edFileName2")->isVisible());
    EXPECT_EQ(Field("edFileName2")->text(), "PAIR.pfb");

    Type(QStringLiteral("  Other.PFM "));
    EXPECT_EQ(Field("edFileName2")->text(), "Other.pfb");
    // The read-only font name becomes the base of both files, each keeping its own extension.
    Button("btnUseFontName")->click();
    EXPECT_EQ(Field("edFileName")->text(), "Pair Bold.pfm");
    EXPECT_EQ(Field("edFileName2")->text(), "Pair Bold.pfb");

    // The blanks are trimmed before the folder is joined, giving "/fonts/type1/New.pfm".
    Type(QStringLiteral(" New.pfm "));
    Button("btnOK")->click();
    EXPECT_EQ(FForm.result(), QDialog::Accepted);
    EXPECT_EQ(FForm.FontFile(), "/fonts/type1/New.pfm");
    EXPECT_EQ(FForm.SecondFile(), "/fonts/type1/New.pfb");
}

// Each row gives the typed name, whether the font is a pair, whether OK is enabled, and the
// refusal text shown. Typing the pair's second extension (any case) would give both files one
// name.
TEST_F(RenameFontForm, OkWaitsForANameThatCanBeAFileOfTheFolder)
{
    const QString slash = QStringLiteral("A file name cannot contain \"/\".");
    const QString sameNames = QStringLiteral("The two files of the font need different names.");
    const struct {
        const char* Typed;
        bool Pair;
        bool Allowed;
        QString Refusal;
    } cases[] = {
        {"Fine.ttf", false, true, {}},
        {"no extension", false, true, {}},
        {"", false, false, "Enter a file name."},
        {"   ", false, false, "Enter a file name."},
        {"sub/Escape.ttf", false, false, slash},
        {"../Up.ttf", false, false, slash},
        {"..", false, false, "\"..\" cannot be a file name."},
        {"New.pfm", true, true, {}},
        // Both files of the pair would get one name.
        {"New.pfb", true, false, sameNames},
        {"new.PFB", true, false, sameNames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // A new dialog per case, so one row's text or result cannot leak into the next.
        TRenameFontForm form;
        if (c.Pair)
            form.Prepare(QStringLiteral("Pair"), QStringLiteral("/f/Pair.pfm"), QStringLiteral("/f/Pair.pfb"));
        else
            form.Prepare(QStringLiteral("Single"), QStringLiteral("/f/Single.TTF"), QString());
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("edFileName"));
        edit->setText(QString::fromUtf8(c.Typed));
        auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
        EXPECT_EQ(ok->isEnabled(), c.Allowed);
        // A refused name says why.
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblRefusal"))->text(), c.Refusal);
        // accept() is called directly, bypassing the disabled button. This checks that the dialog
        // itself refuses a bad name.
        form.accept();
        EXPECT_EQ(form.result() == QDialog::Accepted, c.Allowed);
        if (!c.Allowed) {
            // A refused name leaves the original path, uppercase ".TTF" included, untouched.
            EXPECT_EQ(form.FontFile(), c.Pair ? "/f/Pair.pfm" : "/f/Single.TTF");
        }
    }
}

TEST_F(RenameFontForm, ASingleFileFontHidesTheSecondName)
{
    FForm.Prepare(QStringLiteral("Single"), QStringLiteral("/f/Single.TTF"), QString());
    FForm.show();
    // Only the extension is lowered: ".TTF" shows as ".ttf" and the base keeps its case.
    EXPECT_EQ(Field("edFileName")->text(), "Single.ttf");
    EXPECT_FALSE(Field("edFileName2")->isVisible());
    Button("btnOK")->click();
    EXPECT_EQ(FForm.FontFile(), "/f/Single.ttf");
    EXPECT_TRUE(FForm.SecondFile().isEmpty());
}

} // namespace
