/*
 * Creates a face's display fonts and draws its previews with them. CreateDisplayFont gives nothing
 * unless the face is loaded in one of three ways, and it records both the description it used and
 * whether it succeeded. Text metrics are measured once, on first use, and then drive PreviewSize
 * and the text placement of every later paint. A failed draw marks the face not displayable and
 * draws fallback text in a plain font. The script sample is cached until SetCoverage replaces the
 * coverage.
 */
#include "FontItem.h"

#include "DisplaySettings.h"
#include "ScriptSamples.h"

#include <QFont>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <utility>

namespace catalogue {

namespace {

// The family name is cut to this many characters.
constexpr int kMaxFaceNameLength = 31;
// No preview is drawn below this size, however small the scaled result.
constexpr int kMinimumPreviewSize = 6;

std::uint8_t OutPrecisionOf(std::int32_t gdiTypeBits)
{
    switch (gdiTypeBits) {
    case 1: return 6;  // raster
    case 2: return 5;  // device
    case 4: return 4;  // TrueType
    default: return 5; // device precision on the systems this program runs on
    }
}

// The text fits the rectangle's width or is cut there, as single-line drawing does.
class TClipScope {
public:
    // Saves the painter state and restores it on destruction, so the clip and any font set while
    // the scope lives, such as the fallback font, are undone. The clip intersects any clip already
    // set.
    TClipScope(QPainter& painter, const QRect& rect) : FPainter(painter)
    {
        FPainter.save();
        FPainter.setClipRect(rect, Qt::IntersectClip);
    }
    ~TClipScope() { FPainter.restore(); }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    QPainter& FPainter;
};

} // namespace

std::unique_ptr<platform::TDisplayFont> TFontItem::CreateDisplayFont(int points)
{
    // A face loaded in none of the three ways gets no font, and the created flag is cleared.
    if (!HasStatus(FontStatus::Loaded) && !HasStatus(FontStatus::FileLoaded) && !HasStatus(FontStatus::PrivatelyLoaded)) {
        FDisplayFontCreated = false;
        return nullptr;
    }
    platform::TLogicalFont font;
    // For example, 12 points at 96 dpi gives a height of -16.
    font.Height = -MulDiv(points, ScreenDpiY(), 72);
    font.Weight = FWeight;
    font.Italic = FItalic;
    font.CharSet = 1;
    font.OutPrecision = OutPrecisionOf(FGdiTypeBits);
    font.FaceName = FamilyNameText().left(kMaxFaceNameLength);
    // Kept even when creation below fails.
    FDisplayFontDescription = font;

    platform::TFaceLocation location;
    location.FontFile = FFontFile;
    location.SecondFile = FSecondFile;
    location.FaceIndex = FFaceIndex;
    location.FullName = FFullName;
    location.SystemFile = FSystemFile;
    location.SystemIndex = FSystemIndex;
    auto displayFont = platform::FontEngine().CreateDisplayFont(font, location);
    FDisplayFontCreated = displayFont != nullptr;
    return displayFont;
}

// For example, 12 points with UnitsPerEm 2048, ascent 1900 and descent -500 gives a cell of 2400
// and MulDiv(12, 2048, 2400) = 10. With no table cell, a measured HeightRatio of 1250 gives 12 ×
// 1000 / 1250 ≈ 10. With neither, points is used as is.
int TFontItem::PreviewSize(int points) const
{
    // The descent is held negated: the cell is ascent plus the descent's size.
    const int cell = FWinAscent - FWinDescent;
    int size = points;
    if (FUnitsPerEm != 0 && cell > 0)
        size = MulDiv(points, FUnitsPerEm, cell);
    else if (FMetricsSource == MetricsSource::Measured && FTextMetrics.HeightRatio != 0)
        size = MulDiv(points, 1000, FTextMetrics.HeightRatio);
    return std::max(size, kMinimumPreviewSize);
}

void TFontItem::MeasureTextMetrics(const platform::TDisplayFont& font)
{
    const platform::TTextMetrics metrics = font.TextMetrics();
    FTextMetrics.CellHeight = metrics.Height;
    FTextMetrics.InternalLeading = metrics.InternalLeading;
    // For example, Height 16, internal leading 3 and external leading 1 give 1000 × 20 / 16 =
    // 1250. A zero height counts as 1000.
    FTextMetrics.HeightRatio =
        metrics.Height == 0
            ? 1000
            : static_cast<int>(std::lround(1000.0 * (metrics.Height + metrics.InternalLeading + metrics.ExternalLeading)
                                           / metrics.Height));
    FMetricsSource = MetricsSource::Measured;
}

bool TFontItem::DrawPreview(QPainter& painter, const QRect& rect, const QString& fallbackText,
                            const QString& previewText, int points)
{
    const TFontItemReference reference(*this);
    const auto font = CreateDisplayFont(PreviewSize(points));
    // Measured before the text is placed, so that the first paint places it as every later one.
    if (font && FMetricsSource == MetricsSource::NotMeasured)
        MeasureTextMetrics(*font);
    // The top is raised by the internal leading scaled to the requested points. Internal leading 3
    // in a cell of 16 at 12 points gives 2.25, so 2, and the top becomes rect.top() - 1.
    int top = rect.top() + 1;
    if (FTextMetrics.CellHeight != 0)
        top = rect.top()
              - static_cast<int>(std::lround(double(FTextMetrics.InternalLeading) / FTextMetrics.CellHeight * points)) + 1;
    QRect textRect = rect;
    textRect.setTop(top);

    // Clipping to the original rect cuts the part of the text raised above its top.
    const TClipScope clip(painter, rect);
    if (font) {
        const platform::TTextMetrics metrics = font->TextMetrics();
        if (font->DrawText(painter, QPointF(textRect.left(), textRect.top() + metrics.Ascent), previewText))
            return true;
    }
    // Reached both when no font exists and when DrawText fails; the fallback is drawn at 70% of
    // points, at least 1, so 12 gives 8.
    SetStatus(FontStatus::NotDisplayable, true);
    QFont fallback(PreviewFallbackFontName());
    fallback.setPointSize(std::max(1, static_cast<int>(std::lround(points * 0.7))));
    painter.setFont(fallback);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fallbackText);
    return false;
}

void TFontItem::SetCoverage(TCharacterCoverage value)
{
    FCoverage = std::move(value);
    FScriptSample.clear();
    FScriptSampleMade = false;
}

// Symbol faces, faces with empty coverage and faces that cover the text get the text itself.
// Otherwise a script sample is made once per coverage; an empty sample falls back to the text.
QString TFontItem::TextOrScriptSample(const QString& text)
{
    if (FSymbol || FCoverage.Empty() || FCoverage.CoversText(text))
        return text;
    if (!FScriptSampleMade) {
        FScriptSample = ScriptSample(FCoverage);
        FScriptSampleMade = true;
    }
    return FScriptSample.isEmpty() ? text : FScriptSample;
}

bool TFontItem::DrawTextCentred(QPainter& painter, const QRect& rect, const QString& text, int points)
{
    const TFontItemReference reference(*this);
    const auto font = CreateDisplayFont(points);
    if (!font)
        return false;
    QRect textRect = rect;
    // The top is raised by 20% of points, 2 pixels at 12, before the cell is centred.
    textRect.setTop(rect.top() - static_cast<int>(std::lround(points * 0.2)));
    const platform::TTextMetrics metrics = font->TextMetrics();
    // The baseline sits at the centre of the cell, plus its ascent.
    const double baseline = textRect.top() + (textRect.height() - metrics.Height) / 2.0 + metrics.Ascent;
    const TClipScope clip(painter, rect);
    return font->DrawText(painter, QPointF(textRect.left(), baseline), text);
}

} // namespace catalogue
