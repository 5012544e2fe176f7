/*
 * Checks a group name, first for a forbidden character and then for the two dot names, and returns
 * the first refusal text that applies or an empty text.
 */
#include "groups/GroupNames.h"

namespace groups {

QString GroupNameError(const QString& name)
{
    for (const char* c = kForbiddenNameCharacters; *c; ++c)
        if (name.contains(QLatin1Char(*c)))
            return QString::fromLatin1(kForbiddenNameMessage);
    // Only the exact names are refused; "..a" or "a." pass.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("The names . and .. are not allowed for a group.");
    return QString();
}

} // namespace groups
