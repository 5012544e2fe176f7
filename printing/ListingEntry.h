#pragma once

// One face of the font listings: its name and file on a line, then its lines in the face.

#include <QRect>

class QPainter;

namespace printing {

struct TReportFace;
class TReportFaceFonts;

// Draws the entry whose top left is rect's; secondLine adds Line2 13 mm below the entry top.
void DrawListingEntry(QPainter& painter, TReportFaceFonts& fonts, const TReportFace& face, const QRect& rect,
                      bool secondLine);

} // namespace printing
