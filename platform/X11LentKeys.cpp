#include "X11LentKeys.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long a key keeps its symbol after its last press: far more than any client takes to
// read a notification, even on a loaded machine.
constexpr std::chrono::milliseconds kKeepFor{4000};

struct TLentKey {
    KeyCode Code = 0;
    KeySym Symbol = NoSymbol;
    Clock::time_point LastUse;
};

std::vector<TLentKey>& LentKeys()
{
    static std::vector<TLentKey> keys;
    return keys;
}

void Unmap(::Display* display, KeyCode code)
{
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(display, code, 1, &none, 1);
}

// Gives back the keys idle for kKeepFor (all of them when all is true), on a connection of
// its own: the one the keys were lent through is closed by then.
void GiveBack(bool all)
{
    auto& keys = LentKeys();
    if (keys.empty())
        return;
    ::Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Clock::time_point now = Clock::now();
    const auto idle = [&](const TLentKey& key) { return all || now - key.LastUse >= kKeepFor; };
    for (const TLentKey& key : keys)
        if (idle(key))
            Unmap(display, key.Code);
    keys.erase(std::remove_if(keys.begin(), keys.end(), idle), keys.end());
    XSync(display, False);
    XCloseDisplay(display);
}

void ScheduleGiveBack()
{
    static bool quitHooked = false;
    if (!quitHooked && QCoreApplication::instance()) {
        quitHooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { GiveBack(true); });
    }
    static QPointer<QTimer> timer;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            GiveBack(false);
            if (!LentKeys().empty())
                timer->start(static_cast<int>(kKeepFor.count()));
        });
    }
    if (timer && !timer->isActive())
        timer->start(static_cast<int>(kKeepFor.count()));
}

// A key code with no symbol on any level that is not lent already; 0 when there is none. From
// the top down: the codes past the keyboard's own keys come first.
KeyCode FreeKeyCode(::Display* display)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (!map)
        return 0;
    const auto& keys = LentKeys();
    KeyCode free = 0;
    for (int code = last; code >= first && free == 0; --code) {
        const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - first) * perCode;
        const bool lent = std::any_of(keys.begin(), keys.end(), [&](const TLentKey& key) { return key.Code == code; });
        if (!lent && std::all_of(symbols, symbols + perCode, [](KeySym symbol) { return symbol == NoSymbol; }))
            free = static_cast<KeyCode>(code);
    }
    XFree(map);
    return free;
}

} // namespace

unsigned char LendKeyFor(_XDisplay* display, unsigned long symbol, bool& newlyMapped)
{
    auto& keys = LentKeys();
    newlyMapped = false;
    ScheduleGiveBack();
    const auto same = std::find_if(keys.begin(), keys.end(), [&](const TLentKey& key) { return key.Symbol == symbol; });
    if (same != keys.end())
        return same->Code;
    KeyCode code = FreeKeyCode(display);
    if (code == 0) {
        // Every free key is lent: the one idle longest is taken back when it has been idle long
        // enough.
        const auto oldest = std::min_element(keys.begin(), keys.end(), [](const TLentKey& a, const TLentKey& b) {
            return a.LastUse < b.LastUse;
        });
        if (oldest == keys.end() || Clock::now() - oldest->LastUse < kKeepFor)
            return 0;
        code = oldest->Code;
        keys.erase(oldest);
    }
    KeySym symbols[2] = {symbol, symbol};
    XChangeKeyboardMapping(display, code, 2, symbols, 1);
    XSync(display, False);
    keys.push_back({code, symbol, Clock::now()});
    newlyMapped = true;
    return code;
}

void KeyPressedNow(unsigned char code)
{
    for (TLentKey& key : LentKeys())
        if (key.Code == code)
            key.LastUse = Clock::now();
}

} // namespace platform
