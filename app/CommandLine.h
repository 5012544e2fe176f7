#pragma once

// The options the program answers before it starts its window (so that they work without
// a display); every other argument goes to the window as before.

#include <QString>
#include <QStringList>

namespace app {

enum class TEarlyRequest { Run, Help, Version };

// --help/-h or --version among the arguments before a "--" that ends the options.
TEarlyRequest EarlyRequestOf(const QStringList& arguments);

QString UsageText();
QString VersionText();

} // namespace app
