/*
 * Typed access to values of the current registry key, built on QueryCurrentValue, SetCurrentValue,
 * DeleteValue and GetValueNames. Reads decode the stored bytes with the platform helpers, check
 * the value kind and throw ERegistryException on a wrong type. A missing value reads as false, -1
 * or empty. Writes encode the text and append zero bytes as terminators, and throw when the store
 * rejects the value.
 */
#include "settings/WideRegistry.h"

#include "platform/RegistryText.h"
#include "platform/UserRegistryStore.h"
#include "support/LoggerUnit.h"

#include <mutex>

namespace settings {

TWideRegistry::TWideRegistry()
{
    // Problems the settings file recovers from belong in the error log.
    static std::once_flag reporterInstalled;
    // call_once installs the reporter a single time per process, however many TWideRegistry
    // objects are built and from whichever thread.
    std::call_once(reporterInstalled, [] {
        platform::UserRegistryStore::SetProblemReporter([](const QString& message) { support::LogError(message); });
    });
}

bool TWideRegistry::ValueExistsW(const QString& name) const
{
    return QueryCurrentValue(name).has_value();
}

int TWideRegistry::GetDataSizeW(const QString& name) const
{
    const auto value = QueryCurrentValue(name);
    // A missing value gives -1, so callers can tell it apart from a present but empty value, whose
    // size is 0.
    return value ? static_cast<int>(value->data.size()) : -1;
}

bool TWideRegistry::GetDataInfoW(const QString& name, TRegValueKind& kind, int& size) const
{
    const auto value = QueryCurrentValue(name);
    // The outputs are reset first, so a false return always leaves Unknown and 0.
    kind = TRegValueKind::Unknown;
    size = 0;
    if (!value)
        return false;
    kind = platform::KindFromRegistryType(value->type);
    size = static_cast<int>(value->data.size());
    return true;
}

QString TWideRegistry::ReadStringW(const QString& name) const
{
    // One query: a missing or empty value reads as an empty string, as its size says.
    const auto value = QueryCurrentValue(name);
    if (!value || value->data.isEmpty())
        return QString();
    const TRegValueKind kind = platform::KindFromRegistryType(value->type);
    if (kind != TRegValueKind::String && kind != TRegValueKind::ExpandString)
        throw ERegistryException(InvalidDataTypeText(name));
    QString text = platform::DecodeRegistryText(value->data);
    // The text is cut at the first null. For example data decoding to "abc\0\0" reads as "abc".
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    return text;
}

void TWideRegistry::WriteStringW(const QString& name, const QString& value)
{
    // Two zero bytes are appended as the terminator after the encoded text.
    if (!SetCurrentValue(name, platform::REG_SZ, platform::EncodeRegistryText(value) + QByteArray(2, '\0')))
        throw ERegistryException(FailedToSetDataText(name));
}

bool TWideRegistry::DeleteValueW(const QString& name)
{
    return DeleteValue(name);
}

void TWideRegistry::GetValueNamesW(QStringList& names) const
{
    names.clear();
    names.append(GetValueNames());
}

void TWideRegistry::ReadMultiStringW(const QString& name, QStringList& strings) const
{
    strings.clear();
    const auto value = QueryCurrentValue(name);
    if (!value || value->data.isEmpty())
        return;
    if (platform::KindFromRegistryType(value->type) != TRegValueKind::MultiString)
        throw ERegistryException(InvalidDataTypeText(name));
    // The walk stops at the end of the data even when the closing nulls are missing.
    const QString buffer = platform::DecodeRegistryText(value->data);
    qsizetype pos = 0;
    // Each null ends one entry, and an empty entry ends the walk. For example "a\0bc\0\0" yields
    // "a" and "bc".
    while (pos < buffer.size() && buffer.at(pos) != QChar(u'\0')) {
        qsizetype end = buffer.indexOf(QChar(u'\0'), pos);
        if (end < 0)
            end = buffer.size();
        strings.append(buffer.mid(pos, end - pos));
        pos = end + 1;
    }
}

void TWideRegistry::WriteMultiStringW(const QString& name, const QStringList& strings)
{
    QByteArray data;
    for (const QString& entry : strings) {
        // An empty entry would encode as a bare terminator, which a reader takes as the end of the
        // list.
        if (entry.isEmpty())
            throw EStringListError(QStringLiteral("Invalid empty string"));
        data += platform::EncodeRegistryText(entry) + QByteArray(2, '\0');
    }
    // The extra pair of zero bytes closes the list, so an empty list is stored as just this pair.
    data += QByteArray(2, '\0');
    if (!SetCurrentValue(name, platform::REG_MULTI_SZ, data))
        throw ERegistryException(FailedToSetDataText(name));
}

} // namespace settings
