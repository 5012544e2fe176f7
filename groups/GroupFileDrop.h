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

// The action a drop takes when the keys want one the source does not offer (a source that
// keeps a file the system uses from being moved away): copy when offered, else the source's
// own proposal.
Qt::DropAction AllowedDropAction(Qt::DropAction wanted, Qt::DropActions possible, Qt::DropAction proposed);

// Set to 2 while the right button is down during a drag over a target, one less at every
// other drag-over: still above 0 at the drop (the button was released just before) means
// that the drag was a right drag.
class TRightDragCountdown {
public:
    void DragOver(bool rightButtonDown) { FValue = rightButtonDown ? 2 : (FValue > 0 ? FValue - 1 : 0); }
    bool RightDrag() const { return FValue > 0; }
    void Reset() { FValue = 0; }

private:
    int FValue = 0;
};

} // namespace groups
