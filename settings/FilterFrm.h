#pragma once

// The Filter dialog: which font types the font lists show and the attribute criteria a font
// must meet. It edits a copy of the criteria; the caller stores them on OK.

#include "settings/FilterCriteria.h"

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace settings {

class TFilterForm : public QDialog {
    Q_OBJECT
public:
    // The image shown beside a font type's checkbox (none without a source).
    using TTypeImageSource = std::function<QIcon(std::uint8_t fontKind)>;

    explicit TFilterForm(const TFilterCriteria& criteria, const TTypeImageSource& typeImage = {},
                         QWidget* parent = nullptr);

    void SetCriteria(const TFilterCriteria& criteria);
    // What the controls say; numbers that are not numbers count as 0.
    TFilterCriteria Criteria() const;
    // "Reset Filter": every type shown but collections, every criterion "Don't care", the
    // numbers and texts at their defaults. The dialog stays open.
    void ResetFilter();

    // Shows the dialog modally with criteria; on OK they take what it says and the answer is
    // true, otherwise they stay as they were.
    static bool Execute(TFilterCriteria& criteria, const TTypeImageSource& typeImage, QWidget* parent);

private:
    QWidget* CreateTypeGroup(const TTypeImageSource& typeImage);
    QWidget* CreateAttributeGroup();
    void UpdateEnabledEditors();
    void ShowHelp();

    QCheckBox* chkVectorFonts = nullptr;
    QCheckBox* chkRasterFonts = nullptr;
    QCheckBox* chkType1Fonts = nullptr;
    QCheckBox* chkTrueTypeCollections = nullptr;
    QCheckBox* chkTrueTypeFonts = nullptr;
    QCheckBox* chkOpenTypeTTFonts = nullptr;
    QCheckBox* chkOpenTypePSFonts = nullptr;
    QLineEdit* edFontName = nullptr;
    QLineEdit* edFontStyle = nullptr;
    QComboBox* cbItalic = nullptr;
    QComboBox* cbMatchKindWeight = nullptr;
    QComboBox* cbWeight = nullptr;
    QComboBox* cbRegular = nullptr;
    QComboBox* cbSymbol = nullptr;
    QComboBox* cbMatchKindNumberOfGlyphs = nullptr;
    QLineEdit* edNumberOfGlyphs = nullptr;
    QComboBox* cbMatchKindNumberOfCharacters = nullptr;
    QLineEdit* edNumberOfCharacters = nullptr;
    QComboBox* cbMatchKindWidth = nullptr;
    QComboBox* cbWidth = nullptr;
    QComboBox* cbMatchKindUpem = nullptr;
    QLineEdit* edUpem = nullptr;
    QLineEdit* edNamingFields = nullptr;
};

} // namespace settings
