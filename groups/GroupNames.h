#pragma once

// The rules for the name of a group (one folder name).

#include <QString>

namespace groups {

inline constexpr const char* kForbiddenNameCharacters = "\\/:*?<>|";
inline constexpr const char* kForbiddenNameMessage = "These characters are not allowed: \\, /, :, *, ?, <, >, or |";

// The message that refuses name, or an empty text. An empty name passes (the callers treat it
// as no change); "." and ".." are refused, as they name no new folder.
QString GroupNameError(const QString& name);

} // namespace groups
