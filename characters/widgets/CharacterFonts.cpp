#include "CharacterFonts.h"

#include "catalogue/FontItem.h"

#include <algorithm>

namespace characters {

namespace {

// A handful of sizes are in use at once (grid, zoom, image copy); more means the user went
// through the sizes, and the oldest are let go.
constexpr std::size_t kFontsKept = 8;

} // namespace

void TCharacterFonts::SetFace(catalogue::TFontItem* face)
{
    FFonts.clear();
    FFace = face;
}

const platform::TDisplayFont* TCharacterFonts::At(int points)
{
    if (!FFace || points <= 0)
        return nullptr;
    auto found = FFonts.find(points);
    if (found == FFonts.end()) {
        if (FFonts.size() >= kFontsKept)
            FFonts.clear();
        found = FFonts.emplace(points, FFace->CreateDisplayFont(points)).first;
    }
    return found->second.get();
}

int TCharacterFonts::PreviewSize(int points) const
{
    return FFace ? std::max(1, FFace->PreviewSize(points)) : std::max(1, points);
}

} // namespace characters
