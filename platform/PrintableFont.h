#pragma once

// Faces for printers and PDF files. Qt's PDF writer embeds a font (as a subset) only when
// its font database knows the font's file; a face made from bytes in memory, as display fonts
// are, reaches the paper as outlines of every glyph: larger files, slower printing, and no
// text to copy. The files are registered with the program's own font database (never with
// the system's) for as long as the object lives, and a face found there is used only when it
// is the display font's own face, compared by its naming table.

#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <mutex>

namespace platform {

class TDisplayFont;

class TPrintableFonts {
public:
    TPrintableFonts() = default;
    // Removes the registrations; the fonts it handed out must be gone by then.
    ~TPrintableFonts();
    TPrintableFonts(const TPrintableFonts&) = delete;
    TPrintableFonts& operator=(const TPrintableFonts&) = delete;

    // The display font's face at pixelSize, as a font the PDF writer embeds; an invalid font
    // when there is none (no naming table, a file Qt cannot register, or only other faces of
    // the same names). weight and italic pick the face among the file's faces. Thread-safe.
    QRawFont RawFont(const TDisplayFont& font, int weight, bool italic, double pixelSize);

private:
    struct TRegistration {
        int Id = -1;
        QStringList Families;  // empty: Qt could not read the file
    };
    QStringList FamiliesOf(const QString& file);

    std::mutex FLock;
    QHash<QString, TRegistration> FRegistrations;
};

} // namespace platform
