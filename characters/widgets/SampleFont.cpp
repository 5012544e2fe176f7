#include "SampleFont.h"

#include "SampleFontRegistry.h"

#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"
#include "platform/FontEngine.h"
#include "platform/PathBytes.h"
#include "support/LoggerUnit.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>

namespace characters {

namespace {

// The display font's size does not matter: only its file's data is read.
constexpr int kProbePoints = 12;

// An SFNT file of its own (a collection too) is registered by its path: Qt reads it from the
// file without a copy in memory. Other faces (Type 1 pairs, files without a path Qt can open)
// hand over their data.
bool RegistersByPath(const catalogue::TFontItem& face)
{
    switch (face.FontKind()) {
    case fontfile::FontKind::TrueType:
    case fontfile::FontKind::OpenTypeTrueType:
    case fontfile::FontKind::OpenTypePostScript:
    case fontfile::FontKind::TrueTypeCollection: break;
    default: return false;
    }
    return !face.FontFile().isEmpty() && face.SecondFile().isEmpty() && !platform::HoldsEscapedBytes(face.FontFile())
           && QFileInfo(face.FontFile()).isFile();
}

QString StampOf(const QString& path)
{
    const QFileInfo file(path);
    return QString::number(file.size()) + QLatin1Char('.') + QString::number(file.lastModified().toMSecsSinceEpoch());
}

TSampleRegistration Register(catalogue::TFontItem& face)
{
    TSampleFontRegistry& registry = TSampleFontRegistry::Instance();
    if (RegistersByPath(face)) {
        return registry.RegisterFile(face.FontFile(), StampOf(face.FontFile()));
    }
    const auto display = face.CreateDisplayFont(kProbePoints);
    if (!display)
        return {};
    const std::optional<QByteArray> data = display->FontData({});
    if (!data || data->isEmpty()) {
        // A Type 1 face has no tables to hand over: its outline file is registered instead.
        if (display->FontFile().isEmpty())
            return {};
        return registry.RegisterFile(display->FontFile(), StampOf(display->FontFile()));
    }
    const QString key = face.FontFile() + QLatin1Char('|') + face.SecondFile() + QLatin1Char('|')
                        + QString::number(face.FaceIndex()) + QLatin1Char('|') + face.DisplayName() + QLatin1Char('|')
                        + QString::number(data->size());
    return registry.RegisterData(key, *data);
}

} // namespace

TSampleFont::~TSampleFont()
{
    Release();
}

void TSampleFont::Release()
{
    // The registration stays with the registry, for the next selection of the same file.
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
    const TSampleRegistration registration = Register(*face);
    FFontId = registration.Id;
    if (FFontId < 0) {
        support::LogError(QStringLiteral("The sample font of %1 could not be registered").arg(face->DisplayName()));
        return;
    }
    // A collection's registration holds the families of all its members.
    const QStringList& families = registration.Families;
    FFamily = families.contains(face->FamilyNameText()) ? face->FamilyNameText()
                                                         : families.value(0, face->FamilyNameText());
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
