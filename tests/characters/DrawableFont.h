#pragma once

// A TrueType font that the font engine opens, built around a given cmap: one empty glyph.

#include "CmapBuilder.h"
#include "ReaderFixtures.h"

namespace cmaptest {

inline sfnttest::TByteVector DrawableFont(const sfnttest::TByteVector& cmap, const qmtest::TFaceNames& names = {})
{
    sfnttest::TByteVector hhea(36, 0);
    hhea[0] = 0;                      // version 1.0
    hhea[1] = 1;
    hhea[35] = 1;                     // numberOfHMetrics
    sfnttest::TSfntBuilder font;
    font.Table("OS/2", sfnttest::TOS2Fields{}.Build());
    font.Table("cmap", cmap);
    font.Table("glyf", sfnttest::TByteVector(4, 0));
    font.Table("head", sfnttest::THeadFields{}.Build());  // long loca offsets
    font.Table("hhea", hhea);
    font.Table("hmtx", {0x01, 0xF4, 0, 0});              // advance 500, no side bearing
    font.Table("loca", sfnttest::TByteVector(8, 0));       // glyph 0 is empty
    font.Table("maxp", sfnttest::MaxpTable(0, 0x5000, 1, false));
    font.Table("name", qmtest::NameTable(names));
    font.Table("post", sfnttest::TByteVector(32, 0));
    return font.Build();
}

} // namespace cmaptest
