#pragma once

// pnlInformation: the Information panel's client. Shows the selected face in
// vstFontInformation, with the extended information read again from the face's file when
// the selection moves to another face. The read takes a directory walk and the "kern" table
// (a Type 1 metrics file's header), from a file the character views have just read for the
// same selection: well under a millisecond (bench/infopanel), so it runs in place.

#include "fontfile/ExtendedFontInfo.h"

#include <QString>
#include <QWidget>

#include <cstdint>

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

    // The selected face (none: nothing shown) and its character mappings (for the Unicode
    // blocks; may be none). The file is read again only when the face is another one.
    void SetFace(const catalogue::TFontItem* face, const characters::TFontCharacterMappings* mappings);

    // The shown face changed in place (its status after an operation, its files after a move
    // or rename): its rows are worked out again, its file read again when that changed.
    // Cheap when nothing changed, so that the window's 50 ms refresh may call it.
    void RefreshChangedFace();

    TFontInformationView* View() const { return vstFontInformation; }
    const fontfile::TExtendedFontInfoRecord& Extended() const { return FExtended; }

private:
    // What of a face can change while it stays selected.
    struct TFaceState {
        std::uint8_t StatusFlags = 0;
        QString FontFile;
        QString SecondFile;

        bool operator==(const TFaceState&) const = default;
    };
    static TFaceState StateOf(const catalogue::TFontItem& face);
    void ReadExtendedInfo();

    TFontInformationView* vstFontInformation = nullptr;
    const catalogue::TFontItem* FFace = nullptr;
    TFaceState FShownState;
    fontfile::TExtendedFontInfoRecord FExtended;
};

} // namespace app
