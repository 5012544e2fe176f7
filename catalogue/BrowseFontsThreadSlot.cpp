/*
 * Holds at most one scan thread for the file list and passes its events on only while it is still
 * the one in FThread. Start builds a thread, wires filtering lambdas into it and resumes it.
 * StopThread and OnFinished clear FThread, so anything the old thread still sends is dropped. Poll
 * turns a recorded folder change into an incremental rescan once no scan runs.
 */
#include "BrowseFontsThreadSlot.h"

namespace catalogue {

TBrowseScanSlot::TBrowseScanSlot(TFontFileList& fileList)
    : FFileList(fileList)
{
}

TBrowseScanSlot::~TBrowseScanSlot()
{
    StopThread();
}

void TBrowseScanSlot::StartFresh(const QString& folder, bool includeSubFolders)
{
    StopThread();
    FFolder = folder;
    FIncludeSubFolders = includeSubFolders;
    FChangePending = false;
    Start(true);
}

bool TBrowseScanSlot::Poll()
{
    if (!FChangePending || Running())
        return false;
    FChangePending = false;
    Start(false);
    return true;
}

void TBrowseScanSlot::Stop()
{
    FChangePending = false;
    StopThread();
}

void TBrowseScanSlot::StopThread()
{
    TBrowseFontsThread* thread = FThread.data();
    if (!thread)
        return;
    // FThread is cleared before Stop, so batches synchronised while Stop waits fail IsCurrent and
    // are dropped. Stop turns off free-on-terminate, so this delete is the only one.
    FThread.clear();
    thread->Stop();
    delete thread;
}

TBaseFontsThreadEx::TBatchEvent TBrowseScanSlot::Forward(TBaseFontsThreadEx::TBatchEvent TBrowseScanSlot::*event)
{
    return [this, event](TFontItems& items, bool& listOwnsItems, TBaseFontsThreadEx& thread) {
        // The slot's member is read at call time, so a handler attached after Start still gets the
        // batch.
        const TBaseFontsThreadEx::TBatchEvent& handler = this->*event;
        if (IsCurrent(thread) && handler)
            handler(items, listOwnsItems, thread);
    };
}

void TBrowseScanSlot::Start(bool forget)
{
    auto* thread = new TBrowseFontsThread(FFileList, FIncludeSubFolders, FFolder);
    // A fresh scan empties the list before the thread runs, so every file is reported as added.
    if (forget)
        thread->Forget();
    thread->SetKeepDeadLinks(FKeepDeadLinks);
    thread->OnAdded = Forward(&TBrowseScanSlot::OnAdded);
    thread->OnRemoved = Forward(&TBrowseScanSlot::OnRemoved);
    thread->OnChanged = Forward(&TBrowseScanSlot::OnChanged);
    thread->OnError = [this](const QString& text, TBaseFontsThreadEx& sender) {
        if (IsCurrent(sender) && OnError)
            OnError(text, sender);
    };
    thread->OnFinished = [this](TBaseFontsThreadEx& sender, bool completed) {
        if (!IsCurrent(sender))
            return;
        // Cleared before OnFinished, so inside the handler Running() is false and Poll can start a
        // pending rescan.
        FThread.clear();  // the thread frees itself
        if (OnFinished)
            OnFinished(completed);
    };
    FThread = thread;
    thread->Resume();
}

} // namespace catalogue
