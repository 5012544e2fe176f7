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

// A font whose letters A-Z are one empty glyph of the given advance (units of 2048 an em), so
// that which of several files of one family name the font engine took shows in a measured width.
inline sfnttest::TByteVector AdvanceFont(std::uint16_t advance, const qmtest::TFaceNames& names)
{
    sfnttest::TByteVector hhea(36, 0);
    hhea[1] = 1;                      // version 1.0
    hhea[35] = 2;                     // numberOfHMetrics
    sfnttest::TSfntBuilder font;
    font.Table("OS/2", sfnttest::TOS2Fields{}.Build());
    font.Table("cmap", Cmap({{3, 1, Format4({{0x41, 0x5A, static_cast<std::uint16_t>(1 - 0x41), {}}})}}));
    font.Table("glyf", sfnttest::TByteVector(4, 0));
    font.Table("head", sfnttest::THeadFields{}.Build());
    font.Table("hhea", hhea);
    font.Table("hmtx", {0x01, 0xF4, 0, 0, static_cast<std::uint8_t>(advance >> 8), static_cast<std::uint8_t>(advance), 0, 0});
    font.Table("loca", sfnttest::TByteVector(12, 0));      // both glyphs are empty
    font.Table("maxp", sfnttest::MaxpTable(0, 0x5000, 2, false));
    font.Table("name", qmtest::NameTable(names));
    font.Table("post", sfnttest::TByteVector(32, 0));
    return font.Build();
}

} // namespace cmaptest
