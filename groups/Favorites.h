#pragma once

// The favourite folders of the Browse tab: folder paths without a trailing "/", in the user's
// order, without duplicates. Stored in the settings as the binary value "Favorites": the
// byte-order mark FF FE, then the folders as UTF-16LE text separated by CR LF.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace groups {

class TFavorites {
public:
    const QStringList& Folders() const { return FFolders; }
    int Count() const { return static_cast<int>(FFolders.size()); }
    bool Contains(const QString& folder) const { return FFolders.contains(Normalized(folder)); }

    // Appends folder unless it is listed; true when it was added.
    bool Add(const QString& folder);
    void SetFolders(const QStringList& folders);
    void Clear() { FFolders.clear(); }

    QByteArray SaveToStream() const;
    // False (and an empty list) for a stream that is not such a list.
    bool LoadFromStream(const QByteArray& stream);

    // Through the settings object; a missing value or a read error leaves the list empty,
    // and failures to write are logged (the caller goes on).
    void Load();
    void Save() const;

    // folder without its trailing "/" (but "/" itself).
    static QString Normalized(const QString& folder);

private:
    QStringList FFolders;
};

} // namespace groups
