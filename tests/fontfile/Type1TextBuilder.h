#pragma once

// Builders for the text files of Type 1 fonts: Adobe font metrics files (.afm) and outline
// files (the clear text of a .pfa/.t1 file, or the same text as the first segment of a .pfb
// file, followed by a few encrypted bytes). The defaults make a well-formed regular face.

#include <cstdint>
#include <string>
#include <vector>

namespace qmtest {

struct TType1Names {
    std::string FontName = "TestSerif-Regular";
    std::string FullName = "Test Serif Regular";
    std::string FamilyName = "Test Serif";
    std::string Weight = "Roman";
    std::string ItalicAngle = "0";
    std::string IsFixedPitch = "false";
    std::string EncodingScheme = "AdobeStandardEncoding";  // .afm only
    std::string Notice = "(c) Test Foundry";
    int KernPairs = 2;  // .afm only; negative: no kerning data
};

inline std::vector<std::uint8_t> BuildAfm(const TType1Names& names = {})
{
    std::string text = "StartFontMetrics 4.1\n"
                       "Comment Generated for the tests\n"
                       "FontName " + names.FontName + "\n"
                       "FullName " + names.FullName + "\n"
                       "FamilyName " + names.FamilyName + "\n"
                       "Weight " + names.Weight + "\n"
                       "ItalicAngle " + names.ItalicAngle + "\n"
                       "IsFixedPitch " + names.IsFixedPitch + "\n"
                       "Notice " + names.Notice + "\n"
                       "EncodingScheme " + names.EncodingScheme + "\n"
                       "FontBBox -168 -281 1000 924\n"
                       "StartCharMetrics 1\n"
                       "C 65 ; WX 722 ; N A ; B 15 0 706 674 ;\n"
                       "EndCharMetrics\n";
    if (names.KernPairs >= 0) {
        text += "StartKernData\nStartKernPairs " + std::to_string(names.KernPairs) + "\n";
        for (int i = 0; i < names.KernPairs; ++i)
            text += "KPX A V -80\n";
        text += "EndKernPairs\nEndKernData\n";
    }
    text += "EndFontMetrics\n";
    return {text.begin(), text.end()};
}

inline std::string Type1ClearText(const TType1Names& names = {})
{
    return "%!PS-AdobeFont-1.0: " + names.FontName + " 1.00\n"
           "% " + names.Notice + "\n"
           "12 dict begin\n"
           "/FontInfo 9 dict dup begin\n"
           "/version (1.00) readonly def\n"
           "/Notice (" + names.Notice + ") readonly def\n"
           "/FullName (" + names.FullName + ") readonly def\n"
           "/FamilyName (" + names.FamilyName + ") readonly def\n"
           "/Weight (" + names.Weight + ") readonly def\n"
           "/ItalicAngle " + names.ItalicAngle + " def\n"
           "/isFixedPitch " + names.IsFixedPitch + " def\n"
           "end readonly def\n"
           "/FontName /" + names.FontName + " def\n"
           "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
           "/FontBBox {-168 -281 1000 924} readonly def\n"
           "/Encoding StandardEncoding def\n"
           "currentdict end\n"
           "currentfile eexec\n";
}

// asPfb: the clear text as the first segment of a .pfb file; else the text of a .pfa/.t1 file.
inline std::vector<std::uint8_t> BuildType1Outline(const TType1Names& names = {}, bool asPfb = false)
{
    const std::string text = Type1ClearText(names);
    const std::vector<std::uint8_t> encrypted = {0xD9, 0xD6, 0x6F, 0x63, 0x3B, 0x84, 0x6A, 0x98};
    std::vector<std::uint8_t> out;
    if (asPfb) {
        const auto length = static_cast<std::uint32_t>(text.size());
        out = {0x80, 0x01};  // segment marker, clear text
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(length >> shift));  // segment length, little-endian
    }
    out.insert(out.end(), text.begin(), text.end());
    if (asPfb) {
        const auto length = static_cast<std::uint32_t>(encrypted.size());
        out.insert(out.end(), {0x80, 0x02});  // segment marker, binary
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(length >> shift));
    }
    out.insert(out.end(), encrypted.begin(), encrypted.end());
    if (asPfb)
        out.insert(out.end(), {0x80, 0x03});  // end of file
    return out;
}

} // namespace qmtest
