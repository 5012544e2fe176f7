#pragma once

// The faces an export works on: copies of the list's faces, made in the main thread before
// the run, so that the run never touches a face the list may free meanwhile; and the order
// the web pages list them in.

#include "catalogue/FontItem.h"

#include <memory>
#include <vector>

namespace webexport {

using TExportFaces = std::vector<std::unique_ptr<catalogue::TFontItem>>;

// A detached copy with everything the texts, placeholders and drawing of a face read.
std::unique_ptr<catalogue::TFontItem> SnapshotFace(const catalogue::TFontItem& face);
TExportFaces SnapshotFaces(const std::vector<catalogue::TFontItem*>& faces);

// Letter group of the display name, then family name, weight, italic, font kind and file.
void SortForWebExport(TExportFaces& faces);

} // namespace webexport
