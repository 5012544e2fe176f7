#include "Type1Companion.h"

#include "platform/FileOperations.h"

namespace operations {

QString MissingOutlineText(const QString& metricsFile, const QString& outlineFile)
{
    if (!outlineFile.isEmpty())
        return platform::CheckReadableFile(outlineFile).Cause;
    const int dot = metricsFile.lastIndexOf(QLatin1Char('.'));
    const QString expected = (dot > metricsFile.lastIndexOf(QLatin1Char('/')) ? metricsFile.left(dot) : metricsFile)
        + QStringLiteral(".pfb");
    return QStringLiteral("%1: the outline file of %2 is missing or cannot be read").arg(expected, metricsFile);
}

} // namespace operations
