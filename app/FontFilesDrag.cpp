/*
 * Turns the selected faces into a file list for a drag and hands it to FontFilesData, which builds
 * the data object, or nullptr when the list is empty.
 */
#include "app/FontFilesDrag.h"

#include "catalogue/FontItem.h"
#include "platform/FileOperations.h"


namespace app {

QStringList DraggedFontFiles(const std::vector<const catalogue::TFontItem*>& faces)
{
    QStringList files;
    // Empty paths, files already listed and paths that no longer exist are dropped, so each file
    // appears once, in selection order.
    const auto keep = [&files](const QString& file) {
        if (!file.isEmpty() && !files.contains(file) && platform::PathEntryExists(file))
            files << file;
    };
    for (const catalogue::TFontItem* face : faces) {
        if (!face)
            continue;
        if (face->ViaShortcut()) {
            keep(face->ShortcutPath());
            continue;
        }
        keep(face->FontFile());
        keep(face->SecondFile());
    }
    return files;
}

QMimeData* FontFilesMimeData(const std::vector<const catalogue::TFontItem*>& faces, TPreferredEffect effect)
{
    return FontFilesData(DraggedFontFiles(faces), effect);
}

} // namespace app
