#pragma once

// One stat per path for a pass over many files: an enumeration run asks for the stamp of each
// registered file several times (the installed-font listing checks it is current, the kept
// reads and the kept details check theirs), and each ask was a stat of its own. While a pass
// is open on a thread, that thread's stats of a path after the first give the first one's
// answer; a change during the pass is seen by the next pass. A pass opened
// inside another on the same thread shares the outer one's answers.

#include <QByteArray>
#include <QHash>

#include <optional>

#include <sys/stat.h>

namespace platform {

class TStatPass {
public:
    TStatPass();
    ~TStatPass();
    TStatPass(const TStatPass&) = delete;
    TStatPass& operator=(const TStatPass&) = delete;

private:
    friend std::optional<struct stat> StatOf(const QByteArray& path);
    QHash<QByteArray, std::optional<struct stat>> FStats;
    TStatPass* FOuter = nullptr;
};

// stat(2) of path through symbolic links; nothing when it fails. Within a pass on this
// thread, the first answer for the path.
std::optional<struct stat> StatOf(const QByteArray& path);

} // namespace platform
