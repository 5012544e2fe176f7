#pragma once

// Files dropped onto a group: copied, moved or linked into its folder. A ".pfm" file brings
// the ".pfb" of the same name along. Names that are taken get a number before the extension
// (nothing is ever replaced); links are named like the file with ".lnk". A file already in
// the group's folder stays where it is.

#include <QString>
#include <QStringList>

#include <vector>

namespace groups {

enum class TDropEffect { None = 0, Copy = 1, Move = 2, Link = 4 };

struct TDroppedFileResult {
    QString Source;
    QString Destination;  // empty when nothing was placed
    bool Ok = false;
    QString Cause;        // why it failed
};

// The files with the ".pfb" partners of ".pfm" files (those that exist), without duplicates.
QStringList WithType1Partners(const QStringList& files);

// Places each file (and its partner) into folder.
std::vector<TDroppedFileResult> AddFilesToGroup(const QStringList& files, const QString& folder, TDropEffect effect);

// The effect a drag over the group tree proposes for the held keys: Ctrl and Shift link,
// Ctrl copy, Shift move, Alt link, otherwise copy.
TDropEffect DropEffectForKeys(bool ctrl, bool shift, bool alt);

} // namespace groups
