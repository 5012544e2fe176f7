/*
 * Runs the folder walk on this thread and collects each reported item in FPending. The batch goes
 * through Synchronize to OnGroupsFound once the timer passes the hand-over interval, and once more
 * at the end.
 */
#include "groups/BuildGroupsThread.h"

#include "groups/GroupFolderWalk.h"

namespace groups {

namespace {

constexpr qint64 kHandOverMs = 750;

} // namespace

TBuildGroupsThread::TBuildGroupsThread(const QString& groupsFolder)
    : FGroupsFolder(WithTrailingSlash(groupsFolder))
{
}

void TBuildGroupsThread::Execute()
{
    QThread::currentThread()->setPriority(QThread::LowPriority);
    FSinceHandOver.start();
    Report(MakeRootGroup(FGroupsFolder));
    WalkGroupFolders(FGroupsFolder, [this](std::unique_ptr<TGroupItem> item) {
        if (Terminated())
            return false;
        ++FGroupCount;
        return Report(std::move(item));
    });
    if (!Terminated())
        HandOver();
}

bool TBuildGroupsThread::Report(std::unique_ptr<TGroupItem> item)
{
    FPending.push_back(std::move(item));
    Yield();
    if (FSinceHandOver.elapsed() > kHandOverMs)
        HandOver();
    // The walk's callback returns this, so a terminated thread ends the walk after the current
    // item.
    return !Terminated();
}

void TBuildGroupsThread::HandOver()
{
    FSinceHandOver.restart();
    if (FPending.empty())
        return;
    TGroupItems batch = std::move(FPending);
    FPending.clear();
    Synchronize([this, &batch] {
        if (OnGroupsFound && !Terminated())
            OnGroupsFound(batch, *this);
    });
}

} // namespace groups
