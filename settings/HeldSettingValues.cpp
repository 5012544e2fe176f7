/*
 * Holds setting values in a map guarded by one mutex, locked for the whole body of each method.
 * Keys are the case-folded key path and name joined by a line break, so lookups ignore case. Hold
 * on a pair already held replaces its value.
 */
#include "settings/HeldSettingValues.h"

namespace settings {

QString THeldSettingValues::KeyOf(const QString& keyPath, const QString& name)
{
    // Key paths never hold a line break, so the pair cannot be confused with another.
    return keyPath.toCaseFolded() + QLatin1Char('\n') + name.toCaseFolded();
}

std::optional<int> THeldSettingValues::Find(const QString& keyPath, const QString& name) const
{
    const std::lock_guard<std::mutex> guard(FLock);
    const auto found = FValues.find(KeyOf(keyPath, name));
    if (found == FValues.end())
        return std::nullopt;
    return found->second.Value;
}

void THeldSettingValues::Hold(const THeldSettingValue& value)
{
    const std::lock_guard<std::mutex> guard(FLock);
    FValues[KeyOf(value.KeyPath, value.Name)] = value;
}

void THeldSettingValues::Forget(const QString& keyPath, const QString& name)
{
    const std::lock_guard<std::mutex> guard(FLock);
    FValues.erase(KeyOf(keyPath, name));
}

std::vector<THeldSettingValue> THeldSettingValues::TakeAll()
{
    const std::lock_guard<std::mutex> guard(FLock);
    std::vector<THeldSettingValue> values;
    values.reserve(FValues.size());
    for (auto& entry : FValues)
        values.push_back(std::move(entry.second));
    FValues.clear();
    return values;
}

bool THeldSettingValues::Empty() const
{
    const std::lock_guard<std::mutex> guard(FLock);
    return FValues.empty();
}

} // namespace settings
