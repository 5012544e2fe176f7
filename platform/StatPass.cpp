/*
 * Shares stat answers within a pass on one thread. The outermost TStatPass becomes the thread's
 * current pass, and StatOf answers from its hash, keeping failures too, so a missing path stays
 * missing until the pass closes.
 */
#include "platform/StatPass.h"

namespace platform {

namespace {

thread_local TStatPass* tPass = nullptr;

std::optional<struct stat> FreshStat(const QByteArray& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

TStatPass::TStatPass()
    : FOuter(tPass)
{
    // A nested pass keeps to the outer one's answers.
    if (!FOuter)
        tPass = this;
}

TStatPass::~TStatPass()
{
    // A nested pass never became current, so its end leaves the outer pass in place.
    if (tPass == this)
        tPass = FOuter;
}

std::optional<struct stat> StatOf(const QByteArray& path)
{
    if (!tPass)
        return FreshStat(path);
    const auto found = tPass->FStats.constFind(path);
    if (found != tPass->FStats.cend())
        return *found;
    const std::optional<struct stat> info = FreshStat(path);
    tPass->FStats.insert(path, info);
    return info;
}

} // namespace platform
