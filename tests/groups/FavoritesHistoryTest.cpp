// The favourite folders in their stored form, and the Back and Forward history.

#include "groups/BrowsePrevNext.h"
#include "groups/Favorites.h"
#include "settings/ApplicationRegistrySettings.h"

#include <gtest/gtest.h>

namespace {

using groups::TBrowsePrevNext;
using groups::TFavorites;

TEST(Favorites, StreamIsBomThenUtf16LeLinesWithCrLf)
{
    // Add stores a folder without its trailing slash, so "/a" after "/a/" counts as a duplicate
    // and Add returns false.
    TFavorites favorites;
    EXPECT_TRUE(favorites.Add(QStringLiteral("/a/")));
    EXPECT_TRUE(favorites.Add(QStringLiteral("/\u00e9")));
    EXPECT_FALSE(favorites.Add(QStringLiteral("/a")));
    // The expected 14 bytes are the 2-byte mark, then "/a", a CRLF and the second folder, each
    // character taking two bytes; the last line has no CRLF after it.
    EXPECT_EQ(favorites.SaveToStream(), QByteArray("\xFF\xFE/\0a\0\r\0\n\0/\0\xE9\0", 14));

    TFavorites read;
    ASSERT_TRUE(read.LoadFromStream(favorites.SaveToStream()));
    EXPECT_EQ(read.Folders(), (QStringList{"/a", "/\u00e9"}));
    // A stream holding only the mark is valid and yields an empty list.
    EXPECT_TRUE(read.LoadFromStream(QByteArray("\xFF\xFE", 2)));
    EXPECT_EQ(read.Count(), 0);
}

TEST(Favorites, DamagedStreamsGiveAnEmptyList)
{
    const QByteArray damaged[] = {
        QByteArray(),
        QByteArray("\xFE\xFF\0/", 4),        // another byte order
        QByteArray("\xFF\xFE/\0a", 5),        // half a character
        QByteArray("\xFF\xFE/\0\0\0a\0", 8),  // a NUL inside
    };
    // Each stream must fail, and the failed load must also clear the entry added before it rather
    // than keep it.
    for (const QByteArray& stream : damaged) {
        TFavorites favorites;
        favorites.Add(QStringLiteral("/kept before"));
        EXPECT_FALSE(favorites.LoadFromStream(stream)) << stream.toHex().toStdString();
        EXPECT_EQ(favorites.Count(), 0);
    }
}

TEST(Favorites, SettingsRoundTripMissingAndDamagedValue)
{
    auto& settings = settings::TFontViewerRegistrySettings::OpenApplicationSettings();
    TFavorites missing;
    missing.Add(QStringLiteral("/x"));
    // Load replaces the list even when it finds nothing, so the entry added just before is
    // dropped.
    missing.Load();
    EXPECT_EQ(missing.Count(), 0);

    TFavorites favorites;
    for (int i = 0; i < 20; ++i)
        favorites.Add(QStringLiteral("/folder %1").arg(i));
    favorites.Save();
    TFavorites read;
    read.Load();
    EXPECT_EQ(read.Folders(), favorites.Folders());

    // A damaged value written straight into the settings makes Load empty the list instead of
    // keeping the 20 folders it read before.
    settings.SaveFavorites(QByteArray("\x01\x02\x03", 3));
    read.Load();
    EXPECT_EQ(read.Count(), 0);
}

TEST(BrowsePrevNext, BackThenANewFolderDropsTheForwardEntries)
{
    TBrowsePrevNext history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.GoBy(-1));
    for (const char* folder : {"/A", "/B", "/C"})
        history.AddFolder(QLatin1String(folder));
    // Three folders leave the index at 2, so moving by -2 reaches index 0.
    EXPECT_EQ(history.GoBy(-2), QStringLiteral("/A"));
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_TRUE(history.CanGoForward());
    // Adding a folder after going back cuts off /B and /C, leaving /A and /D with the index on /D.
    history.AddFolder(QStringLiteral("/D"));
    ASSERT_EQ(history.Count(), 2);
    EXPECT_EQ(history.Entry(0), QStringLiteral("/A"));
    EXPECT_EQ(history.Entry(1), QStringLiteral("/D"));
    EXPECT_EQ(history.Index(), 1);
    // The same folder twice in a row is one entry.
    history.AddFolder(QStringLiteral("/D"));
    EXPECT_EQ(history.Count(), 2);
}

TEST(BrowsePrevNext, TenFoldersAndTheDropDownJumps)
{
    TBrowsePrevNext history;
    for (int i = 0; i < 10; ++i)
        history.AddFolder(QStringLiteral("/f%1").arg(i));
    // Older folders come newest first and stop at the given limit; with 15 asked, only the 9 that
    // exist come back.
    EXPECT_EQ(history.OlderFolders(15), (QStringList{"/f8", "/f7", "/f6", "/f5", "/f4", "/f3", "/f2", "/f1", "/f0"}));
    EXPECT_EQ(history.OlderFolders(3), (QStringList{"/f8", "/f7", "/f6"}));
    EXPECT_TRUE(history.NewerFolders(15).isEmpty());
    // The third entry of Back's drop-down (k = 2) moves back by three.
    EXPECT_EQ(history.GoBy(-(2 + 1)), QStringLiteral("/f6"));
    // Newer folders come nearest first, from index 6 up to the end.
    EXPECT_EQ(history.NewerFolders(15), (QStringList{"/f7", "/f8", "/f9"}));
    EXPECT_EQ(history.GoBy(1), QStringLiteral("/f7"));
    // Outside the list nothing moves.
    EXPECT_FALSE(history.GoBy(5));
    EXPECT_FALSE(history.GoBy(-8));
    EXPECT_EQ(history.Index(), 7);
    EXPECT_EQ(history.GoBy(-7), QStringLiteral("/f0"));
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.GoBy(9), QStringLiteral("/f9"));
    EXPECT_FALSE(history.CanGoForward());
}

} // namespace
