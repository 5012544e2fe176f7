// Compressed resource groups: the stored form written and read back, lookups by name and the
// corrupt forms that must read as missing resources.

#include "support/BcxResourceGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::TbcxResourceGroup;
using support::TbcxResourceGroupInline;

// Turns text into the byte vector that the group stores and returns.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Builds a group of three resources, one of them empty and one several thousand bytes long, and
// returns it in its stored form; each test starts from these bytes.
std::vector<std::uint8_t> StoredGroup()
{
    TbcxResourceGroupInline group;
    group.Group().Assign(TbcxResourceGroup::Build({
        {"Blocks.txt", "ucd/Blocks.txt", Bytes("0000..007F; Basic Latin\n")},
        {"UnicodeData.txt", "ucd/UnicodeData.txt", Bytes(std::string(5000, 'x') + "\0\xFF end")},
        {"Empty.txt", "", {}},
    }));
    return group.StoreData();
}

TEST(BcxResourceGroup, AStoredGroupReadsBackByteIdentical)
{
    const std::vector<std::uint8_t> stored = StoredGroup();
    // The first byte holds 63, the length of the signature in bytes 1 to 63, so the stored form
    // opens with 64 bytes before the group's own data.
    ASSERT_EQ(stored[0], 63);
    const std::string signature(stored.begin() + 1, stored.begin() + 64);
    EXPECT_EQ(signature.rfind("BcxResourceGroupInline v1.0 - ", 0), 0u);
    EXPECT_NE(signature.find("Brindlecote"), std::string::npos);
    EXPECT_NE(signature.find("2004"), std::string::npos);

    TbcxResourceGroupInline read;
    read.LoadData(stored);
    std::vector<std::uint8_t> file;
    read.Group().GetResource("Blocks.txt", file);
    EXPECT_EQ(file, Bytes("0000..007F; Basic Latin\n"));
    read.Group().GetResource("UnicodeData.txt", file);
    EXPECT_EQ(file, Bytes(std::string(5000, 'x') + "\0\xFF end"));
    read.Group().GetResource("Empty.txt", file);
    EXPECT_TRUE(file.empty());
    // Written again, the group is the same.
    EXPECT_EQ(read.StoreData(), stored);
}

TEST(BcxResourceGroup, NamesAreFoundWithoutRegardToCase)
{
    TbcxResourceGroupInline read;
    read.LoadData(StoredGroup());
    // The vector starts non-empty so the checks show that GetResource replaces its contents
    // instead of appending to them.
    std::vector<std::uint8_t> file{1, 2, 3};
    read.Group().GetResource("BLOCKS.TXT", file);
    EXPECT_EQ(file, Bytes("0000..007F; Basic Latin\n"));
    read.Group().GetResource("blocks.txt", file);
    EXPECT_EQ(file, Bytes("0000..007F; Basic Latin\n"));
}

TEST(BcxResourceGroup, MissingAndReleasedResourcesRaiseNotFound)
{
    TbcxResourceGroupInline read;
    read.LoadData(StoredGroup());
    std::vector<std::uint8_t> file{1, 2, 3};
    try {
        read.Group().GetResource("Scripts.txt", file);
        FAIL() << "no exception";
    } catch (const support::EResourceNotFound& error) {
        EXPECT_STREQ(error.what(), "Resource Scripts.txt not found.");
    }
    // A lookup that misses leaves the output vector empty rather than holding its earlier bytes.
    EXPECT_TRUE(file.empty());
    // After Clear no resource is found, even one that was there before.
    read.Group().Clear();
    EXPECT_THROW(read.Group().GetResource("Blocks.txt", file), support::EResourceNotFound);
}

TEST(BcxResourceGroup, CorruptStoredDataShowsAsMissingResources)
{
    const std::vector<std::uint8_t> good = StoredGroup();
    std::vector<std::uint8_t> otherMaker = good;
    // Changing a single byte of the signature must make the whole group unreadable.
    otherMaker[40] = 'X';  // inside "Brindlecote"
    std::vector<std::uint8_t> damagedBody = good;
    // Every byte from offset 70 on is flipped by XOR with 0x5A, so the signature and the bytes
    // right after it stay as written while the body is damaged.
    for (std::size_t i = 70; i < damagedBody.size(); ++i)
        damagedBody[i] ^= 0x5A;
    std::vector<std::uint8_t> wrongSize = good;
    // Byte 64 is the first one after the 64-byte signature block; flipping its low bit changes the
    // stored size so that it no longer matches the body.
    wrongSize[64] ^= 0x01;
    const struct {
        const char* Case;
        std::vector<std::uint8_t> Stored;
    } cases[] = {
        {"empty", {}},
        {"shorter than its signature", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"another maker", otherMaker},
        {"size cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 66)},
        {"damaged body", damagedBody},
        {"size that does not match the body", wrongSize},
        {"body cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
    };
    // Each corrupt form loads without an exception and shows up only as a missing resource at
    // lookup.
    for (const auto& c : cases) {
        TbcxResourceGroupInline read;
        read.LoadData(c.Stored);
        std::vector<std::uint8_t> file;
        EXPECT_THROW(read.Group().GetResource("Blocks.txt", file), support::EResourceNotFound) << c.Case;
    }
    // The signature alone is an empty group, not a corrupt one.
    TbcxResourceGroupInline signatureOnly;
    // Exactly the 64 signature bytes, with nothing after them.
    signatureOnly.LoadData(std::vector<std::uint8_t>(good.begin(), good.begin() + 64));
    EXPECT_TRUE(signatureOnly.Group().Empty());
}

TEST(BcxResourceGroup, ADamagedEntryTableIsNotReadPastItsEnd)
{
    // The bare group, without the inline signature, holding one three-byte resource.
    std::vector<std::uint8_t> group = TbcxResourceGroup::Build({{"Blocks.txt", "", Bytes("abc")}});
    // The entry's data said to lie far beyond the group.
    group[2 + 2 + 10 + 2] = 0xFF;
    group[2 + 2 + 10 + 2 + 3] = 0x7F;
    TbcxResourceGroup read;
    read.Assign(group);
    std::vector<std::uint8_t> file;
    EXPECT_THROW(read.GetResource("Blocks.txt", file), support::EResourceNotFound);
    // Every prefix of the damaged group, from zero bytes up to one short of its full length, must
    // also read as missing rather than be read past its end.
    for (std::size_t length = 0; length < group.size(); ++length) {
        read.Assign(std::vector<std::uint8_t>(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_THROW(read.GetResource("Blocks.txt", file), support::EResourceNotFound) << length;
    }
}

} // namespace
