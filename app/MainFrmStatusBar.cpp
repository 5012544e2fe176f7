// The status bar: the selection count, the selected font's character count, the code point
// (hex and decimal) and name of the selected character, and while the Browse tab scans, how
// many folders it read and how many fonts it found.

#include "app/MainFrm.h"

#include "catalogue/BaseFontsThreadExUnit.h"

#include <QLabel>
#include <QStatusBar>

namespace app {

namespace {

QLabel* AddField(QStatusBar* bar, const char* name, int width, int stretch)
{
    auto* field = new QLabel(bar);
    field->setObjectName(QLatin1String(name));
    if (width > 0)
        field->setFixedWidth(width);
    bar->addWidget(field, stretch);
    return field;
}

} // namespace

void TMainFormFM::BuildStatusBar()
{
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    setStatusBar(sb);

    sbpActiveFonts = AddField(sb, "sbpActiveFonts", 130, 0);
    sbpActiveFonts->setText(QStringLiteral("No font selected."));
    sbpFont = AddField(sb, "sbpFont", 140, 0);
    sbpHex = AddField(sb, "sbpHex", 70, 0);
    sbpDec = AddField(sb, "sbpDec", 70, 0);
    sbpCharacter = AddField(sb, "sbpCharacter", 0, 1);
    sbpBrowseScan = new QLabel(sb);
    sbpBrowseScan->setObjectName(QStringLiteral("sbpBrowseScan"));
    sb->addPermanentWidget(sbpBrowseScan);
    sbpBrowseScan->hide();
}

void TMainFormFM::RefreshBrowseScanStatus()
{
    const auto progress = FBrowseFontsThread ? FBrowseFontsThread->Progress() : std::nullopt;
    if (!progress) {
        sbpBrowseScan->hide();
        sbpBrowseScan->clear();
        return;
    }
    const int folders = progress->Folders;
    const int fonts = progress->Faces;
    sbpBrowseScan->setText(QStringLiteral("Browsing: %1 %2, %3 %4 found")
                               .arg(folders)
                               .arg(folders == 1 ? QStringLiteral("folder") : QStringLiteral("folders"))
                               .arg(fonts)
                               .arg(fonts == 1 ? QStringLiteral("font") : QStringLiteral("fonts")));
    sbpBrowseScan->show();
}

} // namespace app
