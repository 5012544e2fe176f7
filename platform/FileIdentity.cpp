/*
 * Reads which file a path leads to, following symbolic links, as its device and inode numbers.
 * FileStampOf adds the size and the modification and change times in nanoseconds. A stamp is
 * marked Settled when its newer time lies over a second before the realtime clock.
 */
#include "platform/FileIdentity.h"

#include "platform/PathBytes.h"
#include "platform/StatPass.h"

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

namespace platform {

std::optional<TFileIdentity> FileIdentityOf(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(EncodePath(path).constData(), &info) != 0)
        return std::nullopt;
    return TFileIdentity{info.st_dev, info.st_ino};
}

namespace {

constexpr long long kNsPerSecond = 1'000'000'000LL;

long long Ns(const timespec& time)
{
    // tv_sec 2 and tv_nsec 5 give 2000000005.
    return static_cast<long long>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

} // namespace

std::optional<TFileStamp> FileStampOf(const QString& path)
{
    const std::optional<struct stat> found = path.isEmpty() ? std::nullopt : StatOf(EncodePath(path));
    if (!found)
        return std::nullopt;
    const struct stat& info = *found;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    TFileStamp stamp;
    stamp.Identity = TFileIdentity{info.st_dev, info.st_ino};
    stamp.Size = static_cast<long long>(info.st_size);
    stamp.ModifiedNs = Ns(info.st_mtim);
    stamp.ChangedNs = Ns(info.st_ctim);
    // A file touched 0.4 s ago is not Settled. A time ahead of the clock gives a negative
    // difference, so it is not Settled either.
    stamp.Settled = Ns(now) - std::max(stamp.ModifiedNs, stamp.ChangedNs) > kNsPerSecond;
    return stamp;
}

} // namespace platform
