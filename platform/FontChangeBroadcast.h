#pragma once

// What takes the place of the system-wide font change message: fontconfig's caches of the
// font folders this process changed are brought up to date, so that every other program sees
// the change at its next look, whether the folder's time stamp moved or not (a file replaced
// in place, a change within the same second as the last scan).

#include <QString>
#include <QStringList>

namespace platform {

// Records that the program changed the folder (a font file placed, replaced or taken away).
// Safe from any thread.
void NoteChangedFontFolder(const QString& folder);
// The folder's cache was written afresh: it is no longer pending.
void FontFolderRescanned(const QString& folder);
// The folders noted and not yet rescanned since.
QStringList PendingFontFolders();

// Rescans every pending folder (forced), then brings the caches of the user font folder, its
// "Linked Fonts" folder and the session font folder up to date where they are stale. Answers
// the folders whose cache could not be written; they stay pending.
QStringList BroadcastFontChange();

} // namespace platform
