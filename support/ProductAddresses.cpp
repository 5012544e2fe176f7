/*
 * Reads one address per TProductAddress value from the Addresses group of addresses.ini in the
 * program folder, opening the file afresh on each call. KeyOf turns the value into its key name.
 * ProductAddress keeps the trimmed text only if it parses in strict mode as an http, https or
 * mailto URL, and answers empty otherwise.
 */
#include "ProductAddresses.h"

#include "platform/Places.h"

#include <QSettings>
#include <QUrl>

namespace support {

namespace {

QString KeyOf(TProductAddress which)
{
    switch (which) {
    case TProductAddress::WebSite: return QStringLiteral("WebSite");
    case TProductAddress::Support: return QStringLiteral("Support");
    case TProductAddress::Updates: return QStringLiteral("Updates");
    case TProductAddress::ProductPage: return QStringLiteral("ProductPage");
    case TProductAddress::OnlineManual: return QStringLiteral("OnlineManual");
    case TProductAddress::FAQ: return QStringLiteral("FAQ");
    case TProductAddress::Forum: return QStringLiteral("Forum");
    case TProductAddress::SupportMail: return QStringLiteral("SupportMail");
    }
    return {};
}

} // namespace

QString ProductAddress(TProductAddress which)
{
    const QString file = platform::places::ProgramFolder(QStringLiteral("addresses.ini")) + QStringLiteral("/addresses.ini");
    const QSettings settings(file, QSettings::IniFormat);
    const QString text = settings.value(QStringLiteral("Addresses/") + KeyOf(which)).toString().trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // The scheme is compared in lower case, so "HTTPS:" passes; the trimmed text is returned as
    // written, not the parsed URL.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")))
        return {};
    return text;
}

} // namespace support
