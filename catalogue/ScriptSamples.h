#pragma once

// A short text that shows a face which lacks characters of the preview text (a face made for
// one script: Lao, Khmer, Javanese...): the sample of the script the face covers most, or
// the face's first characters.

#include "catalogue/CharacterCoverage.h"

#include <QString>

namespace catalogue {

// The script with the most characters of the face, Latin and the characters shared by all
// scripts left out, chooses: its sample text when the face maps all of it, else up to
// kSampleLength of the face's letters of that script. A face with no other script gives its
// first visible characters. Empty for an empty coverage.
QString ScriptSample(const TCharacterCoverage& coverage);

inline constexpr int kSampleLength = 8;

} // namespace catalogue
