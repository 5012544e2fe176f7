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

} // namespace platform
