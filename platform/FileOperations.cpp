/*
 * POSIX file primitives on encoded path bytes, each failure reported as a TFileResult with errno
 * and the path it concerns. Reads go through OpenRead and ReadFully, and writes through
 * WriteFully, both retrying on EINTR. Read descriptors are wrapped in TFileDescriptor. Calls that
 * create a name use O_EXCL, symlink, link or renameat2 with RENAME_NOREPLACE, so a taken name
 * fails instead of being replaced. A failed copy removes the file it created.
 */
#include "FileOperations.h"

#include "FileDescriptor.h"
#include "PathBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// 1 << 16 = 65536 bytes per read, per copy block and per compared block.
constexpr std::size_t kBlockSize = 1 << 16;

// O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore it.
int OpenRead(const QByteArray& path) { return ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

// Reads up to size bytes; short only at the end of the file. -1 with errno on failure.
ssize_t ReadFully(int fd, char* buffer, std::size_t size)
{
    // A short read is continued, so only the end of the file ends the loop early. A 100000-byte
    // file read in 65536-byte blocks gives 65536, then 34464, then 0.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const char* buffer, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, buffer, size);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is made a failure with EIO, so the loop cannot spin and the caller
        // still finds a meaningful errno.
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        buffer += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

TFileResult CopyLink(const QString& source, const QString& destination)
{
    const QByteArray from = EncodePath(source);
    std::vector<char> target(4096);
    const ssize_t length = ::readlink(from.constData(), target.data(), target.size());
    // readlink adds no terminating NUL. A target filling all 4096 bytes may be cut off, so it is
    // reported as ENAMETOOLONG.
    if (length < 0 || static_cast<std::size_t>(length) >= target.size())
        return TFileResult::Failure(length < 0 ? errno : ENAMETOOLONG, source);
    target[static_cast<std::size_t>(length)] = '\0';
    if (::symlink(target.data(), EncodePath(destination).constData()) != 0)
        return TFileResult::Failure(errno, destination);
    return TFileResult::Success();
}

// The bytes of source into the open new file; the failing path and errno on failure.
TFileResult CopyBytes(int in, const QString& source, int out, const QString& destination)
{
    std::vector<char> buffer(kBlockSize);
    for (;;) {
        const ssize_t got = ReadFully(in, buffer.data(), buffer.size());
        if (got < 0)
            return TFileResult::Failure(errno, source);
        if (got == 0)
            return TFileResult::Success();
        if (!WriteFully(out, buffer.data(), static_cast<std::size_t>(got)))
            return TFileResult::Failure(errno, destination);
    }
}

} // namespace

TFileResult TFileResult::Failure(int error, const QString& path)
{
    // An error of 0 is stored as EIO so that Ok() is false. The text is strerror of the value
    // passed.
    return {error == 0 ? EIO : error, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))};
}

TEntryKind EntryKindOf(const QString& path)
{
    struct stat info {};
    // stat follows links, so a dangling link and any other stat failure both read as Missing.
    if (path.isEmpty() || ::stat(EncodePath(path).constData(), &info) != 0)
        return TEntryKind::Missing;
    if (S_ISREG(info.st_mode))
        return TEntryKind::File;
    return S_ISDIR(info.st_mode) ? TEntryKind::Folder : TEntryKind::Other;
}

std::vector<TFolderEntry> ReadFolder(const QString& folder)
{
    std::vector<TFolderEntry> entries;
    DIR* dir = ::opendir(EncodePath(folder).constData());
    if (!dir)
        return entries;
    // "/fonts/" and "/fonts" both give "/fonts/a.ttf".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        TFolderEntry found;
        found.Path = prefix + DecodePath(name);
        // Each entry costs an lstat and a stat by full path.
        found.IsLink = IsSymbolicLink(found.Path);
        found.Kind = EntryKindOf(found.Path);
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return entries;
}

TFileStatus StatusOf(const QString& path)
{
    TFileStatus status;
    struct stat info {};
    if (path.isEmpty() || ::stat(EncodePath(path).constData(), &info) != 0)
        return status;
    status.Kind = S_ISREG(info.st_mode) ? TEntryKind::File : S_ISDIR(info.st_mode) ? TEntryKind::Folder : TEntryKind::Other;
    status.Size = info.st_size;
    // tv_sec 3 with tv_nsec 999999999 gives 3999 ms, truncated rather than rounded.
    status.ModifiedMs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return status;
}

QString CanonicalPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    // With a null buffer realpath allocates the result, which free releases.
    char* resolved = ::realpath(EncodePath(path).constData(), nullptr);
    if (!resolved)
        return {};
    const QString canonical = DecodePath(resolved);
    std::free(resolved);
    return canonical;
}

QString AbsolutePath(const QString& path)
{
    if (path.isEmpty())
        return path;
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    // getcwd fails for a current folder longer than 4096 bytes, and Qt's path is used then.
    // cleanPath folds ".." textually, so "a/../b" becomes "b" even when a is a link.
    std::vector<char> folder(4096);
    if (!::getcwd(folder.data(), folder.size()))
        return QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + path);
    return QDir::cleanPath(DecodePath(folder.data()) + QLatin1Char('/') + path);
}

bool PathEntryExists(const QString& path)
{
    struct stat info {};
    // lstat does not follow the link, so a dangling link counts as existing.
    return !path.isEmpty() && ::lstat(EncodePath(path).constData(), &info) == 0;
}

bool IsSymbolicLink(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::lstat(EncodePath(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

TFileResult CheckReadableFile(const QString& path)
{
    if (path.isEmpty())
        return TFileResult::Failure(ENOENT, path);
    const TFileDescriptor fd(OpenRead(EncodePath(path)));
    if (fd.Get() < 0)
        return TFileResult::Failure(errno, path);
    struct stat info {};
    // fstat checks the file actually opened, not whatever the name leads to afterwards.
    if (::fstat(fd.Get(), &info) != 0)
        return TFileResult::Failure(errno, path);
    if (!S_ISREG(info.st_mode))
        return TFileResult::Failure(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, path);
    char probe = 0;
    // The one-byte probe shows that reading works. An empty file reads 0 bytes and still succeeds.
    if (ReadFully(fd.Get(), &probe, 1) < 0)
        return TFileResult::Failure(errno, path);
    return TFileResult::Success();
}

TFileResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    const TFileDescriptor fd(OpenRead(EncodePath(path)));
    if (fd.Get() < 0)
        return TFileResult::Failure(errno, path);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return TFileResult::Failure(errno, path);
    if (!S_ISREG(info.st_mode))
        return TFileResult::Failure(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, path);
    // The size is checked before any allocation, so a file larger than maxBytes costs no memory.
    if (info.st_size > maxBytes)
        return TFileResult::Failure(EFBIG, path);
    bytes.resize(static_cast<qsizetype>(info.st_size));
    const ssize_t got = ReadFully(fd.Get(), bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (got < 0) {
        // errno is saved before clear can run other code that might change it.
        const int error = errno;
        bytes.clear();
        return TFileResult::Failure(error, path);
    }
    // A file that shrank keeps only the bytes read. One that grew was read only up to its stat
    // size.
    bytes.truncate(static_cast<qsizetype>(got));
    return TFileResult::Success();
}

TFileResult CopyFileExclusive(const QString& source, const QString& destination)
{
    if (source.isEmpty() || destination.isEmpty())
        return TFileResult::Failure(ENOENT, source.isEmpty() ? source : destination);
    // lstat is checked before open, so a link is recreated rather than followed.
    if (IsSymbolicLink(source))
        return CopyLink(source, destination);
    const TFileDescriptor in(OpenRead(EncodePath(source)));
    if (in.Get() < 0)
        return TFileResult::Failure(errno, source);
    struct stat info {};
    if (::fstat(in.Get(), &info) != 0)
        return TFileResult::Failure(errno, source);
    if (!S_ISREG(info.st_mode))
        return TFileResult::Failure(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, source);
    const QByteArray to = EncodePath(destination);
    // O_EXCL claims the name: a file that appears there meanwhile is never overwritten.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0)
        return TFileResult::Failure(errno, destination);
    TFileResult result = CopyBytes(in.Get(), source, out, destination);
    // Delayed write errors (a full disk) show up at close.
    if (::close(out) != 0 && result.Ok())
        result = TFileResult::Failure(errno, destination);
    if (!result.Ok())
        ::unlink(to.constData());
    return result;
}

TFileResult RenameNoReplace(const QString& source, const QString& destination)
{
    const QByteArray from = EncodePath(source);
    const QByteArray to = EncodePath(destination);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return TFileResult::Success();
    int error = errno;
    // EINVAL or ENOSYS means the flag is unsupported. link then fails with EEXIST on a taken name
    // and with EXDEV across file systems.
    if (error == EINVAL || error == ENOSYS) {
        // A file system without the flag: a hard link claims the name just as atomically.
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0)
                return TFileResult::Success();
            error = errno;
            ::unlink(to.constData());
            return TFileResult::Failure(error, source);
        }
        error = errno;
    }
    // EEXIST and EROFS are blamed on the destination, and every other error on the source.
    return TFileResult::Failure(error, error == EEXIST || error == EROFS ? destination : source);
}

TFileResult CreateSymbolicLink(const QString& target, const QString& path)
{
    if (::symlink(EncodePath(target).constData(), EncodePath(path).constData()) != 0)
        return TFileResult::Failure(errno, path);
    return TFileResult::Success();
}

TFileResult RemoveFile(const QString& path)
{
    // An absent file counts as removed.
    if (::unlink(EncodePath(path).constData()) != 0 && errno != ENOENT)
        return TFileResult::Failure(errno, path);
    return TFileResult::Success();
}

TFileResult MakeFolders(const QString& path)
{
    const QByteArray bytes = EncodePath(path);
    // Each prefix ending before a '/' is made in turn, and the whole path last. "a/b" makes "a",
    // then "a/b". An empty path makes nothing and succeeds.
    for (qsizetype i = 1; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '/')
            continue;
        const QByteArray part = bytes.left(i);
        struct stat info {};
        if (::stat(part.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return TFileResult::Failure(ENOTDIR, DecodePath(part));
            continue;
        }
        // EEXIST is ignored, so a folder created meanwhile by another process is accepted.
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return TFileResult::Failure(errno, DecodePath(part));
    }
    return TFileResult::Success();
}

bool FilesIdentical(const QString& first, const QString& second)
{
    const TFileDescriptor a(OpenRead(EncodePath(first)));
    const TFileDescriptor b(OpenRead(EncodePath(second)));
    struct stat infoA {};
    struct stat infoB {};
    if (a.Get() < 0 || b.Get() < 0 || ::fstat(a.Get(), &infoA) != 0 || ::fstat(b.Get(), &infoB) != 0)
        return false;
    // Different sizes end the comparison before any byte is read.
    if (!S_ISREG(infoA.st_mode) || !S_ISREG(infoB.st_mode) || infoA.st_size != infoB.st_size)
        return false;
    std::vector<char> blockA(kBlockSize);
    std::vector<char> blockB(kBlockSize);
    for (;;) {
        const ssize_t gotA = ReadFully(a.Get(), blockA.data(), blockA.size());
        const ssize_t gotB = ReadFully(b.Get(), blockB.data(), blockB.size());
        // Both files are read in lockstep blocks, and any read error counts as different.
        if (gotA < 0 || gotB < 0 || gotA != gotB)
            return false;
        if (gotA == 0)
            return true;
        if (std::memcmp(blockA.data(), blockB.data(), static_cast<std::size_t>(gotA)) != 0)
            return false;
    }
}

} // namespace platform
