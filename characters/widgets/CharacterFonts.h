#pragma once

// The display fonts of the face whose characters are shown, by point size, made from the
// face's own file and kept while the face stays selected.

#include "platform/FontEngine.h"

#include <map>
#include <memory>

namespace catalogue {
class TFontItem;
}

namespace characters {

class TCharacterFonts {
public:
    void SetFace(catalogue::TFontItem* face);
    catalogue::TFontItem* Face() const { return FFace; }
    // The face's display font at points; none when it cannot be created.
    const platform::TDisplayFont* At(int points);
    // The preview size of the face (its cell as high as the points), at least 1.
    int PreviewSize(int points) const;

private:
    catalogue::TFontItem* FFace = nullptr;
    std::map<int, std::unique_ptr<platform::TDisplayFont>> FFonts;
};

} // namespace characters
