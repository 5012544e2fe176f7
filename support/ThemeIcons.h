#pragma once

// Icons by their names in the freedesktop icon naming specification ("document-print",
// "edit-find", ...): the desktop's icon theme draws them where it has them, and our own
// drawings, built into the program, stand in for every name a theme lacks, so that a desktop
// without an icon theme still shows every icon.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace support {

// The theme's icon of that name, else our own; a null icon for a name we have no drawing of
// and the theme lacks.
QIcon ThemeIcon(const QString& name);

// Our own drawing of the name alone; null when there is none.
QIcon OwnIcon(const QString& name);

// The names we ship drawings of.
QStringList OwnIconNames();

} // namespace support
