#pragma once

// Which icon each item of the main window shows, by the item's object name, and the still
// images of the three font tabs. The icons come from the desktop's theme, with our own
// drawings where it has none (support/ThemeIcons). The type and status images of the font
// lists are the program's own and stay as they are.

#include <QIcon>

#include <span>

class QObject;

namespace app {

struct TItemIcon {
    const char* Item;  // object name of an action, a menu or a tool button
    const char* Icon;  // freedesktop icon name
};
std::span<const TItemIcon> ItemIcons();

// Gives every item below root that the table names its icon.
void ApplyCommandIcons(QObject& root);

// The image of a font tab (Active, Browse, Groups) while no thread of it runs.
QIcon FontTabIcon(int tab);

} // namespace app
