// The program launcher: programs started with and without waiting, documents, refusals, and
// the font editor found on PATH.

#include "support/ExecutorUnit.h"

#include "WebExportTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using support::TbcxExecutor;

namespace {

QString Script(const QString& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder + QLatin1Char('/') + name;
    webexporttest::WriteAll(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class TPathScope {
public:
    explicit TPathScope(const QByteArray& path) : FSaved(qgetenv("PATH")) { qputenv("PATH", path); }
    ~TPathScope() { qputenv("PATH", FSaved); }
    TPathScope(const TPathScope&) = delete;
    TPathScope& operator=(const TPathScope&) = delete;

private:
    QByteArray FSaved;
};

} // namespace

TEST(Executor, StartsProgramsWaitingForTheirEnd)
{
    const QString folder = webexporttest::FreshFolder(QStringLiteral("exec"));
    const QString marker = folder + QStringLiteral("/ran");
    const QString program = Script(folder, QStringLiteral("my tool"), "echo \"$@\" > \"" + marker.toUtf8() + "\"\nexit 3\n");
    TbcxExecutor executor;
    executor.FileName = QLatin1Char('"') + program + QLatin1Char('"');
    executor.CommandLine = QStringLiteral("one \"two words\"");
    int hidden = 0;
    int shown = 0;
    executor.OwnerVisibility = [&](bool visible) { ++(visible ? shown : hidden); };
    EXPECT_FALSE(executor.Execute()) << executor.ErrorMessage().toStdString();
    EXPECT_TRUE(executor.ErrorMessage().isEmpty());
    EXPECT_EQ(executor.ExitCode(), 3);
    EXPECT_EQ(webexporttest::ReadAll(marker), QByteArray("one two words\n"));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST(Executor, RefusalsAreReportedNotRaised)
{
    TbcxExecutor both;
    both.FileName = QStringLiteral("/bin/true");
    both.LaunchType = QStringLiteral("text/html");
    EXPECT_TRUE(both.Execute());
    EXPECT_FALSE(both.ErrorMessage().isEmpty());
    EXPECT_FALSE(both.ExitCode());

    TbcxExecutor nothing;
    EXPECT_TRUE(nothing.Execute());
    EXPECT_FALSE(nothing.ErrorMessage().isEmpty());

    TbcxExecutor missing;
    missing.FileName = QStringLiteral("/no/such/program-here");
    missing.Wait = false;
    EXPECT_TRUE(missing.Execute());
    EXPECT_FALSE(missing.ErrorMessage().isEmpty());
    EXPECT_LE(missing.ErrorMessage().size(), 512);
}

TEST(Executor, WholeCommandLineWhenTheFileIsNone)
{
    const QString folder = webexporttest::FreshFolder(QStringLiteral("execline"));
    const QString marker = folder + QStringLiteral("/line");
    const QString program = Script(folder, QStringLiteral("tool"), "echo \"$1\" > \"" + marker.toUtf8() + "\"\n");
    TbcxExecutor executor;
    executor.FileName = program + QStringLiteral(" fonts");
    EXPECT_FALSE(executor.Execute()) << executor.ErrorMessage().toStdString();
    EXPECT_EQ(webexporttest::ReadAll(marker), QByteArray("fonts\n"));
}

TEST(Executor, FontEditorFoundOnPath)
{
    const QString folder = webexporttest::FreshFolder(QStringLiteral("editor bin"));
    {
        const TPathScope path(folder.toUtf8());
        EXPECT_EQ(support::FontEditorProgramPath(), QString());
    }
    const QString program = Script(folder, QStringLiteral("glyphwright"), "exit 0\n");
    const TPathScope path(folder.toUtf8() + ":/usr/bin");
    EXPECT_EQ(support::FontEditorProgramPath(), program);
}
