#pragma once

// Opens an address with the desktop's default program for it (the browser for web
// addresses, the mail program for mailto), the shell's "open" verb. Only this minimal call;
// the program launcher of its own lives elsewhere.

#include <QString>
#include <QUrl>

namespace platform {

// Hands url to xdg-open without waiting for it. Empty on success, else why it could not be
// started.
QString OpenWithDefaultProgram(const QUrl& url);

} // namespace platform
