#pragma once

// Font files on the clipboard and in drag data, in the forms file managers read and write:
// text/uri-list (absolute file URLs that keep every byte of the names),
// x-special/gnome-copied-files (first line "copy" or "cut", then the URLs) and, for a cut,
// application/x-kde-cutselection. Beside them goes the program's shell item list: the folder
// the files share and their names relative to it, or no folder and absolute names when they lie
// in several folders. Reading takes the shell item list first, then the file URLs.

#include <QString>
#include <QStringList>

class QMimeData;

namespace app {

inline constexpr char kShellItemListFormat[] = "application/x-quillmark-shell-item-list";
inline constexpr char kGnomeCopiedFilesFormat[] = "x-special/gnome-copied-files";
inline constexpr char kKdeCutSelectionFormat[] = "application/x-kde-cutselection";

// What a paste or a drop should do when nothing else decides: the preferred drop effect.
enum class TPreferredEffect { Copy, Move };

// The shell item list of files: relative to the first file's folder when every file lies in
// that folder, else absolute (Folder empty).
struct TShellItemList {
    QString Folder;     // with a trailing "/"; empty: Names are absolute paths
    QStringList Names;
};
TShellItemList ShellItemListOf(const QStringList& files);
QStringList PathsOf(const TShellItemList& list);

// The data object for files (nullptr when there are none); the caller owns it.
QMimeData* FontFilesData(const QStringList& files, TPreferredEffect effect);

struct TOfferedFiles {
    QStringList Files;  // with the outline files of Type 1 metrics files added
    TPreferredEffect Effect = TPreferredEffect::Copy;
};
// The files data offers; none when it holds no local files.
TOfferedFiles ReadOfferedFiles(const QMimeData* data);
// The paths data names, as they stand (no outline files added).
QStringList OfferedPaths(const QMimeData* data);
// Whether data holds a shell item list or local file URLs.
bool OffersFiles(const QMimeData* data);

// files with, for each ".pfm" file (any case), the ".pfb" file of the same name in its folder
// (the extension compared without regard to case), without duplicates. The ".pfb" file is added
// under the ".pfb" name even when it does not exist, so that the copy says it is missing.
QStringList WithOutlineFiles(const QStringList& files);

} // namespace app
