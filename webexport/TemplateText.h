#pragma once

// The text of templates and pages: templates are read as UTF-8 when they are valid UTF-8,
// else in the system code page; pages are written as UTF-8 with CR LF line breaks and no
// byte order mark.

#include <QByteArray>
#include <QString>

#include <optional>

namespace webexport {

QString DecodeTemplate(const QByteArray& bytes);
// The template file's text; nothing with error set ("path: reason") when it cannot be read.
std::optional<QString> ReadTemplateFile(const QString& path, QString& error);

// Every line break (CR LF, LF or CR alone) as CR LF, in UTF-8.
QByteArray PageBytes(const QString& text);

} // namespace webexport
