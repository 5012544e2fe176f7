#pragma once

// A window as xwd reads it from the X server: the reader of xwd and of the screenshot tools
// built on it, which take each part of the screen from the window they think holds it.

#include <QImage>

#include <string>

namespace qmtest {

// The window's inside (no frame). A null image when xwd is not installed, fails or writes
// what this reader does not know; problem says why.
QImage CaptureWithXwd(unsigned long window, std::string& problem);

} // namespace qmtest
