// quillmark-cli chars, charname and findchar, run as a process on generated fonts and on
// real faces of the test set-up (a collection, a bitmap .fon face, a symbol face, a Type 1
// face with its real outline file).

#include "CmapBuilder.h"
#include "DrawableFont.h"
#include "IsolatedEnvironment.h"
#include "LegacyFontBuilder.h"
#include "ReaderFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

namespace {

// ExitCode stays -1 when the process times out or does not exit normally. Objects holds one entry
// per non-empty standard-output line, and Error holds standard error.
struct TCliRun {
    int ExitCode = -1;
    QList<QJsonObject> Objects;
    QByteArray Error;
};

TCliRun RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    TCliRun run;
    // On a timeout or crash the run comes back with ExitCode -1 and no objects, so the exit-code
    // assertions fail plainly.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Error = process.readAllStandardError();
    // Each line is parsed on its own. A line that is not a JSON object gives an empty QJsonObject
    // rather than stopping the parse.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.Objects << QJsonDocument::fromJson(line).object();
    return run;
}

QString Root()
{
    // The static lambda runs once per test process. It wipes the folder and writes both generated
    // fonts, and later tests add their own files to the same folder.
    static const QString root = [] {
        const std::string folder = qmtest::IsolatedEnvironment::Global().Scratch() + "/cli-characters";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        using namespace cmaptest;
        // Symbol characters at 0xF020..0xF0FF but none at 0xF0A1.
        sfnttest::WriteFile(folder + "/symbol.ttf",
                            cmaptest::DrawableFont(Cmap({{3, 0, Format4({{0xF020, 0xF0A0, 0, {}}, {0xF0A2, 0xF0FF, 0, {}}})}})));
        // Digits 0 to 5 and capital letters, under both Unicode subtables.
        sfnttest::WriteFile(folder + "/digits.ttf",
                            cmaptest::DrawableFont(Cmap({{3, 1, Format4({{0x30, 0x35, 0, {}}})},
                                               {3, 10, Format12({{0x30, 0x35, 1}, {0x41, 0x5A, 7}})}})));
        return QString::fromStdString(folder);
    }();
    return root;
}

QStringList Captions(const QJsonObject& face)
{
    QStringList captions;
    for (const QJsonValue& block : face.value("Blocks").toArray())
        captions << block.toObject().value("Caption").toString();
    return captions;
}

TEST(CharacterCommands, CharsOfGeneratedFaces)
{
    const TCliRun run = RunCli({"chars", Root() + "/symbol.ttf", Root() + "/digits.ttf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    ASSERT_EQ(run.Objects.size(), 2);
    const QJsonObject symbol = run.Objects[0];
    EXPECT_EQ(symbol.value("CmapKind").toInt(), 3);
    // 223 is 0xF020..0xF0A0 (129 codes) plus 0xF0A2..0xF0FF (94 codes). The caption's 224 is the
    // full span 0xF020..0xF0FF.
    EXPECT_EQ(symbol.value("CharacterCount").toInt(), 223);
    EXPECT_EQ(Captions(symbol), QStringList{"Symbol (223 of 224)"});
    const QJsonObject block = symbol.value("Blocks").toArray().at(0).toObject();
    // Pinning the key count to 7 makes an added or dropped field fail this test even though only
    // four keys are compared.
    EXPECT_EQ(block.keys().size(), 7);
    EXPECT_EQ(block.value("StartCode").toInt(), 0xF000);
    EXPECT_EQ(block.value("EndCode").toInt(), 0xF0FF);
    EXPECT_EQ(block.value("FirstCode").toInt(), 0xF020);
    EXPECT_EQ(block.value("Count").toInt(), 223);

    const QJsonObject digits = run.Objects[1];
    EXPECT_EQ(digits.value("file").toString(), Root() + "/digits.ttf");
    EXPECT_EQ(digits.value("CmapKind").toInt(), 2);  // walked through (3, 10) only
    EXPECT_EQ(digits.value("StandardCharacterSet").toBool(), false);
    // The six digits 0x30..0x35 and the 26 letters 0x41..0x5A give 32, and all of them fall in
    // Basic Latin.
    EXPECT_EQ(digits.value("CharacterCount").toInt(), 6 + 26);
    EXPECT_EQ(Captions(digits), QStringList{"Basic Latin (32 of 128)"});
}

TEST(CharacterCommands, CharsOfRealFaces)
{
    const QString collection = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    const QString bitmap = QStringLiteral("/usr/share/wine/fonts/coure.fon");
    const QString outline = QStringLiteral("/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb");
    if (!QFileInfo::exists(collection) || !QFileInfo::exists(bitmap) || !QFileInfo::exists(outline))
        GTEST_SKIP() << "the collection, bitmap or Type 1 fonts of the test set-up are not installed";
    // A Type 1 face: generated metrics beside a real outline file.
    const QString type1 = Root() + "/NimbusSans.pfm";
    qmtest::TPfmFields pfm;
    pfm.FaceName = "Nimbus Sans";
    pfm.PostScriptName = "NimbusSans-Regular";
    qmtest::WriteFile(type1.toStdString(), qmtest::BuildPfm(pfm));
    // The outline is copied beside the metrics under the same base name. The old copy is removed
    // first because QFile::copy does not overwrite an existing file.
    QFile::remove(Root() + "/NimbusSans.pfb");
    ASSERT_TRUE(QFile::copy(outline, Root() + "/NimbusSans.pfb"));

    const TCliRun run = RunCli({"chars", collection, bitmap, type1});
    ASSERT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    // Three files give four lines because each of the collection's two members gets its own
    // object.
    ASSERT_EQ(run.Objects.size(), 4);
    // Each member of the collection from its own tables.
    EXPECT_EQ(run.Objects[0].value("FontKind").toInt(), 4);
    EXPECT_EQ(run.Objects[0].value("CharacterCount").toInt(), 34600);
    EXPECT_EQ(run.Objects[1].value("CharacterCount").toInt(), 34599);
    EXPECT_EQ(Captions(run.Objects[0]).first(), QStringLiteral("Basic Latin (96 of 128)"));
    EXPECT_TRUE(Captions(run.Objects[0]).contains(QStringLiteral("CJK Unified Ideographs (20932 of 20992)")))
        << Captions(run.Objects[0]).join(", ").toStdString();

    EXPECT_EQ(run.Objects[2].value("FontKind").toInt(), 1);
    EXPECT_EQ(Captions(run.Objects[2]), QStringList{"ANSI character set (256 of 256)"});

    EXPECT_EQ(run.Objects[3].value("FontKind").toInt(), 3);
    EXPECT_EQ(run.Objects[3].value("StandardCharacterSet").toBool(), true);
    EXPECT_EQ(Captions(run.Objects[3]), QStringList{"Adobe Western 2 (245 of 245)"});
    EXPECT_EQ(run.Objects[3].value("CharacterCount").toInt(), 245);
}

TEST(CharacterCommands, CharsOfAnUnreadableOrMissingFile)
{
    // Three hundred space bytes exist as a file but are no font, so that file gets an object
    // without blocks, while the missing file gets an error object. Either failure makes the exit
    // code 1.
    qmtest::WriteFile((Root() + "/broken.ttf").toStdString(), std::vector<std::uint8_t>(300, 0x20));
    const TCliRun run = RunCli({"chars", Root() + "/broken.ttf", Root() + "/gone.ttf"});
    EXPECT_EQ(run.ExitCode, 1);
    ASSERT_EQ(run.Objects.size(), 2);
    // A face that cannot be displayed has no blocks.
    EXPECT_EQ(run.Objects[0].value("Blocks").toArray().size(), 0) << run.Error.toStdString();
    EXPECT_EQ(run.Objects[1].value("error").toString(), "Font file not found: " + Root() + "/gone.ttf");
}

TEST(CharacterCommands, CharName)
{
    // Decimal and 0x-prefixed codes are both accepted, whereas the U+ form ends with exit code 2.
    const TCliRun run = RunCli({"charname", "10", "0x41", "0xc0", "0x4E01", "0x1F600"});
    ASSERT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    const struct {
        int Code;
        const char* Name;
        const char* StatusName;
    } expected[] = {
        {10, "<control> [LINE FEED (LF)]", "<control> [line feed (lf)]"},
        {0x41, "LATIN CAPITAL LETTER A", "Latin capital letter A"},
        {0xC0, "LATIN CAPITAL LETTER A WITH GRAVE", "Latin capital letter A with grave"},
        {0x4E01, "", ""},
        {0x1F600, "", ""},  // not in Unicode 4.1.0
    };
    // One object comes back per requested code, in the order the codes were given.
    ASSERT_EQ(run.Objects.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run.Objects[i].value("code").toInt(), expected[i].Code);
        EXPECT_EQ(run.Objects[i].value("name").toString(), QString::fromLatin1(expected[i].Name));
        EXPECT_EQ(run.Objects[i].value("statusName").toString(), QString::fromLatin1(expected[i].StatusName));
    }
    EXPECT_EQ(RunCli({"charname", "U+41"}).ExitCode, 2);
}

TEST(CharacterCommands, FindChar)
{
    const QString digits = Root() + "/digits.ttf";
    const QString symbol = Root() + "/symbol.ttf";
    const struct {
        QStringList Arguments;
        int Code;
    } cases[] = {
        {{"--font", digits, "a"}, 0x41},                       // "letter a"
        {{"--font", digits, "digit"}, 0x30},
        {{"--font", digits, "--from", "0x35", "DIGIT"}, -1},   // past the face's last digit
        {{"--font", digits, "--up", "digit"}, 0x35},           // digits 6 to 9 are skipped
        {{"--font", digits, "--from", "0x33", "--up", "digit"}, 0x32},
        {{"--font", symbol, "--up", "inverted exclamation"}, -1},  // a start comes round again
        {{"--font", symbol, "latin capital letter b"}, 0x42},
        {{"--font", symbol, "--index", "1", "digit"}, -2},     // no such face
    };
    for (const auto& c : cases) {
        const TCliRun run = RunCli(QStringList{"findchar"} + c.Arguments);
        ASSERT_EQ(run.Objects.size(), 1) << c.Arguments.join(' ').toStdString();
        // -2 marks a run that must fail with an error object. A -1 case still expects exit code 0,
        // with -1 as the reported code.
        if (c.Code == -2) {
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_TRUE(run.Objects[0].contains("error"));
            continue;
        }
        EXPECT_EQ(run.ExitCode, 0) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Objects[0].value("code").toInt(), c.Code) << c.Arguments.join(' ').toStdString();
    }
    // Without --font the command is rejected with exit code 2.
    EXPECT_EQ(RunCli({"findchar", "digit"}).ExitCode, 2);  // no --font
}

} // namespace
