/*
 * Implements the font item. It caches file sizes lazily and stamps each item with a generation
 * number that changes whenever its files or identity change. It derives display texts and status
 * codes from fields the readers fill in. It ties the face's opened files and private load to the
 * reference count and the activation flag: resources are held only while the count is above zero
 * and activation is allowed. SetRefCount and SetActive decide the transitions, AcquireResources
 * and ReleaseResources do the work, and session loading goes through the font engine with the file
 * list text as the resource string.
 */
#include "FontItem.h"

#include "FontFamily.h"
#include "FontItemTexts.h"

#include "platform/FontEngine.h"
#include "support/LoggerUnit.h"

#include <QFileInfo>

#include <atomic>

namespace catalogue {

namespace {

// Kinds 1, 2 and 3 are judged by weight and italic in IsRegularFace; every other kind by the OS/2
// regular flag.
bool IsOutlineKindOf(std::uint8_t kind) { return kind == 1 || kind == 2 || kind == 3; }

// Items are made on the enumeration threads too.
std::uint64_t NextDisplayGeneration()
{
    // Relaxed order suffices because only distinct values are needed; adding 1 to the previous
    // value makes the first stamp 1.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Gives 0 for an empty path and for anything that is not a regular file, so the size caches store
// 0 rather than -1 and do not ask again.
std::int64_t RegularFileSize(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

} // namespace

TFontItem::TFontItem(TFontFamilyItem* family, bool activeListItem)
    : FFamily(family)
    , FActiveListItem(activeListItem)
    , FDisplayGeneration(NextDisplayGeneration())
{
}

TFontItem::TFontItem(const QString& familyName, bool activeListItem)
    : FFamilyName(familyName)
    , FActiveListItem(activeListItem)
    , FDisplayGeneration(NextDisplayGeneration())
{
}

// Mirrors the acquire rule: resources are held only while the count is above zero and activation
// is allowed.
TFontItem::~TFontItem()
{
    if (FRefCount > 0 && FActivationAllowed)
        ReleaseResources();
}

// Reference count, file handles and private load are not taken over; the style is other's
// StyleText, so kinds 1 and 2 store the text built from weight and italic.
void TFontItem::CopyFrom(const TFontItem& other)
{
    FFullName = other.FFullName;
    FStyleName = other.StyleText();
    FRegistryName = other.FRegistryName;
    FCacheNote = other.FCacheNote;
    FGdiTypeBits = other.FGdiTypeBits;
    FFontFile = other.FFontFile;
    FSecondFile = other.FSecondFile;
    FFaceIndex = other.FFaceIndex;
    FSystemFile = other.FSystemFile;
    FSystemIndex = other.FSystemIndex;
    FFontKind = other.FFontKind;
    FStatusFlags = other.FStatusFlags;
    FWeight = other.FWeight;
    FItalic = other.FItalic;
    FViaShortcut = other.FViaShortcut;
    FShortcutPath = other.FShortcutPath;
    // The files may have changed, so both size caches are cleared and a new generation stops kept
    // drawings of the old identity from being reused.
    FFontFileSize = -1;
    FSecondFileSize = -1;
    FDisplayGeneration = NextDisplayGeneration();
}

void TFontItem::SetFontFile(const QString& value)
{
    // Files already opened by AcquireResources stay open; only the size cache and generation are
    // renewed.
    FFontFile = value;
    FFontFileSize = -1;
    FDisplayGeneration = NextDisplayGeneration();
}

void TFontItem::SetSecondFile(const QString& value)
{
    FSecondFile = value;
    FSecondFileSize = -1;
    FDisplayGeneration = NextDisplayGeneration();
}

void TFontItem::SetFaceIndex(int value)
{
    // The files stay the same, so the size caches are kept; only the generation changes.
    FFaceIndex = value;
    FDisplayGeneration = NextDisplayGeneration();
}

std::int64_t TFontItem::FontFileSize() const
{
    // The mutable cache lets a const reader fill it; -1 means not asked yet.
    if (FFontFileSize < 0)
        FFontFileSize = RegularFileSize(FFontFile);
    return FFontFileSize;
}

std::int64_t TFontItem::SecondFileSize() const
{
    if (FSecondFileSize < 0)
        FSecondFileSize = RegularFileSize(FSecondFile);
    return FSecondFileSize;
}

void TFontItem::SetStatus(std::uint8_t flag, bool on)
{
    // Example: flags 0x09 with SetStatus(0x08, false) become 0x01; the cast keeps the result
    // within 8 bits after ~flag widens to int.
    FStatusFlags = static_cast<std::uint8_t>(on ? (FStatusFlags | flag) : (FStatusFlags & ~flag));
}

void TFontItem::SetTextMetrics(const TItemTextMetrics& value, std::uint8_t source)
{
    FTextMetrics = value;
    FMetricsSource = source;
}

// --- Derived texts

QString TFontItem::FamilyNameText() const
{
    if (!FFamilyName.isEmpty())
        return FFamilyName;
    if (FFamily)
        return FFamily->FamilyName();
    return QStringLiteral("Unknown Font");
}

QString TFontItem::StyleText() const
{
    // Only kinds 1 and 2 build the style. Weight 700 with italic gives "Bold Italic"; weight 600
    // without italic gives "Regular". Other kinds keep the style name that was read.
    if (FFontKind != 1 && FFontKind != 2)
        return FStyleName;
    const bool bold = FWeight >= 700;
    if (bold && FItalic)
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    return FItalic ? QStringLiteral("Italic") : QStringLiteral("Regular");
}

QString TFontItem::DisplayName() const
{
    // A regular face shows the family name alone; others show the family name, a space and the
    // style.
    if (IsRegularFace())
        return FamilyNameText();
    return FamilyNameText() + QLatin1Char(' ') + StyleText();
}

QString TFontItem::TypeText() const { return FontKindText(FFontKind); }
QString TFontItem::ShortTypeText() const { return FontKindShortText(FFontKind); }
QString TFontItem::WeightText() const { return catalogue::WeightText(FWeight); }
QString TFontItem::WidthText() const { return catalogue::WidthText(FWidthClass); }
QString TFontItem::EmbeddingText() const { return catalogue::EmbeddingText(FEmbeddingBits); }
QString TFontItem::PanoseText() const { return catalogue::PanoseText(FPanose); }
QString TFontItem::VersionText() const { return catalogue::VersionText(FFontRevision); }
QString TFontItem::StatusText() const { return StatusCodeText(StatusCode()); }

QString TFontItem::FileListText() const
{
    // Example: files A and B give "A|B"; with no second file the text is just A.
    return FSecondFile.isEmpty() ? FFontFile : FFontFile + QLatin1Char('|') + FSecondFile;
}

TFontStatusCode TFontItem::StatusCode() const
{
    // Installed is checked before similar installed, and both before loaded. For example, Loaded
    // alone on an item that is not an active list item gives SimilarLoaded.
    const bool active = HasStatus(FontStatus::Loaded) || HasStatus(FontStatus::FileLoaded);
    if (HasStatus(FontStatus::Installed))
        return active ? TFontStatusCode::Installed : TFontStatusCode::InstalledNotLoaded;
    if (HasStatus(FontStatus::SimilarInstalled))
        return active ? TFontStatusCode::SimilarInstalled : TFontStatusCode::SimilarInstalledNotLoaded;
    if (active)
        return HasStatus(FontStatus::FileLoaded) || FActiveListItem ? TFontStatusCode::Loaded
                                                                    : TFontStatusCode::SimilarLoaded;
    return TFontStatusCode::NotInstalledNotLoaded;
}

// --- Tests

bool TFontItem::IsRegularFace() const
{
    if (IsOutlineKindOf(FFontKind))
        return FWeight <= 400 && !FItalic;
    return FOS2Read && FOS2Regular;
}

bool TFontItem::IsSystemFont() const
{
    const QString name = FamilyNameText();
    const auto is = [&](const char* systemName) {
        return name.compare(QLatin1String(systemName), Qt::CaseInsensitive) == 0;
    };
    // Names are compared without regard to case; items with any other GDI type bits are never
    // system fonts.
    if (FGdiTypeBits == 1)
        return is("Courier") || is("MS Sans Serif") || is("MS Serif") || is("System") || is("Terminal");
    if (FGdiTypeBits == 4)
        return is("Marlett");
    return false;
}

bool TFontItem::IsInstalledOnlyActiveItem() const
{
    // True for an installed active list item whose face is neither loaded nor file loaded.
    return FActiveListItem && HasStatus(FontStatus::Installed) && !HasStatus(FontStatus::Loaded)
           && !HasStatus(FontStatus::FileLoaded);
}

bool TFontItem::IsVerticalWithoutFile() const
{
    // The file first: it is at hand, the family name text is a copy; filters and captions
    // ask this of every face.
    return FFontFile.isEmpty() && FamilyNameText().startsWith(QLatin1Char('@'));
}

bool TFontItem::IsOpenTypeFamilyKind() const { return FFontKind >= 4 && FFontKind <= 7; }

bool TFontItem::IsCountable() const { return !IsInstalledOnlyActiveItem() && !IsVerticalWithoutFile(); }

// --- Reference counting and activation

void TFontItem::SetRefCount(int count)
{
    const int before = FRefCount;
    // A negative count is only logged; it is still stored below.
    if (count < 0)
        support::LogError(QStringLiteral("SetRefCount from %1 to %2 for font %3 %4")
                              .arg(before)
                              .arg(count)
                              .arg(DisplayName(), FFontFile));
    if (count == before)
        return;
    // While activation is not allowed, only the count changes; SetActive acquires later if the
    // count is then above zero.
    if (FActivationAllowed) {
        // Only crossing zero matters: 1 to 2 does nothing, 1 to 0 releases, 0 to 1 acquires.
        if (count <= 0 && before > 0)
            ReleaseResources();
        else if (before <= 0 && count > 0)
            AcquireResources();
    }
    FRefCount = count;
}

void TFontItem::SetActive(bool active)
{
    // Logged on every call, even when nothing changes.
    support::LogGeneral((active ? QStringLiteral("SetActive to True for ") : QStringLiteral("SetActive to False for "))
                        + DisplayName());
    if (active == FActivationAllowed)
        return;
    FActivationAllowed = active;
    // A deactivated item holds nothing, so that its private load never reaches an
    // enumeration; a referenced item takes its files and load back when reactivated.
    if (FRefCount <= 0)
        return;
    if (active)
        AcquireResources();
    else
        ReleaseResources();
}

void TFontItem::AcquireResources()
{
    platform::TFontEngine& engine = platform::FontEngine();
    // Handles are opened only when not already held, so a repeated acquire does not open a file
    // twice.
    if (FFileHandle1 < 0 && !FFontFile.isEmpty())
        FFileHandle1 = engine.OpenFontFile(FFontFile);
    if (FFileHandle2 < 0 && !FSecondFile.isEmpty())
        FFileHandle2 = engine.OpenFontFile(FSecondFile);
    // A failed private load leaves FPrivatelyLoaded false, so the next acquire tries again.
    if (!FileListText().isEmpty() && !FPrivatelyLoaded)
        LoadPrivately();
}

void TFontItem::ReleaseResources()
{
    platform::TFontEngine& engine = platform::FontEngine();
    engine.CloseFontFile(FFileHandle1);
    FFileHandle1 = -1;
    engine.CloseFontFile(FFileHandle2);
    FFileHandle2 = -1;
    if (FPrivatelyLoaded)
        UnloadPrivately();
}

void TFontItem::LoadPrivately()
{
    const QString resource = FileListText();
    // Only a load that took place is remembered, so that releasing never removes a load
    // that another item holds.
    if (platform::FontEngine().AddPrivateFont(resource)) {
        FPrivatelyLoaded = true;
        FPrivateResourceString = resource;
        SetStatus(FontStatus::PrivatelyLoaded, true);
        SetStatus(FontStatus::NotDisplayable, false);
    } else {
        // PrivatelyLoaded is left as it was; previews then use the fallback.
        SetStatus(FontStatus::NotDisplayable, true);
    }
}

void TFontItem::UnloadPrivately()
{
    // Removes the string that was actually added, since the item's files may have changed after
    // the load.
    platform::FontEngine().RemovePrivateFont(FPrivateResourceString);
    FPrivateResourceString.clear();
    FPrivatelyLoaded = false;
    SetStatus(FontStatus::PrivatelyLoaded, false);
}

// --- Loading for this session

bool TFontItem::LoadFont()
{
    const QString resource = FileListText();
    // An empty font file fails without asking the engine; otherwise any engine result above zero
    // counts as loaded.
    return !FFontFile.isEmpty() && platform::FontEngine().AddSessionFont(resource) > 0;
}

TUnloadResult TFontItem::UnloadFont()
{
    const QString notFound = QStringLiteral("Failed to unload because the font file %1 not found.");
    // Both files must still exist before any removal is tried.
    if (FFontFile.isEmpty())
        return {false, QStringLiteral("Failed to unload because the font file is unknown.")};
    if (!QFileInfo::exists(FFontFile))
        return {false, notFound.arg(FFontFile)};
    if (!FSecondFile.isEmpty() && !QFileInfo::exists(FSecondFile))
        return {false, notFound.arg(FSecondFile)};
    // Each removal takes one addition away; a font added several times needs as many.
    constexpr int kMaxRemovals = 10;
    platform::TFontEngine& engine = platform::FontEngine();
    const QString resource = FileListText();
    // Stops at the first failed removal or after ten; the result is success even when no removal
    // took place.
    for (int removal = 0; removal < kMaxRemovals && engine.RemoveSessionFont(resource); ++removal) {
    }
    return {true, {}};
}

} // namespace catalogue
