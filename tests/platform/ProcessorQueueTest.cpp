// The count of runnable threads read from /proc/loadavg, which decides whether a worker's
// pause makes room for anyone.

#include "platform/ProcessorQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

TEST(ProcessorQueue, RunnableThreadsAreTheFourthFieldsFirstNumber)
{
    const struct {
        std::string_view Text;
        std::optional<int> Runnable;
    } cases[] = {
        {"0.52 0.58 0.59 3/467 12345\n", 3},
        {"12.40 9.81 7.02 17/1203 99", 17},
        {"0.00 0.00 0.00 1/80 2", 1},
        {"0.52  0.58 0.59 4/467 1", 4},  // spaces doubled
        {"", std::nullopt},
        {"0.52 0.58", std::nullopt},
        {"0.52 0.58 0.59 ", std::nullopt},
        {"0.52 0.58 0.59 467 12345", std::nullopt},  // no slash
        {"0.52 0.58 0.59 /467 12345", std::nullopt},
        {"0.52 0.58 0.59 x3/467 12345", std::nullopt},
        {"0.52 0.58 0.59 -3/467 12345", std::nullopt},
        {"0.52 0.58 0.59 99999999999/467 1", std::nullopt},  // beyond an int
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::RunnableThreadsOf(c.Text), c.Runnable) << c.Text;
}

} // namespace
