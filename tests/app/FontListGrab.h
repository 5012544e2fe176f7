#pragma once

// A font list's viewport as the window shows it once every preview on screen is drawn: the
// rows whose new previews waited for a later paint are painted as the list paints them.

#include "app/FontListView.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

inline QImage GrabCompleteList(app::TFontListView& view)
{
    QImage image = view.viewport()->grab().toImage();
    while (view.PreviewsWaiting()) {
        const QRegion rows = view.TakeWaitingRows();
        if (rows.isEmpty())
            break;
        QPainter painter(&image);
        // The region is drawn from the target offset on: its rows where they are.
        view.viewport()->render(&painter, rows.boundingRect().topLeft(), rows);
    }
    return image;
}
