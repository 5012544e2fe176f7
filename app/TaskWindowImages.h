#pragma once

// The row images of the task window: the same type image, state image and shortcut overlay
// that the main window's font lists show, as one icon for the first column.

#include <QIcon>

namespace catalogue {
class TFontItem;
} // namespace catalogue

namespace app {

QIcon TaskRowIcon(const catalogue::TFontItem& face);

} // namespace app
