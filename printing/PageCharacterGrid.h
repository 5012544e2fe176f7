#pragma once

// One page of the character-set report.

#include "ReportPagination.h"

namespace printing {

struct TPageCharacterGrid {
    int Face = 0;  // index in the report's faces
    TPageRows Rows;
};

} // namespace printing
