/*
 * Reads a regular file whole into memory, up to a size limit, through a descriptor held by
 * TFileDescriptor. Every failure comes back as a TFileResult with errno and the path, and leaves
 * bytes empty.
 */
#include "platform/WholeFile.h"

#include "platform/FileDescriptor.h"
#include "platform/PathBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TFileResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    const TFileDescriptor fd(::open(EncodePath(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return TFileResult::Failure(errno, path);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        return TFileResult::Failure(errno, path);
    // Directories, devices and FIFOs are refused with EINVAL: their st_size does not tell how much
    // there is to read.
    if (!S_ISREG(status.st_mode))
        return TFileResult::Failure(EINVAL, path);
    // The size is checked before any allocation: a 2 MB file with a maxBytes of 1 MB gives EFBIG
    // without reading anything.
    if (status.st_size > maxBytes)
        return TFileResult::Failure(EFBIG, path);
    bytes.resize(static_cast<qsizetype>(status.st_size));
    qsizetype done = 0;
    // A file that shrinks meanwhile gives what it still holds; one that grows, its first bytes.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.Get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            const int error = errno;
            bytes.clear();
            return TFileResult::Failure(error, path);
        }
        if (got == 0)
            break;
        done += got;
    }
    // Drops the tail left unfilled when the file shrank during the read.
    bytes.truncate(done);
    return TFileResult::Success();
}

} // namespace platform
