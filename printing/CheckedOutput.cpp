/*
 * Passes each write to the target. On the first short or failed one it records a reason and
 * refuses every later write.
 */
#include "CheckedOutput.h"

#include <cerrno>
#include <cstring>

namespace printing {

TCheckedOutput::TCheckedOutput(QIODevice& target) : FTarget(target)
{
}

qint64 TCheckedOutput::readData(char*, qint64)
{
    return -1;
}

qint64 TCheckedOutput::writeData(const char* data, qint64 size)
{
    if (FFailed)
        return -1;
    // Cleared so that a nonzero errno after the write belongs to it; otherwise the target's own
    // error string is used.
    errno = 0;
    const qint64 written = FTarget.write(data, size);
    if (written != size) {
        FFailed = true;
        FFailureText = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : FTarget.errorString();
        return -1;
    }
    return written;
}

} // namespace printing
