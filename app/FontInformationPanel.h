#pragma once

// pnlInformation: the Information panel's client. Shows the selected face in
// vstFontInformation at once with what the catalogue knows, and reads the face's file again
// (table list, kerning pairs, Type 1 copyright) on a thread of its own, so that a selection
// never waits for the disk. Only the newest selection's read is started; an older result
// that arrives late is dropped.

#include "catalogue/ExtendedFontInfo.h"
#include "fontfile/ExtendedFontInfo.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QWidget>

#include <optional>

namespace catalogue {
class TFontItem;
}
namespace characters {
class TFontCharacterMappings;
}

namespace app {

class TFontInformationView;

class TFontInformationPanel final : public QWidget {
    Q_OBJECT
public:
    explicit TFontInformationPanel(QWidget* parent = nullptr);
    ~TFontInformationPanel() override;

    // The selected face (none: nothing shown) and its character mappings (for the Unicode
    // blocks; may be none). The file is read again only when the face is another one.
    void SetFace(const catalogue::TFontItem* face, const characters::TFontCharacterMappings* mappings);

    TFontInformationView* View() const { return vstFontInformation; }
    const fontfile::TExtendedFontInfoRecord& Extended() const { return FExtended; }
    // The shown face's file is still being read.
    bool ExtendedReadPending() const;

signals:
    // The shown face's extended information has been read and shown.
    void ExtendedInfoShown();

private:
    void StartQueuedRead();
    void ReadFinished();

    TFontInformationView* vstFontInformation = nullptr;
    const catalogue::TFontItem* FFace = nullptr;
    fontfile::TExtendedFontInfoRecord FExtended;
    // Each face shown gets a new number; a read's result belongs to the number it started for.
    quint64 FGeneration = 0;
    quint64 FRunningGeneration = 0;
    bool FReadRunning = false;
    std::optional<catalogue::TExtendedReadRequest> FQueuedRead;
    QThreadPool FReadPool;
    QFutureWatcher<fontfile::TExtendedFontInfoRecord> FReadWatcher;
};

} // namespace app
