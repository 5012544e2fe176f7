/*
 * Checks TWideRegistry against a scratch registry store. Tests either plant raw typed values with
 * the fixture's Put and see how the accessor reports, reads, enumerates and deletes them, or write
 * through the accessor and compare the exact bytes that Raw returns. Type codes 1, 2, 3, 4 and 7
 * show up as the String, ExpandString, Binary, Integer and MultiString kinds. The expected
 * exception texts separate type errors from missing or unwritable data. Key tests cover paths
 * opened below the current key or from the root, and a local-machine root where opens and reads
 * fail quietly.
 */
#include "settings/WideRegistry.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

using platform::RegistryValue;
using settings::ERegistryException;
using settings::EStringListError;
using settings::TRegValueKind;
using settings::TWideRegistry;
using qmtest::Dword;
using qmtest::Utf16;

namespace {

const QString kKey = QStringLiteral("Software\\Brindlecote\\Quillmark\\2.0\\Test");

// Put and Raw go straight to the store with a numeric type and bytes, so a test can plant data the
// accessor would never write and check the encoding it does write.
class WideRegistryTest : public qmtest::ScratchRegistryTest {
protected:
    void SetUp() override
    {
        ScratchRegistryTest::SetUp();
        // Creation is allowed here. Every test assumes kKey is current, and ASSERT stops the test
        // if the key can't be opened.
        ASSERT_TRUE(FRegistry.OpenKey(kKey, true));
    }
    void Put(const QString& name, quint32 type, const QByteArray& data) { Store().SetValue(kKey, name, {type, data}); }
    std::optional<RegistryValue> Raw(const QString& name) { return Store().QueryValue(kKey, name); }

    TWideRegistry FRegistry;
};

// Returns the what() text of a std::exception thrown by call, or a marker when nothing is thrown,
// so a missing throw shows up as a plain string mismatch.
template <typename F>
std::string MessageOf(F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no exception)";
}

} // namespace

TEST_F(WideRegistryTest, KindsFollowTheTypeNumbersWithTheCrossing)
{
    // 5, 11 and 0xABCDEF have no kind and report Unknown. RegistryTypeFromKind maps Unknown to 0
    // and each other kind back to its own number.
    struct Case { quint32 type; TRegValueKind kind; };
    const Case cases[] = {
        {0, TRegValueKind::Unknown},      {1, TRegValueKind::String},
        {2, TRegValueKind::ExpandString}, {3, TRegValueKind::Binary},
        {4, TRegValueKind::Integer},      {7, TRegValueKind::MultiString},
        {5, TRegValueKind::Unknown},      {11, TRegValueKind::Unknown},
        {0xABCDEF, TRegValueKind::Unknown},
    };
    for (const Case& c : cases) {
        const QString name = QString::number(c.type);
        // Three bytes go in for every type, even 4, so the size check shows that GetDataInfoW
        // reports the byte count without checking it against the kind.
        Put(name, c.type, QByteArray(3, 'x'));
        TRegValueKind kind = TRegValueKind::String;
        int size = 0;
        ASSERT_TRUE(FRegistry.GetDataInfoW(name, kind, size)) << c.type;
        EXPECT_EQ(kind, c.kind) << c.type;
        EXPECT_EQ(size, 3);
        EXPECT_EQ(platform::RegistryTypeFromKind(c.kind), c.kind == TRegValueKind::Unknown ? 0u : c.type);
    }
    TRegValueKind kind;
    int size = 0;
    EXPECT_FALSE(FRegistry.GetDataInfoW("missing", kind, size));
    EXPECT_EQ(FRegistry.GetDataSizeW("missing"), -1);
    EXPECT_FALSE(FRegistry.ValueExistsW("missing"));
    EXPECT_TRUE(FRegistry.ValueExistsW("4"));
}

TEST_F(WideRegistryTest, ReadStringW)
{
    struct Case { const char* what; quint32 type; QByteArray data; const char* expected; const char* error; };
    // Text types read up to the first null, accepting a missing terminator and dropping any data
    // after it. Empty data reads as "" even under type 4, while a real dword, binary or
    // multi-string value throws a type error naming the value.
    const Case cases[] = {
        {"with its terminator", 1, Utf16("Quill \"mark\""), "Quill \"mark\"", nullptr},
        {"without a terminator", 1, Utf16("full text", false), "full text", nullptr},
        {"extra data after the null", 1, Utf16("head") + Utf16("tail"), "head", nullptr},
        {"expandable", 2, Utf16("$HOME/x"), "$HOME/x", nullptr},
        {"empty data", 1, QByteArray(), "", nullptr},
        {"empty data of another kind", 4, QByteArray(), "", nullptr},
        {"a dword", 4, Dword(7), nullptr, "Invalid data type for 'Value'"},
        {"binary", 3, Utf16("text"), nullptr, "Invalid data type for 'Value'"},
        {"multi-string", 7, Utf16("a") + QByteArray(2, '\0'), nullptr, "Invalid data type for 'Value'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Value", c.type, c.data);
        if (c.error) {
            EXPECT_EQ(MessageOf([&] { FRegistry.ReadStringW("Value"); }), c.error);
        } else {
            EXPECT_EQ(FRegistry.ReadStringW("Value").toStdString(), c.expected);
        }
    }
    // A missing value is not an error here: the result is a null QString.
    EXPECT_EQ(FRegistry.ReadStringW("missing"), QString());
}

TEST_F(WideRegistryTest, WriteStringWStoresTextWithItsTerminator)
{
    const QString text = QString::fromUtf8("Größe \xF0\x9F\x98\x80\r\nzwei");
    FRegistry.WriteStringW("Text", text);
    EXPECT_EQ(Raw("Text"), (RegistryValue{1, Utf16(text)}));
    // QString::size counts UTF-16 units and the emoji takes two, so 14 units plus the terminator
    // give 15 × 2 = 30 bytes.
    EXPECT_EQ(FRegistry.GetDataSizeW("Text"), (text.size() + 1) * 2);
    // Reading back under "text" shows that value names match regardless of case.
    EXPECT_EQ(FRegistry.ReadStringW("text"), text);
}

TEST_F(WideRegistryTest, MultiStrings)
{
    const QStringList list{"first", QString::fromUtf8("zwéi"), "3"};
    FRegistry.WriteMultiStringW("List", list);
    // Each entry carries its own null, then one more two-byte null closes the list.
    EXPECT_EQ(Raw("List"), (RegistryValue{7, Utf16("first") + Utf16(QString::fromUtf8("zwéi")) + Utf16("3") + QByteArray(2, '\0')}));
    QStringList back{"stale"};
    FRegistry.ReadMultiStringW("List", back);
    EXPECT_EQ(back, list);

    // An empty entry is refused before anything is written, so "Bad" never reaches the store.
    EXPECT_EQ(MessageOf([&] { FRegistry.WriteMultiStringW("Bad", {"a", "", "b"}); }), "Invalid empty string");
    EXPECT_THROW(FRegistry.WriteMultiStringW("Bad", {""}), EStringListError);
    EXPECT_FALSE(Raw("Bad")) << "nothing is written";

    struct Case { const char* what; QByteArray data; QStringList expected; };
    // Reading is lenient: no data or a lone closing null gives an empty list, missing closing
    // nulls still yield the entries, and the first empty entry ends the list, dropping "b".
    const Case cases[] = {
        {"empty value", QByteArray(), {}},
        {"only the closing null", QByteArray(2, '\0'), {}},
        {"no closing nulls", Utf16("a") + Utf16("b", false), {"a", "b"}},
        {"stops at the first empty entry", Utf16("a") + QByteArray(2, '\0') + Utf16("b"), {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Raw", 7, c.data);
        QStringList read{"stale"};
        FRegistry.ReadMultiStringW("Raw", read);
        EXPECT_EQ(read, c.expected);
    }
    Put("Text", 1, Utf16("a"));
    QStringList read;
    EXPECT_EQ(MessageOf([&] { FRegistry.ReadMultiStringW("Text", read); }), "Invalid data type for 'Text'");
}

TEST_F(WideRegistryTest, ValueNamesAndDeletion)
{
    FRegistry.WriteStringW(QString::fromUtf8("Ünïcode"), "x");
    FRegistry.WriteInteger("Number", 1);
    QStringList names{"stale"};
    FRegistry.GetValueNamesW(names);
    EXPECT_EQ(names, QStringList({QString::fromUtf8("Ünïcode"), "Number"}));
    // Deletion matches accented names regardless of case. The repeat returns false because the
    // value is already gone.
    EXPECT_TRUE(FRegistry.DeleteValueW(QString::fromUtf8("üNÏCODE")));
    EXPECT_FALSE(FRegistry.DeleteValueW(QString::fromUtf8("Ünïcode")));
    FRegistry.GetValueNamesW(names);
    EXPECT_EQ(names, QStringList({"Number"}));
}

TEST_F(WideRegistryTest, TypedValuesOfThePlatformAccessor)
{
    FRegistry.WriteInteger("Int", -5);
    FRegistry.WriteBool("Bool", true);
    FRegistry.WriteFloat("Float", 20.5);
    FRegistry.WriteBinaryData("Bin", QByteArray("\x01\x02", 2));
    // Integers are stored as a two's-complement type-4 dword, so -5 becomes 0xFFFFFFFB; a bool
    // becomes the dword 1.
    EXPECT_EQ(Raw("Int"), (RegistryValue{4, Dword(0xFFFFFFFBu)}));
    EXPECT_EQ(Raw("Bool"), (RegistryValue{4, Dword(1)}));
    EXPECT_EQ(Raw("Float")->type, 3u);
    // A float is stored as type-3 binary holding the eight bytes WriteFloat produces for 20.5.
    EXPECT_EQ(Raw("Float")->data, QByteArray::fromHex("0000000000803440"));
    EXPECT_EQ(FRegistry.ReadInteger("Int"), -5);
    EXPECT_TRUE(FRegistry.ReadBool("Bool"));
    EXPECT_EQ(FRegistry.ReadFloat("Float"), 20.5);
    EXPECT_EQ(FRegistry.ReadBinaryData("Bin"), QByteArray("\x01\x02", 2));

    Put("Seven", 4, Dword(7));
    EXPECT_TRUE(FRegistry.ReadBool("Seven")) << "any non-zero number is true";
    Put("Short", 3, QByteArray(4, '\0'));
    EXPECT_EQ(MessageOf([&] { FRegistry.ReadFloat("Short"); }), "Invalid data type for 'Short'");
    EXPECT_EQ(MessageOf([&] { FRegistry.ReadInteger("Short"); }), "Invalid data type for 'Short'");
    EXPECT_EQ(MessageOf([&] { FRegistry.ReadBinaryData("Int"); }), "Invalid data type for 'Int'");
    EXPECT_EQ(MessageOf([&] { FRegistry.ReadInteger("missing"); }), "Failed to get data for 'missing'");
    // A type-0 value, reported as Unknown, is still read as binary, though a dword value is
    // refused above.
    Put("None", 0, QByteArray("\x05", 1));
    EXPECT_EQ(FRegistry.ReadBinaryData("None"), QByteArray("\x05", 1));
}

TEST_F(WideRegistryTest, AFailedWriteRaises)
{
    // The hook makes the store throw during a replace. Each write here surfaces that as
    // ERegistryException, with a "Failed to set data" text naming the value.
    Store().SetBeforeReplaceHook([] { throw platform::RegistryHiveError("disk full"); });
    EXPECT_EQ(MessageOf([&] { FRegistry.WriteStringW("Name", "x"); }), "Failed to set data for 'Name'");
    EXPECT_EQ(MessageOf([&] { FRegistry.WriteMultiStringW("List", {"x"}); }), "Failed to set data for 'List'");
    EXPECT_THROW(FRegistry.WriteInteger("Int", 1), ERegistryException);
    Store().SetBeforeReplaceHook(nullptr);
}

TEST_F(WideRegistryTest, KeysOpenFromTheRootOrBelowTheOpenKey)
{
    EXPECT_EQ(FRegistry.CurrentPath(), kKey);
    ASSERT_TRUE(FRegistry.OpenKey("Child", true));
    EXPECT_EQ(FRegistry.CurrentPath(), kKey + "\\Child");
    // A leading backslash opens from the root, and CurrentPath then omits it.
    ASSERT_TRUE(FRegistry.OpenKey("\\Software", false));
    EXPECT_EQ(FRegistry.CurrentPath(), "Software");
    EXPECT_FALSE(FRegistry.OpenKey("\\Software\\Missing", false));
    EXPECT_FALSE(FRegistry.KeyExists("\\Software\\Missing"));
    // An empty path segment fails even with creation allowed.
    EXPECT_FALSE(FRegistry.OpenKey("\\Bad\\\\Name", true));
    FRegistry.CloseKey();
    EXPECT_FALSE(FRegistry.HasCurrentKey());
    EXPECT_TRUE(FRegistry.KeyExists(kKey + "\\Child"));
    EXPECT_TRUE(FRegistry.DeleteKey(kKey + "\\Child"));
    EXPECT_FALSE(FRegistry.KeyExists(kKey + "\\Child"));
}

TEST_F(WideRegistryTest, TheMachineRootHasNoHiveYet)
{
    // Under the local-machine root, opening fails even with creation, and value queries answer
    // false or a null string instead of throwing.
    TWideRegistry machine;
    machine.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.OpenKey("Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", false));
    EXPECT_FALSE(machine.OpenKey("Software\\Anything", true));
    EXPECT_FALSE(machine.KeyExists("Software"));
    EXPECT_FALSE(machine.ValueExistsW("x"));
    EXPECT_EQ(machine.ReadStringW("x"), QString());
}
