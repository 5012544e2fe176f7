#pragma once

// The faces the Sample panel has registered with Qt's font database. Taking a registration
// away makes Qt list every font of the system again at the next text it measures (a tenth of a
// second on a desktop of thousands of faces, paid by whatever widget measures text next), so
// registrations stay while the program runs: a file selected again keeps its registration,
// and one goes only when a newly registered file brings a family of the same name (the sample
// must show the selected file, not another of that name) or when too many are held.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <list>

namespace characters {

struct TSampleRegistration {
    int Id = -1;
    QStringList Families;
};

class TSampleFontRegistry {
public:
    // Held at most: registrations of files, and of data (kept in memory by Qt).
    static constexpr int kMaxFiles = 400;
    static constexpr int kMaxDataEntries = 6;

    static TSampleFontRegistry& Instance();

    // A registration of the font file at path, whose identity is stamp (size and modification
    // time: a file replaced in place is registered again). Id -1 when Qt cannot read it.
    TSampleRegistration RegisterFile(const QString& path, const QString& stamp);
    // A registration of data known by key (data held by Qt while it stays registered).
    TSampleRegistration RegisterData(const QString& key, const QByteArray& data);

    int Count() const { return static_cast<int>(FEntries.size()); }
    // How many registrations went so far.
    int Removals() const { return FRemovals; }

private:
    struct TEntry {
        QString Key;
        bool Data = false;
        TSampleRegistration Registration;
    };

    TSampleRegistration Find(const QString& key);
    TSampleRegistration Add(const QString& key, bool data, int id);
    void RemoveNamesakesOf(const TEntry& added);
    void Trim();
    void Remove(const TEntry& entry);

    std::list<TEntry> FEntries;  // most recently used first
    int FRemovals = 0;
};

} // namespace characters
