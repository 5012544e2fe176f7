#include "SampleFont.h"

#include "catalogue/FontItem.h"
#include "platform/FontEngine.h"
#include "support/LoggerUnit.h"

#include <QFontDatabase>

namespace characters {

namespace {

// The display font's size does not matter: only its file's data is read.
constexpr int kProbePoints = 12;

} // namespace

TSampleFont::~TSampleFont()
{
    Release();
}

void TSampleFont::Release()
{
    if (FFontId >= 0)
        QFontDatabase::removeApplicationFont(FFontId);
    FFontId = -1;
    FFamily.clear();
    FStyle.clear();
}

void TSampleFont::SetFace(catalogue::TFontItem* face)
{
    Release();
    if (!face)
        return;
    FWeight = face->Weight() > 0 ? face->Weight() : 400;
    FItalic = face->Italic();
    const auto display = face->CreateDisplayFont(kProbePoints);
    if (!display)
        return;
    const std::optional<QByteArray> data = display->FontData({});
    if (data && !data->isEmpty())
        FFontId = QFontDatabase::addApplicationFontFromData(*data);
    else if (!display->FontFile().isEmpty())
        // A Type 1 face has no tables to hand over: its outline file is registered instead.
        FFontId = QFontDatabase::addApplicationFont(display->FontFile());
    else
        return;
    if (FFontId < 0) {
        support::LogError(QStringLiteral("The sample font of %1 could not be registered").arg(face->DisplayName()));
        return;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(FFontId);
    FFamily = families.value(0, face->FamilyNameText());
    // The registered file may hold several styles of the family name elsewhere on the system:
    // the face's own style picks it.
    const QStringList styles = QFontDatabase::styles(FFamily);
    if (styles.contains(face->StyleName()))
        FStyle = face->StyleName();
}

QFont TSampleFont::At(int points) const
{
    if (FFontId < 0) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSize(points);
        return font;
    }
    QFont font(FFamily);
    if (!FStyle.isEmpty())
        font.setStyleName(FStyle);
    font.setWeight(static_cast<QFont::Weight>(FWeight));
    font.setItalic(FItalic);
    font.setPointSize(points);
    return font;
}

} // namespace characters
