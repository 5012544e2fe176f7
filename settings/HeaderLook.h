#pragma once

// The look of the list headers. In the "Aluminum" and "Dream" themes the headers draw
// themselves: the leftmost shown column on a gradient that ends in RGB(223,223,223) with a
// RGB(127,127,127) bottom line, every other column with a RGB(128,128,128) separator at its
// right edge. In the other themes the style draws them.

class QHeaderView;

namespace settings {

// The header takes the current look now and follows every later change.
void FollowHeaderLook(QHeaderView& header);

// Switches every following header; headers that follow later start in this look.
void SetOwnerDrawnHeaders(bool ownerDrawn);
bool OwnerDrawnHeaders();

// Whether the header is drawn by our own painting at the moment.
bool HeaderOwnerDrawn(const QHeaderView& header);

} // namespace settings
