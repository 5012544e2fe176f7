/*
 * Holds a list of named preview texts, a selected index and a symbol-text switch, and picks the
 * string that shows a given font face. ToStream writes these fields as one big-endian binary
 * value, and FromStream rebuilds them from it. Load and Save pass that value to and from the
 * registry settings, logging failures instead of letting them propagate. Every read path clears
 * the collection first, so a failed read leaves it empty.
 */
#include "PreviewTexts.h"

#include "BigEndianStream.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontItemTexts.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <exception>

namespace characters {

namespace {

// The first field ToStream writes.
constexpr std::uint16_t kStreamVersion = 1;

} // namespace

std::vector<TPreviewText> TPreviewTexts::DefaultTexts()
{
    return {{QStringLiteral("Font Name"), QStringLiteral("{Font_Name}")},
            {QStringLiteral("Digits"), QStringLiteral("0123456789")},
            {QStringLiteral("Sample 1"), QStringLiteral("Sample 1 {Font_Name}")}};
}

void TPreviewTexts::SetDefaults()
{
    FTexts = DefaultTexts();
    FSelectedIndex = 0;
    FUseSymbolText = true;
    FSymbolText = QStringLiteral("AbCdEfGhIj");
}

void TPreviewTexts::Clear()
{
    FTexts.clear();
    FSelectedIndex = -1;
    FUseSymbolText = true;
    FSymbolText.clear();
}

void TPreviewTexts::Select(int index)
{
    // The index is checked against the current count, e.g. with 3 texts Select(2) keeps 2 and
    // Select(3) gives -1.
    FSelectedIndex = index >= 0 && index < Count() ? index : -1;
}

QString TPreviewTexts::SelectedName() const
{
    if (FSelectedIndex < 0)
        return QStringLiteral("{Font_Name}");
    return FTexts[static_cast<std::size_t>(FSelectedIndex)].Name;
}

QString TPreviewTexts::TextFor(const catalogue::TFontItem& face) const
{
    // The symbol check comes first, so a symbol face shows FSymbolText even while an entry is
    // selected.
    if (face.Symbol() && FUseSymbolText)
        return FSymbolText;
    if (FSelectedIndex < 0)
        return face.DisplayName();
    return catalogue::ExpandFontPlaceholders(FTexts[static_cast<std::size_t>(FSelectedIndex)].Text, face);
}

QByteArray TPreviewTexts::ToStream() const
{
    TBigEndianWriter out;
    out.UInt16(kStreamVersion);
    // Stored as a signed 16-bit value, so the -1 of "face name" round-trips.
    out.Int16(static_cast<std::int16_t>(FSelectedIndex));
    out.UInt8(FUseSymbolText ? 1 : 0);
    out.WideString(FSymbolText);
    // The count field is 16-bit, so only the first 65535 entries are written; 70000 entries would
    // store 65535.
    const std::size_t count = std::min<std::size_t>(FTexts.size(), 0xFFFF);
    out.UInt16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        out.WideString(FTexts[i].Name);
        out.WideString(FTexts[i].Text);
    }
    return out.Bytes();
}

bool TPreviewTexts::FromStream(const QByteArray& stream)
{
    // Clearing first means any early return leaves no half-read state from before.
    Clear();
    TBigEndianReader in(stream);
    std::uint16_t version = 0;
    std::int16_t selected = -1;
    std::uint8_t useSymbolText = 1;
    std::uint16_t count = 0;
    if (!in.UInt16(version) || !in.Int16(selected) || !in.UInt8(useSymbolText) || !in.WideString(FSymbolText)
        || !in.UInt16(count)) {
        Clear();
        return false;
    }
    FUseSymbolText = useSymbolText != 0;
    for (int i = 0; i < count; ++i) {
        TPreviewText entry;
        // An entry cut short ends the loop, keeping the entries already read; whether the whole
        // read fails is then left to Damaged().
        if (!in.WideString(entry.Name) || !in.WideString(entry.Text))
            break;
        FTexts.push_back(std::move(entry));
    }
    if (in.Damaged()) {
        Clear();
        return false;
    }
    // Selecting only after the entries are in place checks the stored index against what was
    // actually read, e.g. a stored 2 with two entries read becomes -1.
    Select(selected);
    return true;
}

void TPreviewTexts::Load(settings::TFontViewerRegistrySettings& settings)
{
    // Without a stored value (LoadPreviewTexts false) the collection stays empty.
    Clear();
    try {
        QByteArray stream;
        if (settings.LoadPreviewTexts(stream) && !FromStream(stream))
            support::LogError(QStringLiteral("Preview Text: the stored value (%1 bytes) is damaged; the default preview texts are used")
                                  .arg(stream.size()));
    } catch (const std::exception& error) {
        // Anything FromStream set before the exception is dropped.
        Clear();
        support::LogError(QStringLiteral("Preview Text could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
}

void TPreviewTexts::Save(settings::TFontViewerRegistrySettings& settings) const
{
    try {
        // A failed save is only logged; the caller is not told.
        settings.SavePreviewTexts(ToStream());
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Preview Text could not be saved: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace characters
