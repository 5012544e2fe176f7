/*
 * Takes the runnable-thread count from /proc/loadavg and compares it with the processors online.
 * Any failure to open, read or parse answers true, as if threads were waiting.
 */
#include "platform/ProcessorQueue.h"

#include <charconv>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::optional<int> RunnableThreadsOf(std::string_view loadavg)
{
    // Three averages, then "runnable/total".
    std::size_t at = 0;
    // Each pass moves to the next space and then past the run of spaces. After three passes, at
    // points at "3/467" in "0.52 0.58 0.59 3/467 12345".
    for (int field = 0; field < 3; ++field) {
        at = loadavg.find(' ', at);
        if (at == std::string_view::npos)
            return std::nullopt;
        at = loadavg.find_first_not_of(' ', at);
        if (at == std::string_view::npos)
            return std::nullopt;
    }
    const std::string_view rest = loadavg.substr(at);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    int runnable = 0;
    // from_chars must consume everything before the slash, so "3x/467" yields nothing.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + slash, runnable);
    if (error != std::errc() || end != rest.data() + slash || runnable < 0)
        return std::nullopt;
    return runnable;
}

bool ThreadsWaitForProcessor()
{
    // Looked up once per process; a failed lookup (-1) makes every call answer true.
    static const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    char text[128];
    const ssize_t length = ::read(fd, text, sizeof text);
    ::close(fd);
    if (length <= 0 || processors <= 0)
        return true;
    const std::optional<int> runnable = RunnableThreadsOf(std::string_view(text, static_cast<std::size_t>(length)));
    return !runnable || *runnable > processors;
}

} // namespace platform
