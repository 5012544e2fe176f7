/*
 * Lists one folder through opendir and readdir, classifying each entry with fstatat against the
 * folder's own descriptor rather than a full path. The entry type readdir reports is used when
 * known, and DT_UNKNOWN costs one stat without following links. Links and folders get a further
 * stat for their target's kind, device and inode. The list is sorted by name.
 */
#include "FolderChildren.h"

#include "platform/PathBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

struct TDirCloser {
    // The deleter closes the folder on every return of ReadFolderChildren.
    void operator()(DIR* dir) const { closedir(dir); }
};

TFolderChildKind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return TFolderChildKind::File;
    if (S_ISDIR(mode))
        return TFolderChildKind::Folder;
    return TFolderChildKind::Other;
}

// Looks at the entry itself, then (for a link or a folder) at what it leads to.
void Classify(int dirFd, const char* name, unsigned char type, TFolderChild& entry)
{
    struct stat info {};
    if (type == DT_UNKNOWN) {
        // A failed stat leaves the entry as a non-link of kind Other.
        if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        // Every kind besides link, folder and regular file maps to DT_FIFO, which ends below as
        // Other.
        type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_FIFO;
    }
    entry.Link = type == DT_LNK;
    // A regular file needs no further stat, so its Device and Inode stay 0.
    if (type == DT_REG) {
        entry.Kind = TFolderChildKind::File;
        return;
    }
    if (type != DT_LNK && type != DT_DIR)
        return;
    // This stat follows links. A dangling link fails here, staying Other with Link set.
    if (fstatat(dirFd, name, &info, 0) != 0)
        return;
    entry.Kind = KindOf(info.st_mode);
    entry.Device = info.st_dev;
    entry.Inode = info.st_ino;
}

} // namespace

bool ReadFolderChildren(const QString& folder, std::vector<TFolderChild>& entries)
{
    entries.clear();
    const QByteArray name = EncodePath(folder);
    const std::unique_ptr<DIR, TDirCloser> dir(opendir(name.constData()));
    if (!dir)
        return false;
    const int dirFd = dirfd(dir.get());
    while (const dirent* found = readdir(dir.get())) {
        const char* entryName = found->d_name;
        // Only "." and ".." are skipped, so ".hidden" and "..x" are kept.
        if (entryName[0] == '.' && (entryName[1] == '\0' || (entryName[1] == '.' && entryName[2] == '\0')))
            continue;
        TFolderChild entry;
        entry.Name = DecodePath(entryName);
        Classify(dirFd, entryName, found->d_type, entry);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const TFolderChild& a, const TFolderChild& b) { return a.Name < b.Name; });
    return true;
}

bool FolderIdentity(const QString& folder, dev_t& device, ino_t& inode)
{
    struct stat info {};
    // stat follows links, so a link to a folder gives the target's identity.
    if (stat(EncodePath(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

} // namespace platform
