// The headers' own look of the "Aluminum" and "Dream" themes: which headers take it, and the
// pixels it draws compared with the style's header.

#include "settings/HeaderLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>

#include <memory>

namespace {

using settings::FollowHeaderLook;
using settings::HeaderOwnerDrawn;
using settings::SetOwnerDrawnHeaders;

// A list of three columns 100, 120 and 140 pixels wide.
std::unique_ptr<QTreeWidget> MakeList(bool follow)
{
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(true);
    for (int column = 0; column < 3; ++column)
        list->header()->resizeSection(column, 100 + 20 * column);
    list->resize(500, 200);
    if (follow)
        FollowHeaderLook(*list->header());
    return list;
}

QImage Render(QHeaderView& header)
{
    header.resize(header.width(), header.sizeHint().height());
    return header.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor Pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

class HeaderLookTest : public ::testing::Test {
protected:
    void TearDown() override { SetOwnerDrawnHeaders(false); }
};

TEST_F(HeaderLookTest, FollowingHeadersSwitchBothWaysAndNewOnesStartInTheCurrentLook)
{
    auto following = MakeList(true);
    auto other = MakeList(false);
    EXPECT_FALSE(HeaderOwnerDrawn(*following->header()));

    SetOwnerDrawnHeaders(true);
    EXPECT_TRUE(HeaderOwnerDrawn(*following->header()));
    EXPECT_FALSE(HeaderOwnerDrawn(*other->header())) << "a header that does not follow keeps the style";
    auto later = MakeList(true);
    EXPECT_TRUE(HeaderOwnerDrawn(*later->header()));

    SetOwnerDrawnHeaders(false);
    EXPECT_FALSE(HeaderOwnerDrawn(*following->header()));
    EXPECT_FALSE(HeaderOwnerDrawn(*later->header()));
    EXPECT_EQ(following->header()->style(), QApplication::style());
}

TEST_F(HeaderLookTest, TheLeftmostShownColumnHasTheGradientAndTheOthersTheirSeparator)
{
    auto list = MakeList(true);
    QHeaderView& header = *list->header();
    const QImage styled = Render(header);
    SetOwnerDrawnHeaders(true);
    const QImage drawn = Render(header);
    ASSERT_EQ(drawn.size(), styled.size());
    EXPECT_NE(drawn, styled);
    const int h = drawn.height();
    ASSERT_GT(h, 8);

    // The first column: a gradient down to RGB(223,223,223) above a RGB(127,127,127) line.
    EXPECT_EQ(Pixel(drawn, 50, h - 1), QColor(127, 127, 127));
    const QColor nearEnd = Pixel(drawn, 3, h - 2);
    EXPECT_NEAR(nearEnd.red(), 223, 3);
    EXPECT_EQ(nearEnd.red(), nearEnd.blue());
    EXPECT_GT(Pixel(drawn, 3, 0).red(), nearEnd.red()) << "lighter at the top";

    // The second and third columns: a RGB(128,128,128) line at the right edge from the third
    // pixel row to the fourth from the bottom, none outside it and no bottom line.
    for (const int right : {100 + 120 - 1, 100 + 120 + 140 - 1}) {
        SCOPED_TRACE(right);
        EXPECT_EQ(Pixel(drawn, right, 2), QColor(128, 128, 128));
        EXPECT_EQ(Pixel(drawn, right, h - 4), QColor(128, 128, 128));
        EXPECT_NE(Pixel(drawn, right, 1), QColor(128, 128, 128));
        EXPECT_NE(Pixel(drawn, right, h - 3), QColor(128, 128, 128));
        EXPECT_NE(Pixel(drawn, right - 20, h - 1), QColor(127, 127, 127));
    }

    // Moved to the front, the third column takes the gradient; the first gets a separator.
    header.moveSection(2, 0);
    const QImage moved = Render(header);
    EXPECT_EQ(Pixel(moved, 70, h - 1), QColor(127, 127, 127));
    EXPECT_EQ(Pixel(moved, 140 + 100 - 1, 5), QColor(128, 128, 128));
    // Hidden, the next one shown is the leftmost.
    header.hideSection(2);
    const QImage hidden = Render(header);
    EXPECT_EQ(Pixel(hidden, 50, h - 1), QColor(127, 127, 127));
    EXPECT_NE(Pixel(hidden, 99, 5), QColor(128, 128, 128));

    SetOwnerDrawnHeaders(false);
    header.showSection(2);
    header.moveSection(0, 2);
    EXPECT_EQ(Render(header), styled) << "the style's header comes back as it was";
}

} // namespace
