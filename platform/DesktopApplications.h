#pragma once

// The program the desktop chose for a document type (a MIME type): its desktop entry is
// found through mimeapps.list and the applications' mimeinfo.cache, as xdg-open finds it.

#include <QString>
#include <QStringList>

namespace platform {

// The command of the desktop's default program for mimeType, split into words, with the
// entry's file and URL field codes replaced by arguments (appended when it has none). verb
// "open" (or empty) is the entry's own command; any other verb is the entry's desktop
// action of that name. Empty when the type has no program or the program lacks the verb.
QStringList DefaultProgramCommand(const QString& mimeType, const QString& verb, const QStringList& arguments);

} // namespace platform
