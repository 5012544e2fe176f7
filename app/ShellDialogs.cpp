/*
 * Wires the Help menu's About item and installs the help key. It reuses an existing miHelpAbout
 * action, or appends one to the miHelp menu, and connects it to show the about box over owner
 * inside GuardedStep.
 */
#include "app/ShellDialogs.h"

#include "app/AboutFrm.h"
#include "app/GuardedStep.h"
#include "support/HelpKey.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace app {

void AttachShellDialogs(QMenuBar& menuBar, QWidget& owner)
{
    support::InstallHelpKey();
    // The item may already stand in the Help menu with the window's other commands.
    auto* about = owner.findChild<QAction*>(QStringLiteral("miHelpAbout"));
    if (!about) {
        auto* help = menuBar.findChild<QMenu*>(QStringLiteral("miHelp"));
        // Without a Help menu nothing is connected, although the help key is already installed by
        // then.
        if (!help)
            return;
        // A separator is added only when the menu already has items, so an empty menu does not
        // start with one.
        if (!help->actions().isEmpty())
            help->addSeparator();
        about = help->addAction(QStringLiteral("&About..."));
        about->setObjectName(QStringLiteral("miHelpAbout"));
    }
    QObject::connect(about, &QAction::triggered, &owner, [&owner] {
        GuardedStep("About", [&owner] { ShowAboutForm(&owner); });
    });
}

} // namespace app
