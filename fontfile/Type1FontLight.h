#pragma once

// A PostScript Type 1 font: its metrics file (a printer font metrics file .PFM beside a .PFB
// outline file, or an Adobe font metrics file .AFM beside a .PFB, .PFA or .T1 outline file)
// with the outline file, or an outline file alone. Of a pair only the metrics file is read;
// the outline file must merely exist. An outline file alone is read from its clear text.

#include "ExtendedFontInfo.h"
#include "GeneralFontInfo.h"

#include <string>

namespace fontfile {

class TType1FontLight {
public:
    TType1FontLight() = default;
    TType1FontLight(const TType1FontLight&) = delete;
    TType1FontLight& operator=(const TType1FontLight&) = delete;

    // True when metricsFile is a metrics file of a PostScript font (an Adobe font metrics file
    // under any name, or a printer font metrics file) and outlineFile exists as a file. Never
    // raises.
    static bool IsValidPair(const std::string& metricsFile, const std::string& outlineFile);

    // True when outlineFile starts like a Type 1 outline file (.pfb segments or .pfa/.t1 text).
    // Never raises.
    static bool IsValidOutline(const std::string& outlineFile);

    // Fills Item() from the metrics file, of either kind; raises when the file cannot be opened.
    void LoadFromFile(const std::string& metricsFile);
    // Fills Item() from the clear text of an outline file read without its metrics file;
    // raises when the file cannot be opened.
    void LoadFromOutline(const std::string& outlineFile);
    // Kerning pair count and copyright notice of a metrics file, or the notice of an outline
    // file; leaves the record alone when a printer font metrics file has no names. Raises when
    // the file cannot be opened.
    void ReadExtendedInfo(const std::string& fontFile, TExtendedFontInfoRecord& record);

    TGeneralFontInfoItem& Item() { return FItem; }
    const TGeneralFontInfoItem& Item() const { return FItem; }

private:
    void LoadFromPfm(const std::string& metricsFile);
    // The names of a PostScript font, mapped as the printer font metrics fields are.
    void SetNames(const std::u16string& familyName, const std::u16string& postScriptName);

    TGeneralFontInfoItem FItem;
};

} // namespace fontfile
