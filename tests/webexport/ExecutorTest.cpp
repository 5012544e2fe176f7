// The program launcher: programs started with and without waiting, documents, refusals, and
// the font editor found on PATH.

#include "support/ExecutorUnit.h"

#include "WebExportTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using support::TbcxExecutor;

namespace {

// Writes body behind a "#!/bin/sh" line and sets the permissions to exactly owner read, write and
// execute, so the executor can start the file directly. The returned path keeps any space in name,
// as in "my tool", which the first test uses to check quoting.
QString Script(const QString& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder + QLatin1Char('/') + name;
    webexporttest::WriteAll(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Sets PATH for the lifetime of the object and writes the saved value back in the destructor.
// Copying is deleted so that one saved value is never restored twice.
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

// Execute returns true on failure, so EXPECT_FALSE means it succeeded, and the script's exit
// status 3 is reported without becoming an error. The quotes around FileName keep the path with
// its space whole. The command line splits so that "two words" stays one argument, and echo joins
// the three arguments into "one two words". OwnerVisibility is called once with false and once
// with true.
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

// A document type starts the program the desktop chose for it (mimeapps.list first, then the
// applications' cache), with the parameters where its command takes files.
TEST(Executor, DocumentTypeStartsItsDefaultProgram)
{
    // Both XDG variables must come from the test environment, because the desktop entry and
    // mimeapps.list are written below them.
    const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    ASSERT_FALSE(data.isEmpty());
    ASSERT_FALSE(config.isEmpty());
    const QString folder = webexporttest::FreshFolder(QStringLiteral("viewer bin"));
    const QString marker = folder + QStringLiteral("/args");
    const QString viewer = Script(folder, QStringLiteral("my viewer"),
                                  "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" + marker.toUtf8() + "\"\n");
    const QString applications = data + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QDir().mkpath(config);
    // The main Exec takes %U and the print action takes %f. In the quoted argument, the
    // desktop-file escapes "\s" and "%%" become a space and a percent sign, which gives the
    // expected "[--print %done]".
    webexporttest::WriteAll(applications + QStringLiteral("/qmtest-viewer.desktop"),
                            "[Desktop Entry]\nType=Application\nName=Viewer\nActions=print;\nExec=\"" + viewer.toUtf8()
                                + "\" --view %U\n\n[Desktop Action print]\nName=Print\nExec=\"" + viewer.toUtf8()
                                + "\" \"--print\\s%%done\" %f\n");
    // gone.desktop is listed first but has no file, so the lookup has to pass over it to reach
    // qmtest-viewer.desktop.
    webexporttest::WriteAll(config + QStringLiteral("/mimeapps.list"),
                            "[Default Applications]\napplication/x-qmtest=gone.desktop;qmtest-viewer.desktop;\n");
    // x-qmcached appears only in mimeinfo.cache, so this case covers the fallback after
    // mimeapps.list.
    webexporttest::WriteAll(applications + QStringLiteral("/mimeinfo.cache"),
                            "[MIME Cache]\napplication/x-qmcached=qmtest-viewer.desktop;\n");
    // An empty verb and "open" both use the main Exec, and with an empty command line %U adds
    // nothing, which leaves just "[--view]". "edit" names no action and x-qmnothing has no
    // program, so both must fail with the type in the message and the viewer never running.
    const struct {
        const char* type;
        const char* verb;
        const char* commandLine;
        const char* arguments;  // nullptr: nothing starts
    } cases[] = {
        {"application/x-qmtest", "", "one \"two words\"", "[--view][one][two words]"},
        {"application/x-qmtest", "open", "", "[--view]"},
        {"application/x-qmtest", "print", "page.txt", "[--print %done][page.txt]"},
        {"application/x-qmcached", "", "file", "[--view][file]"},
        {"application/x-qmtest", "edit", "file", nullptr},
        {"application/x-qmnothing", "", "file", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.verb);
        QFile::remove(marker);
        TbcxExecutor executor;
        executor.LaunchType = QLatin1String(c.type);
        executor.LaunchOperation = QLatin1String(c.verb);
        executor.CommandLine = QLatin1String(c.commandLine);
        const bool failed = executor.Execute();
        EXPECT_EQ(failed, c.arguments == nullptr) << executor.ErrorMessage().toStdString();
        if (c.arguments) {
            EXPECT_TRUE(executor.ErrorMessage().isEmpty());
            EXPECT_EQ(webexporttest::ReadAll(marker), QByteArray(c.arguments));
        } else {
            EXPECT_TRUE(executor.ErrorMessage().contains(QLatin1String(c.type)));
            EXPECT_FALSE(QFile::exists(marker));
        }
    }
}

// Three refusals must come back as a true result with a message: a file and a document type set
// together, neither of them set, and a program that does not exist even without waiting. ExitCode
// stays 0 when nothing ran, and the message for the missing program is at most 512 characters.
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

// The folder name has no space, so the unquoted FileName splits into the script and "fonts", which
// arrives as $1.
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

// The inner block ends the first scope before the second one saves PATH, so both scopes put back
// the original value. With the folder empty the lookup returns an empty string. Once glyphwright
// exists, its full path is returned.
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
