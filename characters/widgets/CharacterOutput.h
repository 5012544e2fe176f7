#pragma once

// Sending a character or a sample out of the program: the confirmation for a face that other
// applications may not have, copying to the clipboard, and adding a character to the
// application behind the program (typed, or pasted with Shift+Insert).

#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace catalogue {
class TFontItem;
}

namespace characters {

inline const char* const kConfirmCopyCaption = "Confirm copy text to clipboard";
inline const char* const kConfirmAddCaption = "Confirm add character to background application";

// True when the text may go: the face is active, or the warning is off, or the user said Yes
// (the box's check box turns the warning off). Without a face nothing may go.
bool ConfirmCharacterLeaves(QWidget* owner, const catalogue::TFontItem* face, const QString& caption);

// Confirms, then puts the lines on the clipboard (see ClipboardData). False when nothing was
// copied.
bool CopyToClipboardConfirmed(QWidget* owner, const catalogue::TFontItem* face, const QStringList& lines,
                              bool plainOnly, int points);

// A character of the grid: plain only when the option "CopyAsText" is on, 12 points.
bool CopyCharacterToClipboard(QWidget* owner, const catalogue::TFontItem* face, std::int32_t code);

struct TBackgroundInsert {
    QWidget* Window = nullptr;               // shown and brought to the front at the end
    const catalogue::TFontItem* Face = nullptr;
    std::int32_t Code = -1;
    bool Formatted = false;                  // pasted RTF and text; else typed text
    std::function<void(bool)> SetBusy;       // the window's "direct insert running" mark
};

// "Add to Background Application" with the general log's steps. Where other applications
// cannot be reached the character is left on the clipboard and a message box says so.
void AddToBackgroundApplication(const TBackgroundInsert& insert);

} // namespace characters
