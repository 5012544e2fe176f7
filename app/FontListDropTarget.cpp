/*
 * Takes over the drag and drop events of a font list's viewport through an event filter. Accepts
 * builds a TDragOverState from the list kind, the offered files, whether the drag started in this
 * list and the group selection, and leaves the verdict to DropAccepted. Answer turns the modifier
 * keys and the right-drag state into an action the source permits. FCountdown follows right-button
 * drags across the moves and is reset at the drop, which hands the files to OnDrop.
 */
#include "app/FontListDropTarget.h"

#include "app/FontListView.h"

#include <QDragMoveEvent>
#include <QDropEvent>

namespace app {

namespace {

Qt::DropAction ActionOf(groups::TDropEffect effect)
{
    switch (effect) {
    case groups::TDropEffect::Move: return Qt::MoveAction;
    case groups::TDropEffect::Link: return Qt::LinkAction;
    // Copy, and any other effect, maps to a copy.
    default: return Qt::CopyAction;
    }
}

groups::TDropEffect EffectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::MoveAction: return groups::TDropEffect::Move;
    case Qt::LinkAction: return groups::TDropEffect::Link;
    // Ignore and any other action count as Copy.
    default: return groups::TDropEffect::Copy;
    }
}

} // namespace

TFontListDropTarget::TFontListDropTarget(TFontListView& list, TFontListKind kind)
    : QObject(&list)
    , FList(list)
    , FKind(kind)
    , FViewport(list.viewport())
{
    list.setAcceptDrops(true);
    // Drag events arrive at the viewport, so the viewport accepts drops as well as the list.
    list.viewport()->setAcceptDrops(true);
    list.setDragDropMode(QAbstractItemView::DragDrop);
    FViewport->installEventFilter(this);
}

bool TFontListDropTarget::Accepts(const QDropEvent& event) const
{
    TDragOverState state;
    state.Target = FKind;
    state.OffersFiles = OffersFiles(event.mimeData());
    const QObject* source = event.source();
    // The drag's source may be either the list or its viewport.
    state.FromTargetList = source && (source == &FList || source == FViewport);
    // An unset GroupSelected counts as no group selected.
    state.GroupSelected = GroupSelected && GroupSelected();
    return DropAccepted(state);
}

bool TFontListDropTarget::Answer(QDropEvent& event)
{
    if (!Accepts(event)) {
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
        return false;
    }
    const Qt::KeyboardModifiers keys = event.modifiers();
    const Qt::DropAction wanted =
        ActionOf(ProposedDropEffect(FCountdown.RightDrag(), keys.testFlag(Qt::ControlModifier),
                                    keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier)));
    // A source that does not allow the effect (no move of an active font) gets one it allows.
    event.setDropAction(groups::AllowedDropAction(wanted, event.possibleActions(), event.proposedAction()));
    event.accept();
    return true;
}

bool TFontListDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the pointer kept: events still arrive while the list is being destroyed.
    if (watched != FViewport)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Told of the right button on every enter and move, before the answer reads it.
        FCountdown.DragOver(drag->buttons().testFlag(Qt::RightButton));
        Answer(*drag);
        // Consumed, so the tree view's own drag handling never runs.
        return true;
    }
    case QEvent::DragLeave: return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // This must be read before Reset clears it. A right button still held at the drop counts
        // too.
        const bool rightDrag = FCountdown.RightDrag() || drop->buttons().testFlag(Qt::RightButton);
        FCountdown.Reset();
        // A refused drop is consumed as well, with no call to OnDrop.
        if (!Answer(*drop))
            return true;
        const TOfferedFiles files = ReadOfferedFiles(drop->mimeData());
        // Nothing happens when no file is offered or no handler is set.
        if (!files.Files.isEmpty() && OnDrop)
            OnDrop(files, EffectOf(drop->dropAction()), rightDrag,
                   FViewport->mapToGlobal(drop->position().toPoint()));
        return true;
    }
    default: return false;
    }
}

} // namespace app
