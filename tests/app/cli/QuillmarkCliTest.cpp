/*
 * Runs the quillmark-cli program as a child process and checks its JSON output, one object per
 * line, for the info and active commands, along with its help, version and usage streams, its exit
 * statuses and its logging. RunCli parses each non-empty line of standard output and also records
 * the order in which the keys were written, because QJsonObject does not keep that order. Fixtures
 * builds a scratch folder of generated font files once per test process, and later tests reuse it.
 * Tests on installed system fonts skip when the files are absent. The tests expect status 0 when
 * every file reads, 1 when a line carries an error, and 2 for a command line that cannot be
 * understood.
 */
#include "IsolatedEnvironment.h"
#include "LegacyFontBuilder.h"
#include "ReaderFixtures.h"
#include "Type1TextBuilder.h"

#include "fontfile/Environment.h"
#include "support/FontfileLogBridge.h"
#include "support/LoggerUnit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>

namespace {

// Objects and KeyOrders run in parallel: entry i of each comes from the i-th non-empty output
// line. ExitCode stays -1 and the lists stay empty when the process timed out or crashed.
struct TCliRun {
    int ExitCode = -1;
    QList<QJsonObject> Objects;
    QList<QStringList> KeyOrders;
    QByteArray Error;
};

// Waits up to two minutes. Standard error is kept only for failure messages.
TCliRun RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    TCliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Error = process.readAllStandardError();
    // Captures each key written right after the opening brace or after ", " and followed by `": `.
    // For `{"file": "x", "error": "y"}` this gives file, then error. Only keys made of ASCII
    // letters are captured.
    static const QRegularExpression key(QStringLiteral(R"((?:^\{|, )\"([A-Za-z]+)\": )"));
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        // EXPECT rather than ASSERT, so a bad line is reported and its empty object is still
        // appended, which keeps the indices in step with the lines.
        const auto document = QJsonDocument::fromJson(line);
        EXPECT_TRUE(document.isObject()) << line.toStdString();
        run.Objects << document.object();
        QStringList keys;
        for (auto it = key.globalMatch(QString::fromUtf8(line)); it.hasNext();)
            keys << it.next().captured(1);
        run.KeyOrders << keys;
    }
    return run;
}

const QStringList kFaceKeys = {"file",        "secondFile",  "FaceFullName", "PreferredFamily", "RegistryName",
                               "FamilyName",  "PreferredSubfamily", "StyleName", "FullName", "FsSelection",
                               "WeightClass", "Italic",      "GdiTypeBits",  "IsRegular",       "IsSymbol",
                               "FontKind"};

QString Fixtures()
{
    // The static lambda runs once per process. remove_all first, so files left by an earlier
    // process cannot add lines to the listings the tests compare.
    static const QString folder = [] {
        const std::string root = qmtest::IsolatedEnvironment::Global().Scratch() + "/cli-fixtures";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/sub/pfm");
        sfnttest::WriteFile(root + "/a.ttf", qmtest::StandardFont().Build());
        qmtest::TFntFields bitmap;
        // b.FON is expected to give two lines: the first two faces are alike, and the third
        // differs.
        bitmap.Faces = {qmtest::TFntFace{}, qmtest::TFntFace{}, qmtest::TFntFace{0, 1, 700, "", "Test Sans"}};
        qmtest::WriteFile(root + "/b.FON", qmtest::BuildNeFont(bitmap));
        qmtest::WriteFile(root + "/c.pfm", qmtest::BuildPfm());
        // Two bytes are enough for c.pfm to be listed with c.pfb as its secondFile.
        qmtest::WriteFile(root + "/c.pfb", {0x80, 0x01});
        qmtest::WriteFile(root + "/e.ttf", std::vector<std::uint8_t>(300, 0x20));  // fails every check
        qmtest::WriteFile(root + "/lonely.pfb", {0x80, 0x01});                  // no outline file: never listed
        qmtest::WriteFile(root + "/notes.txt", {'h', 'i'});
        // Lies in sub, so it is listed only with --recursive.
        sfnttest::WriteFile(root + "/sub/d.otf", qmtest::StandardFont(sfnttest::kSfntVersionOTTO)
                                                     .Table("CFF ", sfnttest::TByteVector(16, 1))
                                                     .Build());
        // Outline in the parent folder of the metrics folder.
        qmtest::WriteFile(root + "/sub/pfm/f.PFM", qmtest::BuildPfm());
        // The --recursive run expects this file as the secondFile of f.PFM.
        qmtest::WriteFile(root + "/sub/f.pfb", {0x80, 0x01});
        return QString::fromStdString(root);
    }();
    return folder;
}

TEST(QuillmarkCli, FolderGivesOneSortedLinePerFace)
{
    const QString root = Fixtures();
    // Without --recursive the sub folder is not entered. The expected list is in name order:
    // c.pfb, lonely.pfb and notes.txt give no line, and b.FON gives two.
    const TCliRun run = RunCli({"info", root});
    EXPECT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    QStringList files;
    for (const auto& object : run.Objects)
        files << object.value("file").toString();
    EXPECT_EQ(files, (QStringList{root + "/a.ttf", root + "/b.FON", root + "/b.FON", root + "/c.pfm", root + "/e.ttf"}));
    for (const auto& keys : run.KeyOrders)
        EXPECT_EQ(keys, kFaceKeys);
    // This comes after the list comparison so a wrong count still shows which files came out. It
    // guards the indexing below.
    ASSERT_EQ(run.Objects.size(), 5);

    const QJsonObject font = run.Objects[0];
    EXPECT_EQ(font.value("FaceFullName").toString(), "Test Sans Regular");
    EXPECT_EQ(font.value("RegistryName").toString(), "Test Sans Regular (TrueType)");
    EXPECT_EQ(font.value("FontKind").toInt(), 5);
    EXPECT_EQ(font.value("GdiTypeBits").toInt(), 4);
    EXPECT_EQ(font.value("IsRegular").toBool(), true);
    // secondFile is present but empty when there is no second file; the key-order check above
    // requires all 16 keys on every line.
    EXPECT_EQ(font.value("secondFile").toString(), "");

    // Two identical bitmap faces give one item.
    EXPECT_EQ(run.Objects[1].value("StyleName").toString(), "Regular");
    EXPECT_EQ(run.Objects[2].value("StyleName").toString(), "Bold Italic");
    // The registry name of the merged bitmap item lists the sizes 8, 10 and 12.
    EXPECT_EQ(run.Objects[1].value("RegistryName").toString(), "Test Sans 8,10,12");

    EXPECT_EQ(run.Objects[3].value("FontKind").toInt(), 3);
    EXPECT_EQ(run.Objects[3].value("secondFile").toString(), root + "/c.pfb");
    EXPECT_EQ(run.Objects[3].value("RegistryName").toString(), "TestSerif Regular");

    // The placeholder of a ".ttf" that fails every check.
    EXPECT_EQ(run.Objects[4].value("FontKind").toInt(), 0);
    // The placeholder has the same GdiTypeBits as the real TrueType face above, and an empty
    // FullName.
    EXPECT_EQ(run.Objects[4].value("GdiTypeBits").toInt(), 4);
    EXPECT_EQ(run.Objects[4].value("FullName").toString(), "");
}

TEST(QuillmarkCli, RecursiveAndTables)
{
    const QString root = Fixtures();
    const TCliRun run = RunCli({"info", "--recursive", "--tables", root});
    EXPECT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    // The two files under sub come after the five top-level lines, at indices 5 and 6.
    ASSERT_EQ(run.Objects.size(), 7);
    EXPECT_EQ(run.Objects[5].value("file").toString(), root + "/sub/d.otf");
    EXPECT_EQ(run.Objects[5].value("FontKind").toInt(), 7);
    EXPECT_EQ(run.Objects[5].value("FaceFullName").toString(), "TestSans-Regular");
    EXPECT_EQ(run.Objects[6].value("file").toString(), root + "/sub/pfm/f.PFM");
    EXPECT_EQ(run.Objects[6].value("secondFile").toString(), root + "/sub/f.pfb");

    const QStringList withTables = kFaceKeys + QStringList{"TableList", "KerningPairs"};
    EXPECT_EQ(run.KeyOrders[0], withTables);
    // TableList holds one "tag - description - size bytes" entry per table, separated by CRLF,
    // with head first.
    EXPECT_TRUE(run.Objects[0].value("TableList").toString().startsWith("head - Font header - 54 bytes\r\nhhea - "));
    EXPECT_EQ(run.Objects[0].value("KerningPairs").toInt(), 0);
    // Bitmap faces and placeholders have no extended information.
    EXPECT_EQ(run.Objects[1].value("KerningPairs").toInt(), -1);
    EXPECT_EQ(run.Objects[4].value("TableList").toString(), "");
    EXPECT_EQ(run.KeyOrders[3], withTables + QStringList{"CopyrightNotice"});
    EXPECT_EQ(run.Objects[3].value("CopyrightNotice").toString(), "Copyright (c) Test Foundry");
    EXPECT_EQ(run.Objects[3].value("KerningPairs").toInt(), 0);
}

TEST(QuillmarkCli, FailuresArePrintedAndTheToolGoesOn)
{
    const std::string folder = qmtest::IsolatedEnvironment::Global().Scratch() + "/cli-failures";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A one-member collection whose member is built with a large LengthDelta; the whole file is
    // expected to give a single line of just file and error.
    sfnttest::TSfntBuilder member = qmtest::StandardFont();
    member.LengthDelta(100000);
    sfnttest::WriteFile(folder + "/a.ttc", sfnttest::TCollectionBuilder().Member(member).Build());
    sfnttest::TSfntBuilder damaged = qmtest::StandardFont();
    // A single font built with LengthDelta(1), expected to give a full record with an error.
    damaged.LengthDelta(1);
    sfnttest::WriteFile(folder + "/b.ttf", damaged.Build());
    sfnttest::WriteFile(folder + "/c.ttf", qmtest::StandardFont().Build());
    const QString root = QString::fromStdString(folder);

    // The folder's three files are reported in name order, then the missing file, so the arguments
    // are handled in the order given and a failure does not stop the run. One error is enough to
    // make the status 1.
    const TCliRun run = RunCli({"info", root, root + "/missing.ttf"});
    EXPECT_EQ(run.ExitCode, 1);
    ASSERT_EQ(run.Objects.size(), 4);
    EXPECT_EQ(run.KeyOrders[0], (QStringList{"file", "error"}));
    EXPECT_EQ(run.Objects[0].value("error").toString(), "This is not a valid font file.");
    // A single font whose reader raised: the record with kind 8, and why.
    EXPECT_EQ(run.Objects[1].value("FontKind").toInt(), 8);
    EXPECT_EQ(run.Objects[1].value("error").toString(), "This is not a valid font file.");
    EXPECT_EQ(run.Objects[2].value("FontKind").toInt(), 5);
    EXPECT_EQ(run.Objects[3].value("error").toString(), "Font file not found: " + root + "/missing.ttf");

    // The intact file alone gives status 0, so the status above comes from the failures only.
    EXPECT_EQ(RunCli({"info", root + "/c.ttf"}).ExitCode, 0);
}

TEST(QuillmarkCli, UsageErrors)
{
    // Status 2 for no arguments, an unknown command, info with no path, and an unknown option.
    EXPECT_EQ(RunCli({}).ExitCode, 2);
    EXPECT_EQ(RunCli({"nonsense"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"info"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"info", "--bogus", Fixtures()}).ExitCode, 2);
}

// Help and version go to standard output with status 0; a command line that cannot be
// understood gets the usage on standard error and status 2.
TEST(QuillmarkCli, HelpVersionAndUsageStreams)
{
    struct TCase {
        QStringList Arguments;
        int ExitCode;
        const char* OutContains;  // nullptr: standard output stays empty
        const char* ErrContains;  // nullptr: standard error stays empty
    };
    // --help is honoured after other arguments too: move with a path and then --help still prints
    // help with status 0.
    const TCase cases[] = {
        {{"--help"}, 0, "quillmark-cli COMMAND --help", nullptr},
        {{"-h"}, 0, "move --to FOLDER FILE...", nullptr},
        {{"--version"}, 0, "quillmark-cli 2.", nullptr},
        {{"info", "--help"}, 0, "Usage: quillmark-cli info [--recursive]", nullptr},
        {{"move", "/nowhere.ttf", "--help"}, 0, "into FOLDER", nullptr},
        {{"active", "--help"}, 0, "active in the system", nullptr},
        {{"nonsense"}, 2, nullptr, "Unknown command: nonsense"},
        {{}, 2, nullptr, "Usage: quillmark-cli COMMAND"},
    };
    for (const TCase& c : cases) {
        QProcess process;
        process.start(QStringLiteral(QUILLMARK_CLI), c.Arguments);
        // A hang stops the loop here, since reading the status of an unfinished process would be
        // meaningless.
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Labels each failure with its arguments; the label is empty for the case without
        // arguments.
        const std::string label = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitCode(), c.ExitCode) << label;
        if (c.OutContains) {
            EXPECT_TRUE(out.contains(QLatin1String(c.OutContains))) << label << ": " << out.toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty()) << label << ": " << out.toStdString();
        }
        if (c.ErrContains) {
            EXPECT_TRUE(err.contains(QLatin1String(c.ErrContains))) << label << ": " << err.toStdString();
        } else {
            EXPECT_TRUE(err.isEmpty()) << label << ": " << err.toStdString();
        }
    }
}

TEST(QuillmarkCli, LogsWhenTheLogFolderExists)
{
    // The test creates the log folder under the isolated state home before the run and removes it
    // at the end, so other runs in the same environment do not find it.
    const QString logFolder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().StateHome()) + "/quillmark/log";
    QDir().mkpath(logFolder);
    const TCliRun run = RunCli({"info", Fixtures() + "/a.ttf"});
    EXPECT_EQ(run.ExitCode, 0);
    QFile general(logFolder + "/general.log");
    ASSERT_TRUE(general.open(QIODevice::ReadOnly));
    EXPECT_TRUE(general.readAll().contains("quillmark-cli started."));
    QDir(logFolder).removeRecursively();
}

TEST(QuillmarkCli, LibraryLinesReachTheProgramLogs)
{
    // Runs in this process, not as a child: library lines are sent through the bridge into the
    // logs that StartLogging opened.
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/cli-bridge";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    support::StartLogging(folder, QStringLiteral("bridge test"));
    support::InstallFontfileLogBridge();
    fontfile::LogError(u"Font file not found: /x/\u00E9.ttf");
    fontfile::LogGeneral(u"FromUnicodeToCodepoint End 128");
    // Logging stops before the files are read. The sink is then cleared so later library lines in
    // this process no longer go to the bridge.
    support::StopLogging();
    fontfile::SetLogSink(nullptr);
    QFile error(folder + "/error.log");
    QFile general(folder + "/general.log");
    ASSERT_TRUE(error.open(QIODevice::ReadOnly));
    ASSERT_TRUE(general.open(QIODevice::ReadOnly));
    // The check stops before the é, so it does not depend on how the log writes that character.
    EXPECT_TRUE(error.readAll().contains("Font file not found: /x/"));
    EXPECT_TRUE(general.readAll().contains("FromUnicodeToCodepoint End 128"));
}

// Installed fonts of the test machine, checked against values read with other tools.
struct TRealFace {
    const char* File;
    // Index picks the output line of the file to check; Faces is the number of lines the file must
    // give.
    int Index;  // face of the file
    const char* FaceFullName;
    const char* FamilyName;
    const char* StyleName;
    const char* RegistryName;
    int WeightClass;
    bool Italic;
    int GdiTypeBits;
    int FontKind;
    int Faces;  // faces of the file
    // Defaults to false, so only the symbol face's row sets it.
    bool IsSymbol = false;
};

// Each row whose file is absent is skipped. The whole test skips only when no row could be
// checked.
TEST(QuillmarkCli, InstalledFonts)
{
    const TRealFace faces[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "DejaVu Sans", "DejaVu Sans", "Book",
         "DejaVu Sans (TrueType)", 400, false, 4, 5, 1},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", 0, "DejaVu Serif Bold Italic", "DejaVu Serif",
         "Bold Italic", "DejaVu Serif Bold Italic (TrueType)", 700, true, 4, 5, 1},
        {"/usr/share/wine/fonts/marlett.ttf", 0, "Marlett", "Marlett", "Regular", "Marlett (TrueType)", 500, false, 4,
         5, 1, true},
        // Three sizes of one face in the font directory give one item.
        {"/usr/share/wine/fonts/sserife.fon", 0, "MS Sans Serif", "MS Sans Serif", "Regular",
         "MS Sans Serif 8,10,12 (VGA res)", 400, false, 1, 0, 1},
        {"/usr/share/wine/fonts/coure.fon", 0, "Courier", "Courier", "Regular", "Courier 10 (VGA res)", 400, false, 1,
         0, 1},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1, "WenQuanYi Micro Hei Mono", "WenQuanYi Micro Hei Mono",
         "Regular", "WenQuanYi Micro Hei & WenQuanYi Micro Hei Mono (TrueType)", 400, false, 4, 4, 2},
        {"/usr/share/fonts/opentype/urw-base35/C059-BdIta.otf", 0, "C059-BdIta", "C059", "Bold Italic",
         "C059-BdIta (OpenType)", 700, true, 2, 7, 1},
        {"/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-regular.otf", 0, "TeXGyreAdventor-Regular",
         "TeX Gyre Adventor", "Regular", "TeXGyreAdventor-Regular (OpenType)", 400, false, 2, 7, 1},
    };
    // Counts the rows actually checked.
    int checked = 0;
    for (const auto& face : faces) {
        SCOPED_TRACE(face.File);
        if (!QFileInfo::exists(face.File))
            continue;
        ++checked;
        const TCliRun run = RunCli({"info", face.File});
        EXPECT_EQ(run.ExitCode, 0);
        ASSERT_EQ(run.Objects.size(), face.Faces);
        const QJsonObject object = run.Objects[face.Index];
        EXPECT_EQ(object.value("FaceFullName").toString(), face.FaceFullName);
        EXPECT_EQ(object.value("FamilyName").toString(), face.FamilyName);
        EXPECT_EQ(object.value("StyleName").toString(), face.StyleName);
        EXPECT_EQ(object.value("RegistryName").toString(), face.RegistryName);
        EXPECT_EQ(object.value("WeightClass").toInt(), face.WeightClass);
        EXPECT_EQ(object.value("Italic").toBool(), face.Italic);
        EXPECT_EQ(object.value("GdiTypeBits").toInt(), face.GdiTypeBits);
        EXPECT_EQ(object.value("FontKind").toInt(), face.FontKind);
        EXPECT_EQ(object.value("IsSymbol").toBool(), face.IsSymbol);
    }
    if (checked == 0)
        GTEST_SKIP() << "none of the font packages is installed";
}

TEST(QuillmarkCli, InstalledFontsWithTables)
{
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const TCliRun run = RunCli({"info", "--tables", file});
    // Like the --tables keys, the table names are tested only for this file: glyf and kern must
    // follow a CRLF, so neither is the first entry, and the kerning count must be positive.
    ASSERT_EQ(run.Objects.size(), 1);
    const QString tables = run.Objects[0].value("TableList").toString();
    EXPECT_TRUE(tables.contains("\r\nglyf - Glyph data - "));
    EXPECT_TRUE(tables.contains("\r\nkern - Kerning - "));
    EXPECT_GT(run.Objects[0].value("KerningPairs").toInt(), 0);
}

TEST(QuillmarkCli, WholeInstalledCorpusReads)
{
    const QStringList folders = {"/usr/share/fonts", "/usr/share/wine/fonts"};
    QStringList present;
    for (const auto& folder : folders)
        if (QFileInfo(folder).isDir())
            present << folder;
    if (present.isEmpty())
        GTEST_SKIP() << "no font folders";
    // Every font folder present is read in one run. No line may carry an error or kind 8, and the
    // status must be 0.
    const TCliRun run = RunCli(QStringList{"info", "--recursive", "--tables"} + present);
    EXPECT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    for (const auto& object : run.Objects) {
        EXPECT_FALSE(object.contains("error")) << object.value("file").toString().toStdString();
        EXPECT_NE(object.value("FontKind").toInt(), 8);
    }
}

TEST(QuillmarkCli, Type1TextFilesAndOutlinesAlone)
{
    const std::string folder = qmtest::IsolatedEnvironment::Global().Scratch() + "/cli-type1-text";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    qmtest::TType1Names alone;
    alone.FontName = "Alone-Bold";
    alone.Weight = "Bold";
    // An outline file with no metrics file beside it; it is expected to be read on its own.
    qmtest::WriteFile(folder + "/alone.pfb", qmtest::BuildType1Outline(alone, true));
    // A metrics file with no outline file beside it; it gives the error line and makes the status
    // 1.
    qmtest::WriteFile(folder + "/lonely.afm", qmtest::BuildAfm());
    qmtest::WriteFile(folder + "/pair.afm", qmtest::BuildAfm());
    qmtest::WriteFile(folder + "/pair.t1", qmtest::BuildType1Outline());
    const QString root = QString::fromStdString(folder);

    // The outline file of the pair is read with its metrics file, never on its own.
    const TCliRun run = RunCli({"info", "--tables", root});
    EXPECT_EQ(run.ExitCode, 1);
    // Three lines: pair.t1 has no line of its own.
    ASSERT_EQ(run.Objects.size(), 3);
    EXPECT_EQ(run.Objects[0].value("file").toString(), root + "/alone.pfb");
    EXPECT_EQ(run.Objects[0].value("FaceFullName").toString(), "Alone-Bold");
    EXPECT_EQ(run.Objects[0].value("StyleName").toString(), "Bold");
    EXPECT_EQ(run.Objects[0].value("CopyrightNotice").toString(), "(c) Test Foundry");
    EXPECT_EQ(run.Objects[1].value("file").toString(), root + "/lonely.afm");
    EXPECT_EQ(run.Objects[1].value("error").toString(),
              "The outline file (.pfb, .pfa or .t1) of this metrics file was not found.");
    EXPECT_EQ(run.Objects[2].value("file").toString(), root + "/pair.afm");
    EXPECT_EQ(run.Objects[2].value("secondFile").toString(), root + "/pair.t1");
    // The two kerning pairs come from the metrics file of the pair.
    EXPECT_EQ(run.Objects[2].value("KerningPairs").toInt(), 2);

    // Asked for by name, the outline file of a pair answers with its pair.
    const TCliRun outline = RunCli({"info", root + "/pair.t1"});
    EXPECT_EQ(outline.ExitCode, 0);
    ASSERT_EQ(outline.Objects.size(), 1);
    // Asked for pair.t1, the line still names the metrics file first.
    EXPECT_EQ(outline.Objects[0].value("file").toString(), root + "/pair.afm");
    EXPECT_EQ(outline.Objects[0].value("secondFile").toString(), root + "/pair.t1");
}

const QString kUrwType1Folder = QStringLiteral("/usr/share/fonts/type1/urw-base35");

// Expects exactly one line per .afm file, each paired with the .t1 of the same stem, and status 0.
TEST(QuillmarkCli, TheSystemsType1FontsRead)
{
    if (!QFileInfo::exists(kUrwType1Folder + "/C059-BdIta.afm"))
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    const TCliRun run = RunCli({"info", "--tables", kUrwType1Folder});
    EXPECT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    const QStringList metrics = QDir(kUrwType1Folder).entryList({"*.afm"}, QDir::Files, QDir::Name);
    ASSERT_EQ(run.Objects.size(), metrics.size());
    for (const QJsonObject& object : run.Objects) {
        const QString file = object.value("file").toString();
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(file.endsWith(".afm"));
        // chopped(4) drops ".afm": "C059-BdIta.afm" becomes "C059-BdIta.t1".
        EXPECT_EQ(object.value("secondFile").toString(), file.chopped(4) + ".t1");
        EXPECT_EQ(object.value("FontKind").toInt(), 3);
        EXPECT_EQ(object.value("GdiTypeBits").toInt(), 2);
        EXPECT_FALSE(object.value("FamilyName").toString().isEmpty());
        EXPECT_GE(object.value("KerningPairs").toInt(), 0);
    }
    // Returns an empty object when no face has the name, so the checks below fail rather than
    // index out of range.
    const auto face = [&](const QString& fullName) {
        for (const QJsonObject& object : run.Objects)
            if (object.value("FaceFullName").toString() == fullName)
                return object;
        return QJsonObject();
    };
    const QJsonObject boldItalic = face("C059-BdIta");
    EXPECT_EQ(boldItalic.value("FamilyName").toString(), "C059");
    EXPECT_EQ(boldItalic.value("FullName").toString(), "C059 Bold Italic");
    EXPECT_EQ(boldItalic.value("RegistryName").toString(), "C059 BdIta");
    EXPECT_EQ(boldItalic.value("StyleName").toString(), "Bold Italic");
    EXPECT_EQ(boldItalic.value("WeightClass").toInt(), 700);
    EXPECT_TRUE(boldItalic.value("Italic").toBool());
    EXPECT_TRUE(face("D050000L").value("IsSymbol").toBool());
    EXPECT_FALSE(face("NimbusSans-Regular").value("IsSymbol").toBool());
}

// Through the active command, each face from the system Type 1 folder must be reported as
// installed, with its .t1 file as secondFile.
TEST(QuillmarkCli, ActiveShowsTheSystemsType1FontsInstalledWithTheirFiles)
{
    if (!QFileInfo::exists(kUrwType1Folder + "/C059-Roman.afm"))
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    const TCliRun run = RunCli({"active"});
    EXPECT_EQ(run.ExitCode, 0) << run.Error.toStdString();
    QStringList installed;
    QSet<QString> families;
    for (const QJsonObject& object : run.Objects) {
        const QString file = object.value("file").toString();
        if (!file.startsWith(kUrwType1Folder + "/"))
            continue;
        families.insert(object.value("FamilyName").toString());
        EXPECT_EQ(object.value("StatusText").toString(), "Installed") << file.toStdString();
        EXPECT_EQ(object.value("FontKind").toInt(), 3);
        EXPECT_EQ(object.value("secondFile").toString(), file.chopped(4) + ".t1");
        installed << QFileInfo(file).fileName();
    }
    // Sorted so the comparison does not depend on the order of the active lines; entryList is
    // already sorted by name.
    installed.sort();
    EXPECT_EQ(installed, QDir(kUrwType1Folder).entryList({"*.afm"}, QDir::Files, QDir::Name));
    // No face of these families is left active without its file.
    for (const QJsonObject& object : run.Objects) {
        // Any face of these families reported without a file would fail here.
        if (families.contains(object.value("FamilyName").toString())) {
            EXPECT_FALSE(object.value("file").toString().isEmpty()) << object.value("FullName").toString().toStdString();
        }
    }
}

} // namespace
