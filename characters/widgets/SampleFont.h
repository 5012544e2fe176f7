#pragma once

// The font of the Sample panel: the selected face's own file, registered with Qt for this
// program only, so that a face that is neither installed nor loaded is shown too.

#include <QFont>

namespace catalogue {
class TFontItem;
}

namespace characters {

class TSampleFont {
public:
    TSampleFont() = default;
    ~TSampleFont();
    TSampleFont(const TSampleFont&) = delete;
    TSampleFont& operator=(const TSampleFont&) = delete;

    // Registers the face's file (the previous face's registration goes).
    void SetFace(catalogue::TFontItem* face);
    // The face at points; without a face, or when its file cannot be read, the system's
    // general font at points.
    QFont At(int points) const;
    bool HasFaceFont() const { return FFontId >= 0; }

private:
    void Release();

    int FFontId = -1;
    QString FFamily;
    QString FStyle;
    int FWeight = 400;
    bool FItalic = false;
};

} // namespace characters
