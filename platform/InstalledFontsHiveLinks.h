#pragma once

// The symbolic links by which the installed-font view installs font files that lie outside
// every font folder. Failures raise RegistryHiveError with the reason.

#include <QString>
#include <QStringList>

namespace platform {

// Places one link per target, folder/<name><extension of the target>, all under the same name,
// and answers their paths in the order of the targets. The name is made safe for a file name
// ("/", control characters and a leading "." become "_"; it is cut to fit); when another file
// or a link to another existing file holds it, " (0)", " (1)"... are added. Links that
// already point at the targets are kept; a link whose file is gone is replaced. The folder
// and its parents are created when missing. Nothing is created outside the folder.
QStringList PlaceFontLinks(const QString& folder, const QString& name, const QStringList& targets);

// Removes the link; a link that is already gone is no failure.
void RemoveFontLink(const QString& linkPath);

} // namespace platform
