// The options dialog as the rest of the window reaches it: "&Options...", "&Edit Preview
// Text...", and what the window does after OK.

#include "app/MainFrm.h"

#include "app/BrowsePanelFolderPicker.h"
#include "app/GuardedStep.h"
#include "app/MainFormCharacters.h"
#include "app/MainFormSamples.h"

#include "characters/PreviewTexts.h"
#include "characters/TextSamples.h"
#include "characters/widgets/CharactersPanel.h"
#include "characters/widgets/SamplePanel.h"
#include "characters/widgets/ZoomPanel.h"
#include "app/FontListView.h"
#include "settings/OptionsFrm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace app {

// The items themselves are laid out with the window's other commands.
void TMainFormFM::BuildOptionsCommands()
{
    if (auto* options = findChild<QAction*>(QStringLiteral("TBItem12")))
        connect(options, &QAction::triggered, this, [this] { OpenOptionsDialog(TOptionsPage::General); });
    if (auto* previewText = findChild<QAction*>(QStringLiteral("pmFontsEditPreviewText")))
        connect(previewText, &QAction::triggered, this, [this] { OpenOptionsDialog(TOptionsPage::PreviewText); });
}

void TMainFormFM::OpenOptionsDialog(TOptionsPage page)
{
    GuardedStep("Options", [this, page] {
        const QString groupsFolderBefore = GroupsFolder();
        settings::TOptionsForm form(*FPreviewTexts, *FTextSamples, static_cast<settings::TOptionsTab>(page), this);
        form.BrowseForFolder = [&form](const QString& title, QString& folder) {
            return app::BrowseForFolder(&form, title, QString(), folder);
        };
        const int result = ExecOptionsForm ? ExecOptionsForm(form) : form.exec();
        if (result == QDialog::Accepted)
            ApplyOptions(form, groupsFolderBefore);
    });
}

void TMainFormFM::ApplyOptions(const settings::TOptionsForm& form, const QString& groupsFolderBefore)
{
    ApplyEditedTexts(form.TextSamples(), form.PreviewTexts());
    // The tree is rebuilt only for a new folder: a rebuild loses the expanded branches.
    if (GroupsFolder() != groupsFolderBefore)
        RefreshGroups();
    if (FCharacterViews)
        FCharacterViews->ApplyLabelOptions();
    ApplyToolbarIconSize();
}

void TMainFormFM::ApplyEditedTexts(const characters::TTextSamples& samples, const characters::TPreviewTexts& previews)
{
    *FTextSamples = samples;
    *FPreviewTexts = previews;
    RefillPreviewTextsBox();
    if (FSampleViews)
        FSampleViews->Panel()->RefillSamples();
    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts})
        list->viewport()->update();
    if (FCharacterViews) {
        FCharacterViews->Panel()->update();
        FCharacterViews->Zoom()->update();
    }
}

} // namespace app
