#include "platform/FileIdentity.h"

#include "platform/PathBytes.h"

#include <sys/stat.h>

namespace platform {

std::optional<TFileIdentity> FileIdentityOf(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(EncodePath(path).constData(), &info) != 0)
        return std::nullopt;
    return TFileIdentity{info.st_dev, info.st_ino};
}

} // namespace platform
