/*
 * Builds a non-modal tool dialog with two tabs. Page 0 asks the characters panel for the next
 * character whose name holds the typed text, and page 1 moves the panel to a typed code point. The
 * constructor builds both pages, and the pages store the widget pointers that ShowPage, FindNext
 * and GoTo read later, so those methods rely on construction having finished. Both actions work
 * only through the panel passed in, which is held by reference and must outlive the window. Misses
 * go to the user through the FInform callback, never to a message box directly.
 */
#include "FindCharacterWindow.h"
#include "support/HelpKey.h"

#include "CharactersPanel.h"

#include "characters/CharacterCells.h"
#include "support/WideMessageFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace characters {

namespace {

// Highest Unicode code point, the top of the spin box's range (the bottom is 0).
constexpr int kLastCodePoint = 0x10FFFF;

// The spin edit of the code point: besides the decimal number it takes "U+00E9", "0xE9" and
// a pasted character.
class TCodePointSpinBox final : public QSpinBox {
public:
    explicit TCodePointSpinBox(QWidget* parent) : QSpinBox(parent) { setRange(0, kLastCodePoint); }

protected:
    // Empty text and a bare "U+" or "0x" prefix (spaces trimmed, case ignored) are Intermediate so
    // the user can go on typing. Any other text is Acceptable only when ParseCodePoint yields a
    // value, and Invalid otherwise, which makes the spin box refuse that keystroke.
    QValidator::State validate(QString& text, int&) const override
    {
        if (text.trimmed().isEmpty() || text.trimmed().compare(QLatin1String("U+"), Qt::CaseInsensitive) == 0 ||
            text.trimmed().compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
            return QValidator::Intermediate;
        return ParseCodePoint(text) ? QValidator::Acceptable : QValidator::Invalid;
    }
    // Text that does not parse keeps the spin box's current value instead of resetting it.
    int valueFromText(const QString& text) const override { return ParseCodePoint(text).value_or(value()); }
};

// Push button with an object name, so that code can look it up with findChild.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TFindCharacterWindow::TFindCharacterWindow(TCharactersPanel& characters, const QString& applicationTitle, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , FCharacters(characters)
    , FApplicationTitle(applicationTitle)
    , FInform([](const QString& text) {
        support::WideMessageBox(text, support::TMessageKind::Information, support::TMessageButtons::OK);
    })
{
    setObjectName(QStringLiteral("twFindCharacter"));
    setWindowTitle(QStringLiteral("Find and Go to Character"));
    // Non-modal, so the main window stays usable while this one is open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("pcFindCharacter"));
    FPages->addTab(BuildFindPage(), QStringLiteral("Find"));
    FPages->addTab(BuildGoToPage(), QStringLiteral("Go to"));
    layout->addWidget(FPages);
    // Enter presses the page's own button (the find button only while it is enabled).
    connect(FPages, &QTabWidget::currentChanged, this, [this](int page) {
        btnFindCharacter->setDefault(page == 0);
        btnGotoCharacter->setDefault(page == 1);
    });
}

QWidget* TFindCharacterWindow::BuildFindPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsFind"));
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("&Part of character name:"), page);
    edCharacterName = new QLineEdit(page);
    edCharacterName->setObjectName(QStringLiteral("edCharacterName"));
    label->setBuddy(edCharacterName);
    layout->addWidget(label);
    layout->addWidget(edCharacterName);

    auto* direction = new QGroupBox(QStringLiteral(" Direction "), page);
    direction->setObjectName(QStringLiteral("rgDirection"));
    auto* directions = new QHBoxLayout(direction);
    rbUp = new QRadioButton(QStringLiteral("&Up"), direction);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("&Down"), direction);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    rbDown->setChecked(true);
    directions->addWidget(rbUp);
    directions->addWidget(rbDown);
    layout->addWidget(direction);

    auto* buttons = new QHBoxLayout;
    btnFindCharacter = Button(page, "btnFindCharacter", QStringLiteral("&Find Next"));
    // Stays disabled until the name edit holds text that is not blank; see the textChanged
    // connection below.
    btnFindCharacter->setEnabled(false);
    // Default from the start because the Find page is added first and is the current tab.
    btnFindCharacter->setDefault(true);
    auto* cancel = Button(page, "btnFindCancel", QStringLiteral("Cancel"));
    auto* help = Button(page, "btnFindHelp", QStringLiteral("&Help"));
    buttons->addStretch(1);
    buttons->addWidget(btnFindCharacter);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    // Whitespace-only text keeps Find Next disabled, so the button never starts a search with a
    // blank query.
    connect(edCharacterName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnFindCharacter->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnFindCharacter, &QPushButton::clicked, this, &TFindCharacterWindow::FindNext);
    // Cancel only hides the window, so the typed text, the direction and the page remain for the
    // next ShowPage.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(help, &QPushButton::clicked, this, [] { support::OpenHelpTopic(QStringLiteral("FM_Find")); });
    return page;
}

QWidget* TFindCharacterWindow::BuildGoToPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGoto"));
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("&Character code point:"), page);
    // The subclass accepts hexadecimal and pasted-character input within 0 to kLastCodePoint.
    seCharacterCode = new TCodePointSpinBox(page);
    seCharacterCode->setObjectName(QStringLiteral("seCharacterCode"));
    label->setBuddy(seCharacterCode);
    layout->addWidget(label);
    layout->addWidget(seCharacterCode);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    btnGotoCharacter = Button(page, "btnGotoCharacter", QStringLiteral("&Find Next"));
    auto* cancel = Button(page, "btnGotoCancel", QStringLiteral("Cancel"));
    auto* help = Button(page, "btnGotoHelp", QStringLiteral("&Help"));
    buttons->addStretch(1);
    buttons->addWidget(btnGotoCharacter);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    connect(btnGotoCharacter, &QPushButton::clicked, this, &TFindCharacterWindow::GoTo);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(help, &QPushButton::clicked, this, [] { support::OpenHelpTopic(QStringLiteral("FM_Find")); });
    return page;
}

void TFindCharacterWindow::ShowPage(int page)
{
    // page goes to setCurrentIndex unchecked, and any value other than 0 focuses the code box.
    // show, raise and activateWindow bring a hidden or covered window to the front.
    FPages->setCurrentIndex(page);
    show();
    raise();
    activateWindow();
    if (page == 0)
        edCharacterName->setFocus();
    else
        seCharacterCode->setFocus();
}

void TFindCharacterWindow::FindNext()
{
    // The second argument is true when Up is checked; Down is checked when the page is built.
    const TCharacterSearchResult result = FCharacters.FindNext(edCharacterName->text(), rbUp->isChecked());
    // Only a miss is reported here.
    if (!result.Found)
        FInform(FApplicationTitle + QStringLiteral(" has finished searching."));
    // Focus returns to Find Next, the default button, so the next Enter searches again.
    btnFindCharacter->setFocus();
}

void TFindCharacterWindow::GoTo()
{
    // Commits text still being typed into the spin box's value; without it, value() could return
    // the number from before the edit.
    seCharacterCode->interpretText();
    const std::int32_t code = seCharacterCode->value();
    // The panel must have characters before its mappings are consulted. A code with no cell under
    // the current mappings and columns is reported, and the panel is not moved.
    if (!FCharacters.HasCharacters() || !CellOfCode(FCharacters.Mappings(), FCharacters.Columns(), code)) {
        FInform(QStringLiteral("This character is not available in this font."));
        return;
    }
    FCharacters.GoToCode(code);
}

} // namespace characters
