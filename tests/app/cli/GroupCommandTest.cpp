// quillmark-cli group: groups made, filled by copy, move and link, listed, loaded so that
// another process's fontconfig sees the fonts, and unloaded.

#include "IsolatedEnvironment.h"

#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TCliRun {
    int ExitCode = -1;
    std::vector<QJsonObject> Lines;
};

// The five-minute bound allows for group loads. ExitCode stays -1 on a timeout or a crash.
TCliRun RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    TCliRun run;
    if (!process.waitForFinished(300000))
        return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.Lines.push_back(QJsonDocument::fromJson(line).object());
    return run;
}

// Each call wipes and recreates the folder, so every test starts from an empty one.
QString Scratch(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

QStringList FcListFiles()
{
    QProcess process;
    // The format prints one file path per line, and SkipEmptyParts drops the trailing empty entry.
    process.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{file}\n")});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class GroupCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        FDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"})
            if (!QFileInfo::exists(FDejaVu + QLatin1String(name)))
                GTEST_SKIP() << "needs the DejaVu fonts";
        if (QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
            GTEST_SKIP() << "needs fc-list";
        FGroups = Scratch(QStringLiteral("cli-groups"));
        // The groups folder is set on a fresh settings instance, with the trailing slash, and no
        // instance stays open in the test process afterwards.
        settings::TBaseRegistrySettings::FreeInstance();
        settings::TFontViewerRegistrySettings::OpenApplicationSettings().SetGroupsFolder(FGroups + QLatin1Char('/'));
        settings::TBaseRegistrySettings::FreeInstance();
        FSource = Scratch(QStringLiteral("cli-group-source"));
    }

    // The copy's result is not checked. A missing file shows up later in the add or list
    // assertions.
    QString Copy(const char* font, const QString& name)
    {
        const QString path = FSource + QLatin1Char('/') + name;
        QFile::copy(FDejaVu + QLatin1String(font), path);
        return path;
    }

    QString FDejaVu;
    QString FGroups;
    QString FSource;
};

TEST_F(GroupCommand, NewAddListLoadAndUnload)
{
    const TCliRun made = RunCli({"group", "new", "Projects/Poster"});
    ASSERT_EQ(made.ExitCode, 0);
    // The reported path has no trailing slash even though the setting was given one.
    EXPECT_EQ(made.Lines.at(0)["path"].toString(), FGroups + "/Projects/Poster");
    // A name that already exists, a parent step, a dot segment and a pipe character are each
    // refused with exit code 1 and exactly one error line.
    for (const char* refused : {"Projects/Poster", "../Out", "a/./b", "x|y"}) {
        const TCliRun run = RunCli({"group", "new", refused});
        EXPECT_EQ(run.ExitCode, 1) << refused;
        ASSERT_EQ(run.Lines.size(), 1u) << refused;
        EXPECT_FALSE(run.Lines[0]["error"].toString().isEmpty()) << refused;
    }
    // Nothing was created outside the groups folder.
    EXPECT_FALSE(QFileInfo::exists(FGroups + "/../Out"));

    const QString copied = Copy("DejaVuSans.ttf", "Copied.ttf");
    const QString moved = Copy("DejaVuSerif.ttf", "Moved.ttf");
    const QString linked = Copy("DejaVuSansMono.ttf", "Linked.ttf");
    for (const auto& [mode, file] : {std::pair{"--copy", copied}, {"--move", moved}, {"--link", linked}}) {
        const TCliRun run = RunCli({"group", "add", mode, "Projects/Poster", file});
        EXPECT_EQ(run.ExitCode, 0) << mode;
        ASSERT_EQ(run.Lines.size(), 1u);
        EXPECT_TRUE(run.Lines[0]["succeeded"].toBool()) << run.Lines[0]["status"].toString().toStdString();
    }
    // Copy leaves the source in place, move removes it, and link leaves a symbolic link with an
    // .lnk name in the group.
    EXPECT_TRUE(QFileInfo(copied).isFile());
    EXPECT_FALSE(QFileInfo::exists(moved));
    EXPECT_TRUE(QFileInfo(FGroups + "/Projects/Poster/Linked.lnk").isSymLink());
    // A group that does not exist gives 1, while two modes at once is a usage error giving 2.
    EXPECT_EQ(RunCli({"group", "add", "--copy", "Nowhere", copied}).ExitCode, 1);
    EXPECT_EQ(RunCli({"group", "add", "--copy", "--move", "Projects/Poster", copied}).ExitCode, 2);

    const TCliRun list = RunCli({"group", "list"});
    ASSERT_EQ(list.ExitCode, 0);
    // The parent "Projects" is listed as a group of its own with no fonts, ahead of
    // "Projects/Poster" with its three.
    ASSERT_EQ(list.Lines.size(), 2u);
    EXPECT_EQ(list.Lines[0]["name"].toString(), QStringLiteral("Projects"));
    EXPECT_EQ(list.Lines[0]["fonts"].toInt(), 0);
    EXPECT_EQ(list.Lines[1]["name"].toString(), QStringLiteral("Projects/Poster"));
    EXPECT_EQ(list.Lines[1]["path"].toString(), FGroups + "/Projects/Poster");
    EXPECT_EQ(list.Lines[1]["fonts"].toInt(), 3);

    // fc-list runs as a separate process, so counting its files under the runtime folder shows
    // that another process's fontconfig sees the loaded fonts.
    const auto sessionFiles = [] {
        int count = 0;
        for (const QString& file : FcListFiles())
            if (file.startsWith(QString::fromStdString(qmtest::IsolatedEnvironment::Global().RuntimeDir())))
                ++count;
        return count;
    };
    const TCliRun load = RunCli({"group", "load", "Projects/Poster"});
    EXPECT_EQ(load.ExitCode, 0);
    // Load writes one line per font in the group.
    EXPECT_EQ(load.Lines.size(), 3u);
    EXPECT_EQ(sessionFiles(), 3);
    const TCliRun unload = RunCli({"group", "unload", "Projects/Poster"});
    EXPECT_EQ(unload.ExitCode, 0);
    EXPECT_EQ(sessionFiles(), 0);
}

TEST_F(GroupCommand, ADamagedOrMissingFontFailsItsTaskAndTheRestLoad)
{
    ASSERT_EQ(RunCli({"group", "new", "Mixed"}).ExitCode, 0);
    const QString folder = FGroups + "/Mixed";
    // The group holds a real font, 3000 bytes of 'x', and a link to a file that does not exist.
    QFile::copy(FDejaVu + "DejaVuSans.ttf", folder + "/Good.ttf");
    QFile damaged(folder + "/Damaged.ttf");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(3000, 'x'));
    damaged.close();
    ASSERT_TRUE(QFile::link(FSource + "/gone.ttf", folder + "/Gone.lnk"));
    const TCliRun load = RunCli({"group", "load", "Mixed"});
    EXPECT_EQ(load.ExitCode, 1);
    ASSERT_EQ(load.Lines.size(), 3u);
    int succeeded = 0;
    for (const QJsonObject& line : load.Lines)
        succeeded += line["succeeded"].toBool() ? 1 : 0;
    // Each entry gets its own line, and only the real font succeeds, which makes the whole load
    // exit with 1.
    EXPECT_EQ(succeeded, 1);
    // The unload result is ignored; it only takes the loaded font out of the session again.
    RunCli({"group", "unload", "Mixed"});
}

} // namespace
