#include "FontInformationPanel.h"

#include "FontInformationView.h"

#include "catalogue/ExtendedFontInfo.h"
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

void TFontInformationPanel::SetFace(const catalogue::TFontItem* face,
                                    const characters::TFontCharacterMappings* mappings)
{
    if (face != FFace || !face) {
        FFace = face;
        // A face whose file is gone or damaged keeps the empty record.
        FExtended = face ? catalogue::ReadExtendedFontInfo(catalogue::ExtendedReadRequestOf(*face))
                         : fontfile::TExtendedFontInfoRecord();
    }
    FExtended.ActualUnicodeRanges = face && mappings ? catalogue::ActualUnicodeRangesText(*mappings) : std::u16string();
    vstFontInformation->SetFace(face, FExtended);
}

} // namespace app
