#pragma once

// Values of the settings object that the running program already uses but that reach the
// registry only later: the options kept in memory while the program runs and written back
// when the main window goes. Safe to use from any thread.

#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace settings {

struct THeldSettingValue {
    QString KeyPath; // full key below HKEY_CURRENT_USER
    QString Name;
    int Value = 0;
    bool IsBoolean = false; // written as a Bool rather than a DWORD
};

class THeldSettingValues {
public:
    std::optional<int> Find(const QString& keyPath, const QString& name) const;
    void Hold(const THeldSettingValue& value);
    // A value written to the registry directly is no longer held: the registry is newer.
    void Forget(const QString& keyPath, const QString& name);
    // Every held value, in key order; none is held afterwards.
    std::vector<THeldSettingValue> TakeAll();
    bool Empty() const;

private:
    static QString KeyOf(const QString& keyPath, const QString& name);

    mutable std::mutex FLock;
    std::map<QString, THeldSettingValue> FValues;
};

} // namespace settings
