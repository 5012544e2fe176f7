#pragma once

// Which files of a folder are worth a read request. A folder scan over a large tree (a whole
// system folder) meets hundreds of thousands of files, nearly none of them fonts: a file
// named with a font format's extension is read; a file without any extension is read when its
// first bytes are those of a font format; a file named as something else is not a font.

#include <string>
#include <string_view>

namespace fontfile {

// .ttf .otf .ttc .otc .fon .fnt .pfm .pfb .pfa .afm .t1, in any letter case.
bool HasFontFileExtension(std::string_view fileName);

// The file starts with the signature of an SFNT font or collection, a bitmap font file, or a
// Type 1 outline or metrics file. False when it cannot be read.
bool StartsLikeFontFile(const std::string& fileName);

// The rule above: a font extension, or no extension and a font signature.
bool IsFontFileCandidate(const std::string& fileName);

} // namespace fontfile
