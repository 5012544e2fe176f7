// The font filter as the window reaches it: View › "&Filter...", the filter button of the
// Fonts panel, and the lists rebuilt when the dialog closes with OK.

#include "app/MainFrm.h"

#include "app/FontListIcons.h"
#include "app/GuardedStep.h"
#include "settings/FilterFrm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace app {

namespace {

// A funnel, for desktops whose icon theme has no filter icon.
QIcon FunnelIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath funnel;
    funnel.moveTo(1.5, 2.5);
    funnel.lineTo(14.5, 2.5);
    funnel.lineTo(9.5, 8.5);
    funnel.lineTo(9.5, 14);
    funnel.lineTo(6.5, 12.5);
    funnel.lineTo(6.5, 8.5);
    funnel.closeSubpath();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(0x7f, 0xa7, 0xd8));
    painter.drawPath(funnel);
    return QIcon(pixmap);
}

QIcon FilterIcon()
{
    return QIcon::fromTheme(QStringLiteral("view-filter"), FunnelIcon());
}

} // namespace

// The item is laid out with the window's other commands; this gives it its action and icon.
void TMainFormFM::BuildFilterCommands()
{
    tbmiViewFilter = findChild<QAction*>(QStringLiteral("tbmiViewFilter"));
    if (!tbmiViewFilter) {
        tbmiViewFilter = new QAction(QStringLiteral("&Filter..."), this);
        tbmiViewFilter->setObjectName(QStringLiteral("tbmiViewFilter"));
        if (QMenu* view = tbMenuBar->findChild<QMenu*>(QStringLiteral("miView")))
            view->addAction(tbmiViewFilter);
    }
    tbmiViewFilter->setIcon(FilterIcon());
    connect(tbmiViewFilter, &QAction::triggered, this, &TMainFormFM::OpenFilterDialog);
}

QToolButton* TMainFormFM::CreateFilterButton(QWidget* parent)
{
    btnFontFilterSettings = new QToolButton(parent);
    btnFontFilterSettings->setObjectName(QStringLiteral("btnFontFilterSettings"));
    btnFontFilterSettings->setIcon(FilterIcon());
    btnFontFilterSettings->setToolTip(QStringLiteral("Filter..."));
    btnFontFilterSettings->setAutoRaise(true);
    connect(btnFontFilterSettings, &QToolButton::clicked, this, &TMainFormFM::OpenFilterDialog);
    return btnFontFilterSettings;
}

void TMainFormFM::OpenFilterDialog()
{
    settings::TFilterCriteria criteria = settings::CurrentFilterCriteria();
    const auto typeImage = [](std::uint8_t fontKind) { return TypeIcon(TypeImageIndex(fontKind)); };
    if (!settings::TFilterForm::Execute(criteria, typeImage, this))
        return;
    settings::CurrentFilterCriteria() = criteria;
    GuardedStep("Filter", [this] { RebuildAllLists(); });
}

} // namespace app
