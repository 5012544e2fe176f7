// The four timers of the main window. Worker threads and system notifications only set
// flags; these timers are the one place where the deferred work starts.

#include "app/MainFrm.h"

#include "app/CommandIcons.h"
#include "app/FontInformationPanel.h"
#include "app/TabBusyIcons.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QTimer>

namespace app {

namespace {

QTimer* CreateTimer(QObject* owner, const char* name, int intervalMs)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    return timer;
}

} // namespace

void TMainFormFM::BuildTimers()
{
    tmrThreadStatus = CreateTimer(this, "tmrThreadStatus", 80);
    tmrUpdateSystemFonts = CreateTimer(this, "tmrUpdateSystemFonts", 40);
    tmrUpdateFontItem = CreateTimer(this, "tmrUpdateFontItem", 50);
    tmrUpdateSelectionRelatedGUIElements = CreateTimer(this, "tmrUpdateSelectionRelatedGUIElements", 50);

    connect(tmrThreadStatus, &QTimer::timeout, this, &TMainFormFM::tmrThreadStatusTimer);
    connect(tmrUpdateSystemFonts, &QTimer::timeout, this, &TMainFormFM::tmrUpdateSystemFontsTimer);
    connect(tmrUpdateFontItem, &QTimer::timeout, this, &TMainFormFM::tmrUpdateFontItemTimer);
    connect(tmrUpdateSelectionRelatedGUIElements, &QTimer::timeout, this,
            &TMainFormFM::tmrUpdateSelectionRelatedGUIElementsTimer);

    // The selected-font refresh waits until a selection change enables it.
    tmrThreadStatus->start();
    tmrUpdateSystemFonts->start();
    tmrUpdateSelectionRelatedGUIElements->start();
}

void TMainFormFM::tmrThreadStatusTimer()
{
    AnimateTabIcons();
    RefreshBrowseScanStatus();
}

void TMainFormFM::AnimateTabIcons()
{
    const bool running[] = {FActiveFontsThread != nullptr, FBrowseFontsThread != nullptr, GroupScanRunning()};
    for (int tab = 0; tab < static_cast<int>(FTabBusyFrames.size()); ++tab) {
        int& frame = FTabBusyFrames[static_cast<std::size_t>(tab)];
        if (!running[tab]) {
            if (frame >= 0)
                tcFonts->setTabIcon(tab, FontTabIcon(tab));
            frame = -1;
            continue;
        }
        frame = (frame + 1) % kTabBusyFrameCount;
        tcFonts->setTabIcon(tab, TabBusyFrame(frame));
    }
}

void TMainFormFM::tmrUpdateSystemFontsTimer()
{
    ReapFinishedThreads();
    std::erase_if(FRetiredBrowseThreads, [](const auto& thread) { return thread->isFinished(); });
    if (QCoreApplication::closingDown() || FFlags.PrintingOrExporting)
        return;
    if (FFlags.SystemFontsChanged && FFlags.ActiveFontsKnown && !FActiveFontsThread && !FTaskWindowOpen) {
        FFlags.SystemFontsChanged = false;
        IncrementalReEnumerationOfActiveFonts();
    }
    // While a task window or the rename dialog is open, the files under its fonts change: a
    // rescan then would free the faces it works on.
    if (FFlags.BrowseFolderChanged && FFlags.BrowseScanningLive && !FBrowseFontsThread && !FFlags.FileRenameRunning
        && !FTaskWindowOpen) {
        FFlags.BrowseFolderChanged = false;
        StartBrowseFontsThread(FLastScannedFolder, false);
    }
    PollGroupChanges();
}

void TMainFormFM::tmrUpdateSelectionRelatedGUIElementsTimer()
{
    tmrUpdateSelectionRelatedGUIElements->stop();
    UpdateFontCommands();
    UpdatePrintCommands();
    UpdateCommandStates();
    // An operation may have changed the selected face's status or files.
    if (FInformationPanel)
        FInformationPanel->RefreshChangedFace();
    tmrUpdateSelectionRelatedGUIElements->start();
}

} // namespace app
