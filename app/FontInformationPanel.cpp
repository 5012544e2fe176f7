/*
 * Hosts the information tree and feeds it a face together with the extended record read from the
 * face's file. SetFace reads the record only when the face itself changes. RefreshChangedFace
 * compares status and file paths with those last shown, and reads again only when the font file
 * path changed. The Unicode-range text is kept apart from each read.
 */
#include "FontInformationPanel.h"

#include "FontInformationView.h"

#include "catalogue/ExtendedFontInfo.h"
#include "catalogue/FontItem.h"
#include "characters/FontCharacterMappings.h"
#include "support/WideMessageFrm.h"

#include <QVBoxLayout>

namespace app {

TFontInformationPanel::TFontInformationPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlInformation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vstFontInformation = new TFontInformationView(this);
    layout->addWidget(vstFontInformation);
    connect(vstFontInformation, &TFontInformationView::LinkOpenFailed, this, [](const QString& reason) {
        support::WideMessageBox(reason, support::TMessageKind::Error, support::TMessageButtons::OK);
    });
}

TFontInformationPanel::TFaceState TFontInformationPanel::StateOf(const catalogue::TFontItem& face)
{
    return {face.StatusFlags(), face.FontFile(), face.SecondFile()};
}

void TFontInformationPanel::ReadExtendedInfo()
{
    // A face whose file is gone or damaged keeps the empty record.
    std::u16string ranges = std::move(FExtended.ActualUnicodeRanges);
    FExtended = FFace ? catalogue::ReadExtendedFontInfo(catalogue::ExtendedReadRequestOf(*FFace))
                      : fontfile::TExtendedFontInfoRecord();
    FExtended.ActualUnicodeRanges = std::move(ranges);
}

void TFontInformationPanel::SetFace(const catalogue::TFontItem* face,
                                    const characters::TFontCharacterMappings* mappings)
{
    FExtended.ActualUnicodeRanges = face && mappings ? catalogue::ActualUnicodeRangesText(*mappings) : std::u16string();
    // A null face always passes through here, which resets FExtended to an empty record.
    if (face != FFace || !face) {
        FFace = face;
        ReadExtendedInfo();
    }
    FShownState = face ? StateOf(*face) : TFaceState();
    vstFontInformation->SetFace(face, FExtended);
}

void TFontInformationPanel::RefreshChangedFace()
{
    if (!FFace)
        return;
    const TFaceState state = StateOf(*FFace);
    if (state == FShownState)
        return;
    // A change of status or second file only recomputes the rows.
    if (state.FontFile != FShownState.FontFile)
        ReadExtendedInfo();
    FShownState = state;
    vstFontInformation->SetFace(FFace, FExtended);
}

} // namespace app
