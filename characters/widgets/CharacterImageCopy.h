#pragma once

// "Copy as Image to Clipboard": the character drawn on a picture of the size the options
// give, placed on the clipboard as PNG.

#include "characters/FontCharacterMappings.h"

#include <QImage>
#include <QPalette>
#include <QSize>

namespace characters {

class TCharacterFonts;

inline constexpr int kDefaultImageWidth = 400;
inline constexpr int kDefaultImageHeight = 300;
inline constexpr int kMaximumImageSide = 10000;

// The picture's size: either side 0 or less gives 400 × 300; each side at most 10000.
QSize CharacterImageSize(int width, int height);
// The character drawn in clWindowText on clWindow; a null image when memory ran out.
QImage CharacterImage(TCharacterFonts& fonts, const TCellCharacter& cell, const QSize& size, const QPalette& palette);
// Reads the size from the options, draws and copies; the error box when drawing failed.
void CopyCharacterImage(TCharacterFonts& fonts, const TCellCharacter& cell, const QPalette& palette);

} // namespace characters
