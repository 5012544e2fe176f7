// A read shelved by the installed-font listing is taken once by the enumeration, and only
// while the file is as it was read.

#include "InstalledFontsTestSupport.h"

#include "platform/FontFileReadShelf.h"
#include "platform/PathBytes.h"

#include <gtest/gtest.h>


namespace {

using namespace qmtest;

// Builds a request for the encoded path with the SfntOrBitmap hint. Listing and enumeration build
// identical requests, so a shelved read matches on both path and kind.
fontfile::TFontReadRequest RequestFor(const QString& path)
{
    return fontfile::TFontReadRequest{platform::EncodePath(path).toStdString(), {}, fontfile::TFontKindHint::SfntOrBitmap};
}

// Gives the full name of the first face, or an empty string when the read found no faces, so a
// failed read fails the comparisons.
std::u16string FirstFullName(const fontfile::TFontReadResult& result)
{
    return result.Items.Empty() ? std::u16string() : result.Items[0].FaceFullName();
}

TEST(FontFileReadShelf, AReadIsTakenOnceAndOnlyWhileTheFileIsUnchanged)
{
    const QString folder = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/shelf");
    const QString path = folder + "/Shelved.ttf";
    // Empties the process-wide shelf, so no read left by another test can be taken here.
    platform::ClearShelvedFontReads();

    WriteSfntFont(path, u"Shelved Face");
    fontfile::TFontReadRequest listing = RequestFor(path);
    ASSERT_EQ(FirstFullName(platform::ReadAndShelveFontFile(listing)), u"Shelved Face");
    fontfile::TFontReadRequest enumeration = RequestFor(path);
    const auto taken = platform::TakeShelvedFontRead(enumeration);
    ASSERT_TRUE(taken);
    EXPECT_EQ(FirstFullName(*taken), u"Shelved Face");
    // The first take removed the entry, so the same request now finds nothing.
    EXPECT_FALSE(platform::TakeShelvedFontRead(enumeration)) << "a read is taken once";

    // Rewritten after the listing read it (another size and time): the enumeration reads it.
    fontfile::TFontReadRequest again = RequestFor(path);
    platform::ReadAndShelveFontFile(again);
    // Adds extra text so both the size and the time change after the read was shelved.
    WriteSfntFont(path, u"Rewritten Face", "longer than before");
    fontfile::TFontReadRequest afterChange = RequestFor(path);
    EXPECT_FALSE(platform::TakeShelvedFontRead(afterChange));

    // Another kind of read, or a new listing, finds nothing shelved.
    fontfile::TFontReadRequest fresh = RequestFor(path);
    platform::ReadAndShelveFontFile(fresh);
    fontfile::TFontReadRequest asType1 = RequestFor(path);
    asType1.KindHint = fontfile::TFontKindHint::Type1;
    // Only the kind hint differs, and that alone is enough to miss the shelved read.
    EXPECT_FALSE(platform::TakeShelvedFontRead(asType1));
    platform::ClearShelvedFontReads();
    fontfile::TFontReadRequest afterClear = RequestFor(path);
    EXPECT_FALSE(platform::TakeShelvedFontRead(afterClear));
}

TEST(FontFileReadShelf, TheListingReadsThroughTheReaderSetAtStart)
{
    const QString folder = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/shelf-reader");
    const QString path = folder + "/Read.ttf";
    WriteSfntFont(path, u"Read Face");
    platform::ClearShelvedFontReads();
    int reads = 0;
    // Counts each call and delegates to the library reader, so the test can see that the listing
    // goes through it.
    platform::SetFontFileReader([&](fontfile::TFontReadRequest& request) {
        ++reads;
        return fontfile::ReadFontFileFaces(request);
    });
    fontfile::TFontReadRequest listing = RequestFor(path);
    EXPECT_EQ(FirstFullName(platform::ReadAndShelveFontFile(listing)), u"Read Face");
    EXPECT_EQ(reads, 1);
    fontfile::TFontReadRequest enumeration = RequestFor(path);
    EXPECT_TRUE(platform::TakeShelvedFontRead(enumeration)) << "what the reader gave is shelved";

    // An empty function restores the built-in reader; the counter staying at 1 shows the old one
    // is no longer called.
    platform::SetFontFileReader({});
    fontfile::TFontReadRequest again = RequestFor(path);
    EXPECT_EQ(FirstFullName(platform::ReadAndShelveFontFile(again)), u"Read Face");
    EXPECT_EQ(reads, 1) << "the file reader itself again";
    platform::ClearShelvedFontReads();
}

} // namespace
