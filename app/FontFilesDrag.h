#pragma once

// Font files dragged out of a font list: the source file of every selected face (the link
// itself for a face reached through one, else the font file and its second file), those that
// exist, once each, as file URLs that keep every byte of their names.

#include "app/FontFilesClipboard.h"

#include <QList>
#include <QStringList>

#include <vector>

class QMimeData;

namespace catalogue {
class TFontItem;
} // namespace catalogue

namespace app {

QStringList DraggedFontFiles(const std::vector<const catalogue::TFontItem*>& faces);
// The files in the forms of FontFilesData; nullptr when no file is left to drag.
QMimeData* FontFilesMimeData(const std::vector<const catalogue::TFontItem*>& faces,
                             TPreferredEffect effect = TPreferredEffect::Copy);

} // namespace app
