#pragma once

// What the about box says of the running system: the distribution, the kernel and the
// physical memory.

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// PRETTY_NAME of an os-release file (NAME and VERSION when it has none); empty when the file
// cannot be read or names nothing. The value's shell quoting and escapes are undone.
QString DistributionNameFrom(const QString& osReleaseFile);
// The running distribution: /etc/os-release, else /usr/lib/os-release.
QString DistributionName();

// The kernel's name and release, as uname reports them ("Linux" and "6.1.0-18-amd64").
struct TKernelRelease {
    QString Name;
    QString Release;
};
TKernelRelease KernelRelease();

// The installed physical memory in kilobytes; none when the system does not say.
std::optional<std::uint64_t> PhysicalMemoryKB();

} // namespace platform
