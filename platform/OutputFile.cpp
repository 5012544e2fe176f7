/*
 * Writes generated files so that the target is only ever created or replaced by renaming a fully
 * written temporary file from the same folder. WriteOutputFile, WriteFlushedFile and
 * CopyOutputFile all go through WriteThroughTemporary. It checks KeepExisting, creates the
 * temporary with CreateTemporary, fills it with WriteAll, optionally syncs it and closes it. It
 * then renames it into place with rename() for Replace or RenameNoReplace otherwise. On any
 * failure it unlinks the temporary, and the error comes back as a TFileResult holding errno and
 * the target path.
 */
#include "OutputFile.h"

#include "FileOperations.h"
#include "PathBytes.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A single write may accept fewer bytes than asked, so the loop moves through the data until
// nothing is left. A write interrupted by a signal (EINTR) is retried; any other error stops the
// loop with that errno.
TFileResult WriteAll(int fd, const QByteArray& bytes, const QString& path)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return TFileResult::Failure(errno, path);
        }
        data += written;
        left -= written;
    }
    return TFileResult::Success();
}

// A fresh temporary file in the target's folder (so that the rename stays on one file system),
// made with the permissions of any new file of the user (the umask applies).
int CreateTemporary(const QString& path, QByteArray& temporary)
{
    // Temporary names are the target's folder, "/.", the file name, "." and a random 64-bit number
    // in base 36. For /out/page.html this is /out/.page.html. followed by random digits; the
    // leading dot hides it from ordinary listings.
    constexpr int kAttempts = 100;
    const QFileInfo info(path);
    const QByteArray stem = EncodePath(info.absolutePath()) + "/." + EncodePath(info.fileName()) + ".";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes open fail with EEXIST when the name is already taken, so only a name clash
        // draws another number. Any other error returns -1 at once with errno set for the caller;
        // after 100 clashes the result is -1 with errno EEXIST.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

namespace {

TFileResult WriteThroughTemporary(const QString& path, const QByteArray& bytes, TOutputMode mode, bool flushed)
{
    if (path.isEmpty())
        return TFileResult::Failure(ENOENT, path);
    const QByteArray target = EncodePath(path);
    // This check fails early with EEXIST before any temporary is made; in this mode the rename
    // below also goes through RenameNoReplace rather than rename().
    if (mode == TOutputMode::KeepExisting && PathEntryExists(path))
        return TFileResult::Failure(EEXIST, path);
    QByteArray temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0)
        return TFileResult::Failure(errno, path);
    TFileResult result = WriteAll(fd, bytes, path);
    // The sync runs only for WriteFlushedFile and only after a complete write, so the bytes are on
    // the disk before the rename makes them visible.
    if (flushed && result.Ok() && ::fsync(fd) != 0)
        result = TFileResult::Failure(errno, path);
    // Delayed write errors (a full disk) show up at close.
    if (::close(fd) != 0 && result.Ok())
        result = TFileResult::Failure(errno, path);
    if (result.Ok()) {
        if (mode == TOutputMode::Replace) {
            // rename() within one file system swaps the target in a single step, so readers see
            // either the old file or the whole new one.
            if (::rename(temporary.constData(), target.constData()) != 0)
                result = TFileResult::Failure(errno, path);
        } else {
            result = RenameNoReplace(DecodePath(temporary), path);
            // The error is rebuilt so that it keeps the error code but names the caller's target,
            // whatever path RenameNoReplace's result carried.
            if (!result.Ok())
                result = TFileResult::Failure(result.Error, path);
        }
    }
    // Each failure path, including a failed rename, removes the temporary so that no hidden file
    // is left beside the target.
    if (!result.Ok())
        ::unlink(temporary.constData());
    return result;
}

} // namespace

TFileResult WriteOutputFile(const QString& path, const QByteArray& bytes, TOutputMode mode)
{
    return WriteThroughTemporary(path, bytes, mode, false);
}

TFileResult WriteFlushedFile(const QString& path, const QByteArray& bytes)
{
    return WriteThroughTemporary(path, bytes, TOutputMode::Replace, true);
}

TFileResult CopyOutputFile(const QString& source, const QString& destination, TOutputMode mode)
{
    const TFileResult readable = CheckReadableFile(source);
    if (!readable.Ok())
        return readable;
    if (mode == TOutputMode::KeepExisting && PathEntryExists(destination))
        return TFileResult::Failure(EEXIST, destination);
    // The "e" in the mode is the glibc flag for O_CLOEXEC.
    std::FILE* in = std::fopen(EncodePath(source).constData(), "rbe");
    if (!in)
        return TFileResult::Failure(errno, source);
    QByteArray bytes;
    char buffer[65536];
    size_t count = 0;
    // The whole source is read into memory and then written through the temporary file. fread
    // returns 0 both at end of file and on error, so ferror tells the two apart.
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(count));
    const bool failed = std::ferror(in) != 0;
    // errno is saved because fclose may overwrite it.
    const int error = errno;
    std::fclose(in);
    if (failed)
        return TFileResult::Failure(error, source);
    return WriteOutputFile(destination, bytes, mode);
}

} // namespace platform
