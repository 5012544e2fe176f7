/*
 * Decides from the raw argument list whether the program should print its help or its version and
 * stop, before a window or display is needed, and supplies those two texts. Scanning stops at the
 * first "--", so a file named "--help" after it is left for the window.
 */
#include "app/CommandLine.h"

#include "settings/FileVersionInfo.h"

namespace app {

TEarlyRequest EarlyRequestOf(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        // The first early option found wins: "--version --help" yields Version.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return TEarlyRequest::Help;
        if (argument == QLatin1String("--version"))
            return TEarlyRequest::Version;
    }
    return TEarlyRequest::Run;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: quillmark [OPTION]... [FILE|FOLDER]...\n"
        "Quillmark, a font manager: the fonts active in the system, the font files of any\n"
        "folder and your font groups, each face previewed in its own font.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "When Quillmark is already running, a second start brings its window to the front\n"
        "and hands the files and folders over to it. Qt's own options (-platform, -display,\n"
        "-style, ...) are accepted too. quillmark-cli reads and operates on fonts for scripts.\n");
}

QString VersionText()
{
    const settings::TFileVersionInfo& version = settings::FileVersionInfo();
    return QStringLiteral("%1 %2\n").arg(version.ProductName, version.FileVersion);
}

} // namespace app
