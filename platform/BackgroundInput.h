#pragma once

// Input for the application behind this program: finding the window that was active before
// it, bringing that window to the front, and typing text or pressing the paste keys there.
// On X11 through libxdo and XTEST (and the window manager's EWMH hints); elsewhere (Wayland, no
// display, a build without libxdo) it is not available and says why.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct TBackgroundWindow {
    std::uint64_t Handle = 0;
    QString Title;
};

class TBackgroundInput {
public:
    // An instance when other applications can be reached; otherwise none, and reason says
    // why (for the user).
    static std::unique_ptr<TBackgroundInput> Open(QString& reason);
    virtual ~TBackgroundInput() = default;
    TBackgroundInput(const TBackgroundInput&) = delete;
    TBackgroundInput& operator=(const TBackgroundInput&) = delete;

    // The topmost window of another program in the window manager's stacking order (the one
    // below this program's windows while it is in front) that is shown or minimised (desktop
    // and panel windows are passed over), with the chain of its
    // parents up to the top level, the window itself first. Empty when there is none.
    virtual std::vector<TBackgroundWindow> FindTarget() = 0;
    // Asks the window manager to activate the window.
    virtual void Activate(std::uint64_t window) = 0;
    // Whether the active window is the window or one of its children, that is, whether
    // keystrokes now reach it.
    virtual bool HasFocusIn(std::uint64_t window) = 0;
    // What became of keys sent to a window.
    enum class TSendResult {
        Sent,
        // The focus had left the window before everything was sent; what was sent before
        // arrived, the rest was not sent.
        FocusLost,
        // The server refused, or the keyboard map had no key for it.
        Refused,
    };

    // Types text into window as Unicode characters whatever the keyboard layout and its
    // modifiers: each character is lent a spare key for the moment. Every key goes out only
    // while the input focus is within window, checked with the server held, so that no key
    // reaches another window when the focus moves meanwhile; sent counts the characters
    // that went out.
    virtual TSendResult TypeText(std::uint64_t window, const QString& text, int& sent) = 0;
    // Presses and releases a key combination of X key names ("Return", "shift+Insert") in
    // window, under the same focus guard as TypeText.
    virtual TSendResult PressKeys(std::uint64_t window, const char* keys) = 0;

protected:
    TBackgroundInput() = default;
};

} // namespace platform
