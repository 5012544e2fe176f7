#pragma once

// The help: one HTML page per topic ("FM_Options_General", "FM_Columns", ...) in the help
// folder of the program's shipped files, opened in the desktop's browser.

#include <QString>

namespace support {

// The page of topic: <program folder>/help/<topic>.html. Empty for a topic that is no plain
// name (a separator, "..") so that no path outside the help folder is ever opened.
QString HelpTopicPath(const QString& topic);

// Opens the topic's page (the contents page for an empty topic) without waiting. Empty on
// success, else why it could not be opened.
QString ShowHelpTopic(const QString& topic);

inline constexpr const char* kHelpContentsTopic = "index";

// The user manual made from the help pages: <program folder>/QuillmarkManual.pdf.
QString UserManualPath();

} // namespace support
