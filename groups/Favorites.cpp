/*
 * Fills the list only through Add, which normalizes each path and turns away empty and already
 * listed ones, so SetFolders and LoadFromStream drop duplicates as they go. The byte form is built
 * and parsed by hand, two bytes per UTF-16 unit, and Load and Save hand it to the settings object,
 * logging any exception they catch.
 */
#include "groups/Favorites.h"

#include "groups/GroupItem.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <exception>

namespace groups {

QString TFavorites::Normalized(const QString& folder)
{
    return WithoutTrailingSlash(folder);
}

bool TFavorites::Add(const QString& folder)
{
    const QString normalized = Normalized(folder);
    if (normalized.isEmpty() || FFolders.contains(normalized))
        return false;
    FFolders << normalized;
    return true;
}

void TFavorites::SetFolders(const QStringList& folders)
{
    FFolders.clear();
    for (const QString& folder : folders)
        Add(folder);
}

QByteArray TFavorites::SaveToStream() const
{
    // An empty list gives the two mark bytes alone, which LoadFromStream reads back as an empty
    // list.
    QByteArray stream("\xFF\xFE", 2);
    const QString text = FFolders.join(QStringLiteral("\r\n"));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Low byte first: 'A' (0x0041) becomes 41 00.
        stream.append(static_cast<char>(unit & 0xFF));
        stream.append(static_cast<char>(unit >> 8));
    }
    return stream;
}

bool TFavorites::LoadFromStream(const QByteArray& stream)
{
    FFolders.clear();
    // An odd size cannot hold whole UTF-16 units, so the stream is refused as a whole.
    if (stream.size() < 2 || stream.size() % 2 != 0 || static_cast<unsigned char>(stream[0]) != 0xFF
        || static_cast<unsigned char>(stream[1]) != 0xFE)
        return false;
    QString text;
    text.reserve((stream.size() - 2) / 2);
    for (qsizetype i = 2; i + 1 < stream.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(stream[i])
                                                | (static_cast<unsigned char>(stream[i + 1]) << 8));
        // A NUL has no place in a path: the stream is not a list of folders.
        if (unit == 0)
            return false;
        text.append(QChar(unit));
    }
    if (text.isEmpty())
        return true;
    // Empty pieces, such as the one after a trailing CR LF, are turned away by Add.
    QStringList folders = text.split(QStringLiteral("\r\n"));
    for (const QString& folder : folders)
        Add(folder);
    return true;
}

void TFavorites::Load()
{
    FFolders.clear();
    try {
        QByteArray stream;
        // A false answer from LoadFavorites leaves the list empty and logs nothing.
        if (settings::TFontViewerRegistrySettings::Instance().LoadFavorites(stream) && !LoadFromStream(stream))
            support::LogError(QStringLiteral("Favorites: the stored list is damaged and was not read"));
    } catch (const std::exception& error) {
        // Anything read before the exception is dropped.
        FFolders.clear();
        support::LogError(QStringLiteral("Favorites: ") + QString::fromUtf8(error.what()));
    }
}

void TFavorites::Save() const
{
    try {
        settings::TFontViewerRegistrySettings::Instance().SaveFavorites(SaveToStream());
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Favorites: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace groups
