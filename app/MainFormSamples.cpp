/*
 * Builds the main window's Sample panel and routes characters from the Characters panel into it or
 * to another program. The panel is placed in its dock over the shared text samples. The Edit menu
 * gets the add-to-sample item and a submenu for sending the character formatted or plain. The
 * Characters panel's signals for activation, adding and settings are connected to these handlers.
 * Requests for the options dialog and the busy mark go out through std::function members, which
 * are checked or copied only when used, so they can be assigned after construction.
 */
#include "MainFormSamples.h"

#include "app/GuardedStep.h"

#include "characters/TextSamples.h"
#include "characters/widgets/CharacterOutput.h"
#include "characters/widgets/CharactersPanel.h"
#include "characters/widgets/SamplePanel.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace app {

namespace {

// The stored values of the double-click setting; CharacterActivated treats 0 and any unknown value
// as adding to the sample.
enum TDoubleClickAction : int { AddToSample = 0, AddFormatted = 1, AddPlain = 2 };

} // namespace

TMainFormSamples::TMainFormSamples(QMainWindow& window, QDockWidget& dpSample, QMenuBar& menuBar,
                                   characters::TCharactersPanel& characters, characters::TTextSamples& samples)
    : QObject(&window)
    , FWindow(window)
    , FCharacters(characters)
    , FSamples(samples)
{
    // The panel works on the samples held by reference, so they must outlive it.
    FPanel = new characters::TSamplePanel(FSamples, dpSample.widget());
    FPanel->setObjectName(QStringLiteral("pnlSample"));
    auto* layout = new QVBoxLayout(dpSample.widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);
    // The member is checked each time the request fires, so it does nothing while still unset.
    FPanel->OnEditTextSamples = [this] {
        if (OnEditTextSamples)
            OnEditTextSamples();
    };
    AddEditItems(menuBar);
    connect(&FCharacters, &characters::TCharactersPanel::CharacterActivated, this,
            &TMainFormSamples::CharacterActivated);
    connect(&FCharacters, &characters::TCharactersPanel::AddToSampleRequested, this,
            &TMainFormSamples::AddCharacterToSample);
    connect(&FCharacters, &characters::TCharactersPanel::AddToBackgroundRequested, this,
            &TMainFormSamples::AddCharacterToBackground);
    connect(&FCharacters, &characters::TCharactersPanel::EditCharacterSettingsRequested, this, [this] {
        if (OnEditCharacterSettings)
            OnEditCharacterSettings();
    });
}

void TMainFormSamples::AddEditItems(QMenuBar& menuBar)
{
    QMenu* edit = menuBar.findChild<QMenu*>(QStringLiteral("miEdit"));
    if (!edit)
        edit = menuBar.addMenu(QStringLiteral("&Edit"));
    // A separator keeps these items apart from the ones already in the Edit menu.
    edit->addSeparator();
    QAction* toSample = edit->addAction(QStringLiteral("&Add Character to Sample"));
    toSample->setObjectName(QStringLiteral("miEditAddCharacterToSample"));
    connect(toSample, &QAction::triggered, this, &TMainFormSamples::AddCharacterToSample);
    QMenu* background = edit->addMenu(QStringLiteral("Add to &Background Application"));
    background->setObjectName(QStringLiteral("miEditAddToBackground"));
    QAction* formatted = background->addAction(QStringLiteral("Formatted Text (RTF)"));
    formatted->setObjectName(QStringLiteral("miEditAddFormatted"));
    QAction* plain = background->addAction(QStringLiteral("Unformatted Text (Plain)"));
    plain->setObjectName(QStringLiteral("miEditAddPlain"));
    connect(formatted, &QAction::triggered, this, [this] { AddCharacterToBackground(true); });
    connect(plain, &QAction::triggered, this, [this] { AddCharacterToBackground(false); });
    // The enabled state is worked out each time the menu opens: it needs a face and a code above
    // 0, so a code of 0 or below disables both entries.
    connect(edit, &QMenu::aboutToShow, this, [this, toSample, background] {
        const bool any = FCharacters.Face() && FCharacters.CurrentCell().Code > 0;
        toSample->setEnabled(any);
        background->setEnabled(any);
    });
}

void TMainFormSamples::SelectedFontChanged(catalogue::TFontItem* face)
{
    GuardedStep("Sample font", [this, face] { FPanel->SetFace(face); });
}

void TMainFormSamples::RestoreState()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    FSamples.Load(settings);
    // An empty stored list is replaced by the defaults, so the panel always has samples to offer.
    if (FSamples.Count() == 0)
        FSamples.SetDefaults();
    FPanel->SetFontSize(settings.GetSampleFontSize());
    const int alignment = settings.GetSampleFontAlignment();
    // Only 0 to 2 are cast to an alignment; any other stored value, such as -1 or 5, falls back to
    // Left.
    FPanel->SetAlignment(alignment >= 0 && alignment <= 2 ? static_cast<characters::TSampleAlignment>(alignment)
                                                          : characters::TSampleAlignment::Left);
    // Refilled last, once the samples, the size and the alignment are all in place.
    FPanel->RefillSamples();
}

void TMainFormSamples::SaveState()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    FSamples.Save(settings);
    settings.SetSampleFontSize(FPanel->FontSize());
    // Stored as an int and read back through the range check in RestoreState.
    settings.SetSampleFontAlignment(static_cast<int>(FPanel->Alignment()));
}

void TMainFormSamples::AddCharacterToSample()
{
    // Uses the grid's current code as it is.
    FPanel->InsertCharacter(FCharacters.CurrentCell().Code);
}

void TMainFormSamples::AddCharacterToBackground(bool formatted)
{
    characters::TBackgroundInsert insert;
    insert.Window = &FWindow;
    insert.Face = FCharacters.Face();
    insert.Code = FCharacters.CurrentCell().Code;
    insert.Formatted = formatted;
    // The function is copied when the send starts, so it reflects whatever the window assigned by
    // then.
    insert.SetBusy = SetDirectInsertRunning;
    characters::AddToBackgroundApplication(insert);
}

void TMainFormSamples::CharacterActivated()
{
    // With no face in the grid, a double click does nothing.
    if (!FCharacters.Face())
        return;
    // The setting is read on every activation, so a change in the options takes effect at once.
    switch (settings::TFontViewerRegistrySettings::Instance().GetCharacterActionForDoubleClick()) {
    case AddFormatted: AddCharacterToBackground(true); break;
    case AddPlain: AddCharacterToBackground(false); break;
    default: AddCharacterToSample(); break;
    }
}

} // namespace app
