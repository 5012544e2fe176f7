#pragma once

// The named multi-line texts of the Sample panel, the one chosen and the text the panel
// holds, stored as the binary value "Text Samples" of the options.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace settings {
class TFontViewerRegistrySettings;
}

namespace characters {

struct TTextSample {
    QString Name;
    QStringList Lines;
    bool operator==(const TTextSample&) const = default;
};

class TTextSamples {
public:
    // The samples the program starts with; an empty collection has none until SetDefaults.
    static std::vector<TTextSample> DefaultSamples();
    void SetDefaults();

    // Reads the stored value. A value cut short keeps what it holds; a damaged one leaves the
    // collection empty and says so in the error log. Errors never leave here.
    void Load(settings::TFontViewerRegistrySettings& settings);
    void Save(settings::TFontViewerRegistrySettings& settings) const;
    // The stored form; FromStream answers false when the value is damaged (and then the
    // collection is empty).
    QByteArray ToStream() const;
    bool FromStream(const QByteArray& stream);

    int Count() const { return static_cast<int>(FSamples.size()); }
    const TTextSample& At(int index) const { return FSamples.at(static_cast<std::size_t>(index)); }
    const std::vector<TTextSample>& Samples() const { return FSamples; }
    void Add(const TTextSample& sample) { FSamples.push_back(sample); }
    void Clear();

    // An index below -1 or at or past the count gives -1; -1 keeps the current text; any
    // other index takes the sample's name and lines as the current ones.
    void Select(int index);
    int SelectedIndex() const { return FSelectedIndex; }
    const QString& CurrentName() const { return FCurrentName; }
    void SetCurrentName(const QString& name) { FCurrentName = name; }
    const QStringList& CurrentLines() const { return FCurrentLines; }
    void SetCurrentLines(const QStringList& lines) { FCurrentLines = lines; }

    bool operator==(const TTextSamples&) const = default;

private:
    std::vector<TTextSample> FSamples;
    int FSelectedIndex = -1;
    QString FCurrentName;
    QStringList FCurrentLines;
};

} // namespace characters
