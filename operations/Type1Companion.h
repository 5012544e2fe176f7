#pragma once

// A Type 1 font is a metrics file (.pfm, .afm) and an outline file (.pfb, .pfa, .t1): half a
// pair is no font (an outline file alone is one).

#include <QString>

namespace operations {

// Why the outline file of metricsFile cannot be used: outlineFile is the one the reader found
// (empty when none); the text names the file expected beside the metrics file. Empty when
// the outline file is a readable file.
QString MissingOutlineText(const QString& metricsFile, const QString& outlineFile);

} // namespace operations
