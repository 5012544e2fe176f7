/*
 * Wraps another catalogue so that each call runs on the thread of a context object. From that
 * thread, or once the context has been destroyed, the call runs directly; from any other thread
 * the caller blocks until the context's thread has run it. Each method passes its arguments and
 * its result through a lambda that captures by reference, which works only because the caller
 * waits.
 */
#include "operations/FontProFrmCatalogue.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace operations {

TMainThreadFontCatalogue::TMainThreadFontCatalogue(QObject* context,
                                                   std::unique_ptr<operations::TFontOperationCatalogue> inner)
    : FContext(context)
    , FInner(std::move(inner))
{
}

void TMainThreadFontCatalogue::OnMainThread(const std::function<void()>& call)
{
    QObject* context = FContext.data();
    // The QPointer turns null when the context is destroyed, and the call then runs on the
    // caller's thread.
    if (!context || QThread::currentThread() == context->thread()) {
        call();
        return;
    }
    // A blocking queued call from the context's own thread would deadlock, which is why that
    // thread is handled above; the wait also keeps item and copy alive while the lambda runs.
    QMetaObject::invokeMethod(context, call, Qt::BlockingQueuedConnection);
}

std::unique_ptr<catalogue::TFontItem> TMainThreadFontCatalogue::MatchingFont(const catalogue::TFontItem& item)
{
    std::unique_ptr<catalogue::TFontItem> copy;
    OnMainThread([&] { copy = FInner->MatchingFont(item); });
    return copy;
}

void TMainThreadFontCatalogue::AddAsInstalled(const catalogue::TFontItem& item)
{
    OnMainThread([&] { FInner->AddAsInstalled(item); });
}

void TMainThreadFontCatalogue::AddAsLoaded(const catalogue::TFontItem& item)
{
    OnMainThread([&] { FInner->AddAsLoaded(item); });
}

void TMainThreadFontCatalogue::Remove(const catalogue::TFontItem& item)
{
    OnMainThread([&] { FInner->Remove(item); });
}

void TMainThreadFontCatalogue::FileMoved(const catalogue::TFontItem& oldItem, const catalogue::TFontItem& newItem)
{
    OnMainThread([&] { FInner->FileMoved(oldItem, newItem); });
}

} // namespace operations
