// quillmark-cli print run as a process: its one JSON object, the page counts of each report,
// a range, and the errors of its command line and of the output file.

#include "IsolatedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Folder of the DejaVu faces passed to every run in this file; no test here skips when these files
// are absent.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Result of one print run. ExitCode stays -1, and Output and Object stay empty, when the process
// did not end normally in time.
struct TPrintRun {
    int ExitCode = -1;
    QByteArray Output;
    QJsonObject Object;
};

// Puts the "print" command before the given arguments and waits up to five minutes. All of
// standard output is parsed as one JSON document, so any other text makes Object empty and the key
// checks below fail.
TPrintRun RunPrint(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), QStringList{QStringLiteral("print")} + arguments);
    TPrintRun run;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Output = process.readAllStandardOutput();
    run.Object = QJsonDocument::fromJson(run.Output).object();
    return run;
}

// The folder is made on each call, so tests do not depend on each other's order. A given name
// always maps to the same path, so a later run overwrites an earlier file.
QString Out(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/cli-print";
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// The three faces given to each successful run, which is why "faces" is expected to be 3.
const QStringList kFaces = {kDejaVu + "DejaVuSans.ttf", kDejaVu + "DejaVuSerif.ttf", kDejaVu + "DejaVuSansMono.ttf"};

TEST(PrintCommand, WritesOnePdfAndOneObjectPerReport)
{
    struct TCase {
        const char* Report;
        QStringList Options;
        int Pages;
    };
    // Report, extra options and expected pages. The last case asks for pages 2-9 of the three-page
    // information report and expects 2, so the range is cut at the last page: pages 2 and 3.
    const TCase cases[] = {
        {"information", {}, 3},
        {"listing", {}, 1},
        {"compact", {QStringLiteral("--paper"), QStringLiteral("Letter"), QStringLiteral("--landscape")}, 1},
        {"information", {QStringLiteral("--pages"), QStringLiteral("2-9")}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Report);
        const QString pdf = Out(QString::fromLatin1(c.Report) + ".pdf");
        const TPrintRun run = RunPrint(QStringList{"--report", QString::fromLatin1(c.Report), "--pdf", pdf} + c.Options
                                       + kFaces);
        ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
        // The raw text must begin with the "pdf" key in this exact spacing, so key order and
        // formatting are checked as well as the parsed values.
        EXPECT_TRUE(run.Output.startsWith(QByteArray("{\"pdf\": ")));
        EXPECT_EQ(run.Object.keys().size(), 4);
        EXPECT_EQ(run.Object.value("pdf").toString(), pdf);
        EXPECT_EQ(run.Object.value("report").toString(), QString::fromLatin1(c.Report));
        EXPECT_EQ(run.Object.value("faces").toInt(), 3);
        EXPECT_EQ(run.Object.value("pages").toInt(), c.Pages);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
    }
}

TEST(PrintCommand, CommandLineAndOutputErrors)
{
    // Exit status 2 cases, in order: unknown report, no --pdf, no face files, and a reversed
    // range.
    EXPECT_EQ(RunPrint({"--report", "poster", "--pdf", Out("x.pdf"), kFaces.front()}).ExitCode, 2);
    EXPECT_EQ(RunPrint({"--report", "listing", kFaces.front()}).ExitCode, 2);
    EXPECT_EQ(RunPrint({"--report", "listing", "--pdf", Out("x.pdf")}).ExitCode, 2);
    EXPECT_EQ(RunPrint({"--report", "listing", "--pages", "3-1", "--pdf", Out("x.pdf"), kFaces.front()}).ExitCode, 2);
    // None of the rejected command lines may leave the output file behind.
    EXPECT_FALSE(QFile::exists(Out("x.pdf")));

    const TPrintRun missingFolder =
        RunPrint({"--report", "listing", "--pdf", Out("no/such/folder/x.pdf"), kFaces.front()});
    // A folder that does not exist is an output error, status 1. The error names the file, and no
    // page count is given.
    EXPECT_EQ(missingFolder.ExitCode, 1);
    EXPECT_TRUE(missingFolder.Object.value("error").toString().contains("x.pdf"));
    EXPECT_FALSE(missingFolder.Object.contains("pages"));

    // A file the readers make no face of still has its page (its title and the fallback text).
    const QString junk = Out("junk.ttf");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300, ' '));
    file.close();
    // Three files gave three pages above; here two files, one of them unreadable, give "faces" 2
    // and two pages.
    const TPrintRun partly = RunPrint({"--report", "information", "--pdf", Out("partly.pdf"), junk, kFaces.front()});
    EXPECT_EQ(partly.ExitCode, 0);
    EXPECT_EQ(partly.Object.value("faces").toInt(), 2);
    EXPECT_EQ(partly.Object.value("pages").toInt(), 2);
}

} // namespace
