#include "FontInformationPanel.h"

#include "FontInformationView.h"

#include "characters/FontCharacterMappings.h"
#include "support/WideMessageFrm.h"

#include <QPromise>
#include <QVBoxLayout>

#include <memory>

namespace app {

TFontInformationPanel::TFontInformationPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlInformation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vstFontInformation = new TFontInformationView(this);
    layout->addWidget(vstFontInformation);
    FReadPool.setMaxThreadCount(1);
    connect(&FReadWatcher, &QFutureWatcherBase::finished, this, &TFontInformationPanel::ReadFinished);
    connect(vstFontInformation, &TFontInformationView::LinkOpenFailed, this, [](const QString& reason) {
        support::WideMessageBox(reason, support::TMessageKind::Error, support::TMessageButtons::OK);
    });
}

TFontInformationPanel::~TFontInformationPanel()
{
    // A read still running touches only its own copies; it is waited for, not stopped.
    FReadWatcher.disconnect(this);
    FReadPool.waitForDone();
}

void TFontInformationPanel::SetFace(const catalogue::TFontItem* face,
                                    const characters::TFontCharacterMappings* mappings)
{
    if (face != FFace || !face) {
        FFace = face;
        ++FGeneration;
        FExtended.Reset();
        FQueuedRead.reset();
        if (face) {
            const catalogue::TExtendedReadRequest request = catalogue::ExtendedReadRequestOf(*face);
            if (catalogue::NeedsExtendedRead(request))
                FQueuedRead = request;
        }
    }
    FExtended.ActualUnicodeRanges = face && mappings ? catalogue::ActualUnicodeRangesText(*mappings) : std::u16string();
    vstFontInformation->SetFace(face, FExtended);
    StartQueuedRead();
}

bool TFontInformationPanel::ExtendedReadPending() const
{
    return FQueuedRead.has_value() || (FReadRunning && FRunningGeneration == FGeneration);
}

void TFontInformationPanel::StartQueuedRead()
{
    if (FReadRunning || !FQueuedRead)
        return;
    const catalogue::TExtendedReadRequest request = *FQueuedRead;
    FQueuedRead.reset();
    FReadRunning = true;
    FRunningGeneration = FGeneration;
    auto promise = std::make_shared<QPromise<fontfile::TExtendedFontInfoRecord>>();
    FReadWatcher.setFuture(promise->future());
    promise->start();
    FReadPool.start([promise, request] {
        promise->addResult(catalogue::ReadExtendedFontInfo(request));
        promise->finish();
    });
}

void TFontInformationPanel::ReadFinished()
{
    FReadRunning = false;
    const QFuture<fontfile::TExtendedFontInfoRecord> future = FReadWatcher.future();
    if (FRunningGeneration == FGeneration && future.resultCount() > 0) {
        // The Unicode blocks come from the character mappings, not from the file.
        fontfile::TExtendedFontInfoRecord read = future.result();
        read.ActualUnicodeRanges = std::move(FExtended.ActualUnicodeRanges);
        FExtended = std::move(read);
        vstFontInformation->SetFace(FFace, FExtended);
        emit ExtendedInfoShown();
    }
    StartQueuedRead();
}

} // namespace app
