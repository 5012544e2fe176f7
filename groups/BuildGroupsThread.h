#pragma once

// Builds the group list in the background: the root entry first, then every group below the
// groups folder (GroupFolderWalk), handed to the main thread in batches (at once when more
// than 750 ms passed since the last hand-over, the rest at the end). Runs at low priority
// and shares nothing: the main thread decides what enters its list.

#include "catalogue/BaseFontsThreadExUnit.h"
#include "groups/GroupItem.h"

#include <QElapsedTimer>

#include <functional>

namespace groups {

class TBuildGroupsThread : public catalogue::TBaseFontsThreadEx {
public:
    // The handler moves out the items it keeps; the rest are freed after it returns.
    using TGroupsFoundEvent = std::function<void(TGroupItems& items, TBuildGroupsThread& thread)>;

    // Created suspended, like every font thread: attach the events, then Resume.
    explicit TBuildGroupsThread(const QString& groupsFolder);

    const QString& GroupsFolder() const { return FGroupsFolder; }
    // The root entry and the groups found so far.
    int GroupCount() const { return FGroupCount; }

    TGroupsFoundEvent OnGroupsFound;

protected:
    void Execute() override;

private:
    bool Report(std::unique_ptr<TGroupItem> item);
    void HandOver();

    const QString FGroupsFolder;
    int FGroupCount = 1;
    TGroupItems FPending;
    QElapsedTimer FSinceHandOver;
};

} // namespace groups
