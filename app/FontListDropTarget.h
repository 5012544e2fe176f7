#pragma once

// Files dragged over a font list: refused or accepted by the drop rules, with the effect the
// keys propose, and handed on at the drop. The list's own drag handling never sees them.

#include "app/FontCommands.h"
#include "app/FontFilesClipboard.h"
#include "app/FontFilesDropRules.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QDropEvent;

namespace app {

class TFontListView;

class TFontListDropTarget : public QObject {
    Q_OBJECT
public:
    TFontListDropTarget(TFontListView& list, TFontListKind kind);

    // Whether a group is selected (the Group-fonts list takes files only then).
    std::function<bool()> GroupSelected;
    // A drop: the files, the effect the keys chose and whether it was a right drag (then the
    // user chooses), at the drop point on the screen.
    std::function<void(const TOfferedFiles& files, groups::TDropEffect effect, bool rightDrag, const QPoint& at)>
        OnDrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Accepts(const QDropEvent& event) const;
    // Marks the event accepted with the proposed effect, or ignored.
    bool Answer(QDropEvent& event);

    TFontListView& FList;
    TFontListKind FKind;
    QWidget* FViewport;
    TRightDragCountdown FCountdown;
};

} // namespace app
