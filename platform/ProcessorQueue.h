#pragma once

// Whether some thread of the system waits for a processor: a worker that pauses now and
// then so that the program stays responsive gains nothing by pausing while a processor is
// idle.

#include <optional>
#include <string_view>

namespace platform {

// The threads that run or wait to run, from the text of /proc/loadavg
// ("0.52 0.58 0.59 3/467 12345": the fourth field's first number); nothing for other text.
std::optional<int> RunnableThreadsOf(std::string_view loadavg);

// True when more threads are runnable than there are processors online (the caller counted
// among them), or when that cannot be told.
bool ThreadsWaitForProcessor();

} // namespace platform
