/*
 * Recognises a value as an openable web or mail address, and answers an empty QUrl for everything
 * else.
 */
#include "FontInformationLinks.h"

namespace app {

QUrl InformationLink(const QString& value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return {};
    const bool bareHost = text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    // Strict parsing: blanks, line breaks and control characters make the text plain.
    const QUrl url(bareHost ? QStringLiteral("http://") + text : text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? QUrl() : url;
    return {};
}

} // namespace app
