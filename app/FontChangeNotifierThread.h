#pragma once

// The font-change broadcast at exit: a short-lived thread brings fontconfig's caches of the
// folders this run changed up to date, so that other programs see the fonts it installed,
// loaded or took away. The program waits for it before the process ends.

namespace app {

class TFontChangeNotifierThread {
public:
    // Starts the broadcast; failures go to the error log.
    static void Start();
    // Waits for a started broadcast to end (at the end of the program).
    static void WaitForEnd();
};

} // namespace app
