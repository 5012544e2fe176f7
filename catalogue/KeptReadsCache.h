#pragma once

// The kept-reads file of this user (in the program's cache folder): read once per process
// before the first enumeration and written after an enumeration that kept something new.
// Both happen off the main thread. A failure goes to the error log and loses nothing but the
// time the file would have saved.

#include <QString>

namespace catalogue {

// <XDG cache>/quillmark/kept-reads.bin
QString KeptReadsFilePath();

// Starts reading the file on a thread of its own; only the first call of the process does.
void StartLoadingKeptReads();
// Waits until the file was read (reading it now when nothing started it).
void WaitForKeptReads();
// How many entries the file gave this process (0 without a file or with one that was ignored).
int LoadedKeptReads();

// Reads a kept-reads file into the stores and answers how many entries it gave. A missing file
// or one of another version gives none quietly; a damaged or unreadable one gives none and a
// line in the error log.
int LoadKeptReadsFile(const QString& path);

// Writes the file when the stores kept something since the file was read or last written.
void SaveKeptReadsIfChanged();

} // namespace catalogue
