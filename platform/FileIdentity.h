#pragma once

// Which file a path names, through symbolic links: two paths name the same file when their
// identities are equal. One stat, where resolving both paths in full costs a lookup per
// component of each.

#include <QString>

#include <optional>

#include <sys/types.h>

namespace platform {

struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// Nothing for a path that does not exist (or a dangling link).
std::optional<TFileIdentity> FileIdentityOf(const QString& path);

// A file's identity with its size and times: what was read from a file still holds while its
// stamp is the same. Times advance in clock ticks, so a file changed a moment before it was
// stamped could change again under the same stamp: such a stamp is not Settled.
struct TFileStamp {
    TFileIdentity Identity;
    long long Size = 0;
    long long ModifiedNs = 0;
    long long ChangedNs = 0;
    bool Settled = false;

    bool operator==(const TFileStamp& other) const
    {
        return Identity == other.Identity && Size == other.Size && ModifiedNs == other.ModifiedNs
               && ChangedNs == other.ChangedNs;
    }
};

std::optional<TFileStamp> FileStampOf(const QString& path);

} // namespace platform
