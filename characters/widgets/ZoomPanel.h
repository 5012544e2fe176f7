#pragma once

// The Zoom panel: the current character of the Characters panel drawn large, with its code
// point, ANSI character and name as the options ask, and the zoom size combo.

#include "CharacterGridState.h"

#include <QWidget>

class QComboBox;

namespace characters {

class TCharactersPanel;

class TZoomPanel final : public QWidget {
    Q_OBJECT

public:
    TZoomPanel(TCharactersPanel& characters, QWidget* parent = nullptr);

    int ZoomSizeIndex() const;
    void SetZoomSizeIndex(int index);
    void SetLabelOptions(const TCharacterLabelOptions& options);

    // The point size the pane draws at for its current size and zoom factor.
    int CharacterPoints() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();

    TCharactersPanel& FCharacters;
    TCharacterLabelOptions FLabels;
    QWidget* pbPreview = nullptr;
    QComboBox* cbFontSize = nullptr;
};

} // namespace characters
