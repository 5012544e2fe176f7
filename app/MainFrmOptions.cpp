// The options dialog as the rest of the window reaches it.

#include "app/MainFrm.h"

#include "app/MainFormCharacters.h"
#include "app/MainFormSamples.h"

#include "characters/PreviewTexts.h"
#include "characters/TextSamples.h"
#include "characters/widgets/CharactersPanel.h"
#include "characters/widgets/SamplePanel.h"
#include "characters/widgets/ZoomPanel.h"
#include "app/FontListView.h"

namespace app {

void TMainFormFM::OpenOptionsDialog(TOptionsPage page)
{
    // The options dialog is not built yet: it will open here on page, with copies of the
    // text samples and preview texts, and give them back through ApplyEditedTexts on OK.
    (void)page;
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
