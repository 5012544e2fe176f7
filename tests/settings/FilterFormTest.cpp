// The Filter dialog on the offscreen platform, its controls found by name: the criteria
// shown and read back, the editors enabled with their match kinds, numbers that are not
// numbers, Reset Filter, the type images, and OK and Cancel.

#include "settings/FilterFrm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using settings::TFilterCriteria;
using settings::TFilterForm;
using settings::TMatchKind;
using settings::TYesNoMatch;

template <typename T> T* Child(const QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TFilterCriteria Changed()
{
    TFilterCriteria criteria;
    criteria.FontTypeRaster = false;
    criteria.FontTypeTTC = true;
    criteria.FontName = QStringLiteral("Sans");
    criteria.FontStyle = QStringLiteral("Bold");
    criteria.OtherNamingFields = QStringLiteral("Foundry");
    criteria.Italic = TYesNoMatch::Yes;
    criteria.MatchKindWeight = TMatchKind::GreaterThan;
    criteria.Weight = 600;
    criteria.Regular = TYesNoMatch::No;
    criteria.Symbol = TYesNoMatch::Yes;
    criteria.MatchKindNumberOfGlyphs = TMatchKind::LessThan;
    criteria.NumberOfGlyphs = 300;
    criteria.MatchKindNumberOfCharacters = TMatchKind::EqualTo;
    criteria.NumberOfCharacters = 96;
    criteria.MatchKindWidth = TMatchKind::LessThan;
    criteria.Width = 3;
    criteria.MatchKindUpem = TMatchKind::GreaterThan;
    criteria.Upem = 1000;
    return criteria;
}

TEST(FilterFormTest, ShowsTheCriteriaAndReadsThemBack)
{
    const TFilterCriteria criteria = Changed();
    TFilterForm form(criteria);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Filter"));
    // The form's read-back must equal the criteria it was built from, field for field, before any
    // control is touched.
    EXPECT_EQ(form.Criteria(), criteria);
    EXPECT_FALSE(Child<QCheckBox>(form, "chkRasterFonts")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(form, "chkTrueTypeCollections")->isChecked());
    // Weight 600 is item 5 of the weight box, because item i stands for (i + 1) x 100.
    EXPECT_EQ(Child<QComboBox>(form, "cbWeight")->currentText(), QStringLiteral("Semi-bold (Demi-bold)"));
    // Width 3 is item 2 of the width box: item 8 reads back as 9 below, so item i stands for i +
    // 1.
    EXPECT_EQ(Child<QComboBox>(form, "cbWidth")->currentText(), QStringLiteral("Condensed"));
    EXPECT_EQ(Child<QComboBox>(form, "cbMatchKindUpem")->currentText(), QStringLiteral("Greater Than"));
    EXPECT_EQ(Child<QComboBox>(form, "cbItalic")->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(Child<QLineEdit>(form, "edNumberOfCharacters")->text(), QStringLiteral("96"));

    // The boxes list the Part's names; item i of the weights is (i + 1) x 100.
    auto* weights = Child<QComboBox>(form, "cbWeight");
    ASSERT_EQ(weights->count(), 9);
    EXPECT_EQ(weights->itemText(0), QStringLiteral("Thin"));
    EXPECT_EQ(weights->itemText(8), QStringLiteral("Black (Heavy)"));
    // Selecting an item changes what Criteria() reads at once: item 6 gives (6 + 1) x 100 = 700.
    weights->setCurrentIndex(6);
    EXPECT_EQ(form.Criteria().Weight, 700);
    auto* widths = Child<QComboBox>(form, "cbWidth");
    ASSERT_EQ(widths->count(), 9);
    EXPECT_EQ(widths->itemText(0), QStringLiteral("Ultra-condensed"));
    EXPECT_EQ(widths->itemText(8), QStringLiteral("Ultra-expanded"));
    widths->setCurrentIndex(8);
    EXPECT_EQ(form.Criteria().Width, 9);
    auto* kinds = Child<QComboBox>(form, "cbMatchKindNumberOfGlyphs");
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("Don't care"));
    EXPECT_EQ(kinds->itemText(3), QStringLiteral("Less Than"));
    EXPECT_EQ(Child<QGroupBox>(form, "gbFontType")->title(), QStringLiteral(" Font Type "));
    EXPECT_EQ(Child<QLabel>(form, "lblTrueTypeOnly")->text(),
              QStringLiteral("* Only applies to TrueType fonts, OpenType fonts and TrueType font collections."));
}

// Each match-kind box enables its own editor for items 1 to 3 and disables it again at item 0.
// With default criteria, every editor starts disabled.
TEST(FilterFormTest, ValueEditorsFollowTheirMatchKinds)
{
    TFilterForm form(TFilterCriteria{});
    const struct {
        const char* Kind;
        const char* Value;
    } pairs[] = {
        {"cbMatchKindWeight", "cbWeight"},
        {"cbMatchKindNumberOfGlyphs", "edNumberOfGlyphs"},
        {"cbMatchKindNumberOfCharacters", "edNumberOfCharacters"},
        {"cbMatchKindWidth", "cbWidth"},
        {"cbMatchKindUpem", "edUpem"},
    };
    for (const auto& pair : pairs) {
        auto* kind = Child<QComboBox>(form, pair.Kind);
        // Fetched as QWidget because the pairs mix combo boxes and line edits.
        auto* value = Child<QWidget>(form, pair.Value);
        EXPECT_FALSE(value->isEnabled()) << pair.Value;
        for (int match = 1; match <= 3; ++match) {
            kind->setCurrentIndex(match);
            EXPECT_TRUE(value->isEnabled()) << pair.Value << " " << match;
        }
        // Returning to Don't care must disable the editor again, not only at construction.
        kind->setCurrentIndex(0);
        EXPECT_FALSE(value->isEnabled()) << pair.Value;
    }
}

// Criteria() parses the three number edits when it is read. Trailing letters or an empty edit give
// 0, while surrounding spaces are accepted, so " 512 " reads as 512.
TEST(FilterFormTest, TextThatIsNoNumberIsStoredAsZero)
{
    TFilterForm form(Changed());
    Child<QLineEdit>(form, "edNumberOfGlyphs")->setText(QStringLiteral("12x"));
    Child<QLineEdit>(form, "edNumberOfCharacters")->setText(QString());
    Child<QLineEdit>(form, "edUpem")->setText(QStringLiteral(" 512 "));
    const TFilterCriteria read = form.Criteria();
    EXPECT_EQ(read.NumberOfGlyphs, 0);
    EXPECT_EQ(read.NumberOfCharacters, 0);
    EXPECT_EQ(read.Upem, 512);
}

// Reset Filter puts every control back to the default criteria while the dialog stays shown.
// Editors whose match kinds return to Don't care, such as the weight box, are disabled again.
TEST(FilterFormTest, ResetFilterGivesTheDefaultsAndKeepsTheDialogOpen)
{
    TFilterForm form(Changed());
    // The form is shown first so that isVisible afterwards tells whether the click closed the
    // dialog.
    form.show();
    Child<QPushButton>(form, "btnResetFilter")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Criteria(), TFilterCriteria());
    EXPECT_TRUE(Child<QCheckBox>(form, "chkType1Fonts")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(form, "chkType1Fonts")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(form, "chkTrueTypeCollections")->isChecked());
    EXPECT_EQ(Child<QComboBox>(form, "cbWeight")->currentText(), QStringLiteral("Normal (Regular)"));
    EXPECT_EQ(Child<QComboBox>(form, "cbWidth")->currentText(), QStringLiteral("Medium (normal)"));
    EXPECT_EQ(Child<QLineEdit>(form, "edNumberOfGlyphs")->text(), QStringLiteral("150"));
    EXPECT_EQ(Child<QLineEdit>(form, "edUpem")->text(), QStringLiteral("2048"));
    EXPECT_TRUE(Child<QLineEdit>(form, "edNamingFields")->text().isEmpty());
    EXPECT_FALSE(Child<QWidget>(form, "cbWeight")->isEnabled());
}

// The optional callback supplies each type checkbox's icon. The form calls it during construction
// with kinds 2, 1, 3, 4, 5, 6 and 7, matching the order of the checkbox names listed below.
TEST(FilterFormTest, EachTypeCheckboxShowsTheImageOfItsKind)
{
    std::vector<std::uint8_t> asked;
    TFilterForm form(TFilterCriteria{}, [&asked](std::uint8_t kind) {
        asked.push_back(kind);
        // A filled 10 x 14 pixmap gives a non-null icon, so a null icon on a checkbox means the
        // form did not set the image.
        QPixmap image(10, 14);
        image.fill(Qt::red);
        return QIcon(image);
    });
    EXPECT_EQ(asked, (std::vector<std::uint8_t>{2, 1, 3, 4, 5, 6, 7}));
    for (const char* name : {"chkVectorFonts", "chkRasterFonts", "chkType1Fonts", "chkTrueTypeCollections",
                             "chkTrueTypeFonts", "chkOpenTypeTTFonts", "chkOpenTypePSFonts"})
        EXPECT_FALSE(Child<QCheckBox>(form, name)->icon().isNull()) << name;
}

// Answers the dialog that Execute shows with the named button, after changing its name text.
void AnswerWith(const char* button)
{
    // The single-shot timer fires only once an event loop runs, which happens inside the modal
    // Execute call, so AnswerWith must be called just before Execute. The ASSERT inside the lambda
    // returns from the lambda only.
    QTimer::singleShot(0, [button] {
        auto* form = qobject_cast<TFilterForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->findChild<QLineEdit*>(QStringLiteral("edFontName"))->setText(QStringLiteral("Serif"));
        form->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

// Both answers first edit the name text, so Cancel is shown to discard a real edit: Execute
// returns false and the criteria stay equal to Changed(). OK returns true and writes back the
// dialog's criteria, which differ only in the font name.
TEST(FilterFormTest, OkTakesTheDialogsCriteriaAndCancelLeavesThem)
{
    TFilterCriteria criteria = Changed();
    AnswerWith("btnCancel");
    EXPECT_FALSE(TFilterForm::Execute(criteria, {}, nullptr));
    EXPECT_EQ(criteria, Changed());

    AnswerWith("btnOK");
    EXPECT_TRUE(TFilterForm::Execute(criteria, {}, nullptr));
    TFilterCriteria expected = Changed();
    expected.FontName = QStringLiteral("Serif");
    EXPECT_EQ(criteria, expected);
}

} // namespace
