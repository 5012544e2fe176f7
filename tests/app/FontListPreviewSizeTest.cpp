// Row heights of the font lists by preview size and screen resolution.

#include "app/FontListPreviewSize.h"

#include <gtest/gtest.h>

namespace {

TEST(FontListPreviewSize, RowHeightsByPreviewSizeAndResolution)
{
    const int heights[] = {21, 24, 27, 30, 36, 45};
    const int points[] = {14, 16, 18, 20, 24, 30};
    for (int index = 0; index < app::kPreviewSizeCount; ++index) {
        EXPECT_EQ(app::FontListRowHeight(true, index, 96), heights[index]) << index;
        EXPECT_EQ(app::PreviewPointSize(index), points[index]) << index;
        EXPECT_EQ(app::FontListRowHeight(false, index, 96), 17) << index;
    }
    EXPECT_EQ(app::FontListRowHeight(true, 2, 192), 54);
    EXPECT_EQ(app::FontListRowHeight(false, 2, 144), 26);  // 17 x 1.5, rounded
    // An index out of range is the default "Medium".
    EXPECT_EQ(app::FontListRowHeight(true, 9, 96), 27);
}

} // namespace
