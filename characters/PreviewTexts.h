#pragma once

// The named one-line preview texts with {FONT_...} placeholders from which the font lists,
// the reports and the web export take the text that shows a face, stored as the binary
// value "Preview Text" of the options.

#include <QString>

#include <vector>

namespace catalogue {
class TFontItem;
}
namespace settings {
class TFontViewerRegistrySettings;
}

namespace characters {

struct TPreviewText {
    QString Name;
    QString Text;
    bool operator==(const TPreviewText&) const = default;
};

class TPreviewTexts {
public:
    static std::vector<TPreviewText> DefaultTexts();
    // "Font Name", "Digits" and "Sample 1", the first selected, symbol text "AbCdEfGhIj" on.
    void SetDefaults();

    // As TTextSamples: a value cut short keeps what it holds; a damaged one leaves the
    // collection empty with an error-log line.
    void Load(settings::TFontViewerRegistrySettings& settings);
    void Save(settings::TFontViewerRegistrySettings& settings) const;
    QByteArray ToStream() const;
    bool FromStream(const QByteArray& stream);

    int Count() const { return static_cast<int>(FTexts.size()); }
    const std::vector<TPreviewText>& Texts() const { return FTexts; }
    void Add(const TPreviewText& text) { FTexts.push_back(text); }
    void Clear();

    // An index outside the texts selects the face's own name (-1).
    void Select(int index);
    int SelectedIndex() const { return FSelectedIndex; }
    bool UseSymbolText() const { return FUseSymbolText; }
    void SetUseSymbolText(bool value) { FUseSymbolText = value; }
    const QString& SymbolText() const { return FSymbolText; }
    void SetSymbolText(const QString& value) { FSymbolText = value; }

    // "{Font_Name}" while the face's own name is chosen, else the chosen entry's name.
    QString SelectedName() const;
    // What shows the face: the symbol text for a symbol face (when on), the face's name, or
    // the chosen text with its placeholders filled in for the face.
    QString TextFor(const catalogue::TFontItem& face) const;

    bool operator==(const TPreviewTexts&) const = default;

private:
    std::vector<TPreviewText> FTexts;
    int FSelectedIndex = -1;
    bool FUseSymbolText = true;
    QString FSymbolText;
};

} // namespace characters
