#include "BackgroundInput.h"

#include "X11LentKeys.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
extern "C" {
#include <xdo.h>
}

#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Microseconds between typed characters: clients see a spare key's new mapping before its press.
constexpr useconds_t kKeyDelay = 60000;

// Latin-1 characters are their own key symbols; every other character has one in the
// Unicode range of key symbols.
KeySym KeySymOf(char32_t code)
{
    if ((code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF))
        return code;
    return 0x01000000 | code;
}

class TXdo final : public TBackgroundInput {
public:
    explicit TXdo(xdo_t* xdo) : FXdo(xdo) { FXdo->quiet = 1; }
    ~TXdo() override { xdo_free(FXdo); }

    std::vector<TBackgroundWindow> FindTarget() override
    {
        std::vector<TBackgroundWindow> chain;
        const std::vector<Window> stacking = WindowList("_NET_CLIENT_LIST_STACKING");
        // From the top down, the first window of another program: below ours while this
        // program is in front, and still the one last used while ours is being raised again.
        for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
            if (!IsOurs(*it) && Reachable(*it)) {
                chain.push_back({*it, Title(*it)});
                break;
            }
        }
        if (chain.empty())
            return chain;
        // Client windows are children of the root (or of a frame the manager owns): their
        // parents are listed up to, not including, the root.
        Window window = chain.front().Handle;
        for (int depth = 0; depth < 16; ++depth) {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(Display(), window, &root, &parent, &children, &count))
                break;
            if (children)
                XFree(children);
            if (parent == 0 || parent == root)
                break;
            chain.push_back({parent, Title(parent)});
            window = parent;
        }
        return chain;
    }

    void Activate(std::uint64_t window) override
    {
        xdo_activate_window(FXdo, static_cast<Window>(window));
        XFlush(Display());
    }

    bool HasFocusIn(std::uint64_t window) override
    {
        // The window manager's active window changes first; keystrokes follow the server's
        // input focus, which must have reached the window (or a child of it) too.
        Window active = 0;
        if (xdo_get_active_window(FXdo, &active) != XDO_SUCCESS || active != window)
            return false;
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(Display(), &focus, &revert);
        return IsWithin(focus, static_cast<Window>(window));
    }

    TSendResult TypeText(std::uint64_t window, const QString& text, int& sent) override
    {
        sent = 0;
        for (const char32_t code : text.toUcs4()) {
            bool newlyMapped = false;
            const KeyCode key = LendKeyFor(Display(), KeySymOf(code), newlyMapped);
            if (key == 0)
                return TSendResult::Refused;
            // Clients see a key's new mapping before its press.
            if (newlyMapped)
                usleep(kKeyDelay);
            const TSendResult result = PressWhileFocused(static_cast<Window>(window), {key});
            KeyPressedNow(key);
            if (result != TSendResult::Sent)
                return result;
            ++sent;
            usleep(kKeyDelay);
        }
        return TSendResult::Sent;
    }

    TSendResult PressKeys(std::uint64_t window, const char* keys) override
    {
        std::vector<KeyCode> codes;
        for (const QString& name : QString::fromLatin1(keys).split(QLatin1Char('+'))) {
            const QString symbolName = name.compare(QLatin1String("shift"), Qt::CaseInsensitive) == 0
                                           ? QStringLiteral("Shift_L")
                                           : name;
            const KeySym symbol = XStringToKeysym(symbolName.toLatin1().constData());
            const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(Display(), symbol);
            if (code == 0)
                return TSendResult::Refused;
            codes.push_back(code);
        }
        return PressWhileFocused(static_cast<Window>(window), codes);
    }

private:
    ::Display* Display() const { return FXdo->xdpy; }

    // Holds the server (no other client, the window manager included, can move the focus
    // meanwhile), checks that the focus is within window, and presses the keys in order and
    // releases them in reverse. The server processes the keys before it takes requests of
    // other clients again.
    TSendResult PressWhileFocused(Window window, const std::vector<KeyCode>& keys)
    {
        XGrabServer(Display());
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(Display(), &focus, &revert);
        TSendResult result = TSendResult::FocusLost;
        if (IsWithin(focus, window)) {
            bool accepted = true;
            for (const KeyCode key : keys)
                accepted = XTestFakeKeyEvent(Display(), key, True, CurrentTime) != 0 && accepted;
            for (auto key = keys.rbegin(); key != keys.rend(); ++key)
                accepted = XTestFakeKeyEvent(Display(), *key, False, CurrentTime) != 0 && accepted;
            result = accepted ? TSendResult::Sent : TSendResult::Refused;
        }
        XSync(Display(), False);
        XUngrabServer(Display());
        XSync(Display(), False);
        return result;
    }

    // Whether window is ancestor itself or lies below it.
    bool IsWithin(Window window, Window ancestor) const
    {
        for (int depth = 0; window != 0 && window != PointerRoot && depth < 32; ++depth) {
            if (window == ancestor)
                return true;
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(Display(), window, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            if (parent == root)
                return false;
            window = parent;
        }
        return false;
    }

    Atom AtomOf(const char* name) const { return XInternAtom(Display(), name, False); }

    // A property of 32-bit items (windows, atoms, cardinals) of the window.
    std::vector<unsigned long> Items(Window window, const char* property, Atom type) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> items;
        if (XGetWindowProperty(Display(), window, AtomOf(property), 0, 4096, False, type, &actualType, &format,
                               &count, &remaining, &data) == Success
            && data && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        if (data)
            XFree(data);
        return items;
    }

    std::vector<Window> WindowList(const char* property) const
    {
        const auto items = Items(DefaultRootWindow(Display()), property, XA_WINDOW);
        return {items.begin(), items.end()};
    }

    bool IsOurs(Window window) const
    {
        const auto pid = Items(window, "_NET_WM_PID", XA_CARDINAL);
        return !pid.empty() && pid.front() == static_cast<unsigned long>(::getpid());
    }

    // Shown or minimised, and no desktop or panel.
    bool Reachable(Window window) const
    {
        for (const unsigned long type : Items(window, "_NET_WM_WINDOW_TYPE", XA_ATOM))
            if (type == AtomOf("_NET_WM_WINDOW_TYPE_DESKTOP") || type == AtomOf("_NET_WM_WINDOW_TYPE_DOCK"))
                return false;
        for (const unsigned long state : Items(window, "_NET_WM_STATE", XA_ATOM))
            if (state == AtomOf("_NET_WM_STATE_HIDDEN"))
                return true;
        XWindowAttributes attributes{};
        return XGetWindowAttributes(Display(), window, &attributes) && attributes.map_state == IsViewable;
    }

    QString Title(Window window) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        QString title;
        if (XGetWindowProperty(Display(), window, AtomOf("_NET_WM_NAME"), 0, 256, False, AtomOf("UTF8_STRING"),
                               &actualType, &format, &count, &remaining, &data) == Success
            && data && format == 8)
            title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        if (data)
            XFree(data);
        if (title.isEmpty()) {
            char* name = nullptr;
            if (XFetchName(Display(), window, &name) && name) {
                title = QString::fromLocal8Bit(name);
                XFree(name);
            }
        }
        return title.left(256);
    }

    xdo_t* FXdo;
};

} // namespace

std::unique_ptr<TBackgroundInput> TBackgroundInput::Open(QString& reason)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        reason = QStringLiteral("Other applications cannot be reached on this desktop: typing into them needs X11 "
                                "(this session is %1).")
                     .arg(QGuiApplication::platformName() == QLatin1String("wayland") ? QStringLiteral("Wayland")
                                                                                       : QGuiApplication::platformName());
        return nullptr;
    }
    xdo_t* xdo = xdo_new(nullptr);
    if (!xdo) {
        reason = QStringLiteral("Other applications cannot be reached: the X display could not be opened.");
        return nullptr;
    }
    return std::make_unique<TXdo>(xdo);
}

} // namespace platform
