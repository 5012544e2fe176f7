/*
 * Resolves a help topic to an HTML file in the program's help folder and opens it. ShowHelpTopic
 * takes the path from HelpTopicPath, checks that the file exists, and passes its file URL to the
 * default program. It answers empty on success or an error text.
 */
#include "HelpTopics.h"

#include "platform/Launcher.h"
#include "platform/Places.h"

#include <QFileInfo>
#include <QUrl>

namespace support {

QString HelpTopicPath(const QString& topic)
{
    const QString name = topic.isEmpty() ? QString::fromLatin1(kHelpContentsTopic) : topic;
    // The leading-dot check also catches "..", so no topic name can climb out of the help folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
        return {};
    return platform::places::ProgramFolder(QStringLiteral("help")) + QStringLiteral("/help/") + name
        + QStringLiteral(".html");
}

QString UserManualPath()
{
    const QString name = QStringLiteral("QuillmarkManual.pdf");
    return platform::places::ProgramFolder(name) + QLatin1Char('/') + name;
}

QString ShowHelpTopic(const QString& topic)
{
    const QString path = HelpTopicPath(topic);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QStringLiteral("The help page \"%1\" does not exist.").arg(topic);
    const platform::TLaunchResult result = platform::OpenWithDefaultProgram(QUrl::fromLocalFile(path).toString());
    return result.Started ? QString() : result.ErrorMessage;
}

} // namespace support
