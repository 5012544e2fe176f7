#pragma once

// The one operation by which the catalogue reads a font file: given one or two file names and
// a kind hint, the records of all faces in the file, or a placeholder when nothing can be read.

#include "GeneralFontInfo.h"

#include <cstdint>
#include <string>

namespace fontfile {

enum class TFontKindHint : std::uint8_t {
    Unknown = 0,
    SfntOrBitmap = 1,  // a TrueType/OpenType font, a collection or a bitmap font file
    Type1 = 2,         // a Type 1 metrics file with its outline file, or an outline file alone
};

struct TFontReadRequest {
    std::string FirstFile;
    // The outline file of a Type 1 font; may be empty, and is filled in when the reading
    // finds the outline file itself.
    std::string SecondFile;
    TFontKindHint KindHint = TFontKindHint::Unknown;

    bool operator==(const TFontReadRequest&) const = default;
};

// A reader's failure is not lost: the faces it concerns carry font kind 8, and the text of the
// first such failure is kept for whoever wants to show it.
struct TFontReadResult {
    TGeneralFontInfoList Items;
    std::string FailureText;

    bool operator==(const TFontReadResult&) const = default;
};

// True for the names of Type 1 outline files (.pfb, .pfa, .t1, without regard to case).
bool IsType1OutlineFileName(const std::string& fileName);

// The metrics file (.afm or .pfm) whose face is the face of a Type 1 outline file: beside it,
// or a .pfm in its "pfm" folder, that finds this outline file as its own. Empty when the
// outline file stands alone (and is then read as a face of its own).
std::string FindType1MetricsFile(const std::string& outlineFile);

// Reads the faces of the request's file. A collection that fails to load is the one failure
// that reaches the caller (FontException, or FontStreamError when the file cannot be read).
TFontReadResult ReadFontFileFaces(TFontReadRequest& request);

} // namespace fontfile
