#pragma once

// Which values of the information panel are links: a web or mail address and nothing else
// (the text comes from the font file, so other schemes never become something to open).

#include <QString>
#include <QUrl>

namespace app {

// The address a value opens: http, https or mailto, or a "www." host given without a
// scheme (opened as http). An empty URL when the value, trimmed, is not exactly one such
// address.
QUrl InformationLink(const QString& value);

} // namespace app
