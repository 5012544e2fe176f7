#pragma once

// The faces read from font files, kept for the process while the files are unchanged: a full
// enumeration lists every registered file as new and would read each again. A read that
// failed is not kept, so the next run tries again.

#include "fontfile/FontFileFaces.h"

#include <optional>

namespace catalogue {

// What was read for request (its files and kind) while they had the stamps they have now;
// the outline file found then is filled into request.
std::optional<fontfile::TFontReadResult> KeptFontRead(fontfile::TFontReadRequest& request);
// Keeps what was read for request; asked is the request as it was before the reading (the
// reading may fill in the outline file). Files changed too recently to be told from their next
// change are not kept.
void KeepFontRead(const fontfile::TFontReadRequest& asked, const fontfile::TFontReadRequest& read,
                  const fontfile::TFontReadResult& result);

} // namespace catalogue
