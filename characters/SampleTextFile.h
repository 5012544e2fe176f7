#pragma once

// Text files read into a text sample and written from one: UTF-8 (a byte order mark is
// skipped), lines ending with LF or CR LF. A file that is no UTF-8 text, or holds more than
// a stored sample can keep, is refused with the reason, so that the sample stays unchanged.

#include <QString>

#include <optional>

namespace characters {

// The most UTF-16 units a stored sample holds, its line breaks counted as CR LF.
inline constexpr int kMaximumSampleTextUnits = 0xFFFF / 2;

struct TSampleTextFile {
    std::optional<QString> Text; // lines joined with "\n"; absent when refused
    QString Error;               // why it was refused
};

TSampleTextFile ReadSampleTextFile(const QString& path);

// Writes text whole or not at all (an existing file is replaced only once the new one is
// complete). Empty on success, else why it failed.
QString WriteSampleTextFile(const QString& path, const QString& text);

} // namespace characters
