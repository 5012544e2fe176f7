/*
 * Keeps the named text samples, which one is chosen and the text in use, and stores them all as
 * one big-endian byte value in the settings. ToStream and FromStream define that value's layout.
 * Load and Save wrap them around the settings object and log any exception instead of passing it
 * on. Select copies a sample into the current name and lines. FromStream keeps the stored current
 * text even when it no longer matches its sample.
 */
#include "TextSamples.h"

#include "BigEndianStream.h"

#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <exception>

namespace characters {

namespace {

constexpr std::uint16_t kStreamVersion = 1;

// Every code point from first to last, both included, except those in without, as one line:
// Range(0x41, 0x44, {0x42}) gives "ACD". Each value becomes one UTF-16 unit, and the calls here
// stay within 0xFFFF.
QString Range(char32_t first, char32_t last, std::initializer_list<char32_t> without = {})
{
    QString text;
    for (char32_t c = first; c <= last; ++c)
        if (std::find(without.begin(), without.end(), c) == without.end())
            text += QChar(static_cast<char16_t>(c));
    return text;
}

} // namespace

std::vector<TTextSample> TTextSamples::DefaultSamples()
{
    // Each default is a name and a list of lines: the ASCII sample spreads 0x21..0x7E over four
    // lines, and "<Empty>" has no lines.
    return {
        {QStringLiteral("ASCII Character Set"),
         {Range(0x21, 0x2F), Range(0x30, 0x40), Range(0x41, 0x60), Range(0x61, 0x7E)}},
        {QStringLiteral("Latin Extended A"), {Range(0x100, 0x17F)}},
        {QStringLiteral("Greek"), {QChar(0x037E) + Range(0x384, 0x3CE, {0x38B, 0x38D, 0x3A2})}},
        {QStringLiteral("Geometric Shapes"), {Range(0x25A0, 0x25E6)}},
        {QStringLiteral("From Any to Zanily"),
         {QStringLiteral("Any Bloke Can Define Eternity Formally Given a Humongous Identity Juxtaposed with Klutzy  "
                         "Libations Meritoriously Notarized Openly in Portentous yet Quizzically Rambunctious "
                         "Stupefying Tantrums Undulating Visually While Xylophones Yammer Zanily.")}},
        {QStringLiteral("Pangrams"),
         {QStringLiteral("The quick brown fox jumps over the lazy dog."),
          QStringLiteral("Jackdaws love my big sphinx of quartz."),
          QStringLiteral("Cozy lummox gives smart squid who asks for job pen."),
          QStringLiteral("How razorback-jumping frogs can level six piqued gymnasts!"),
          QStringLiteral("Pack my box with five dozen liquor jugs.")}},
        {QStringLiteral("Lorem Ipsum"),
         {QStringLiteral(
             "Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore et "
             "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip "
             "ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore "
             "eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia "
             "deserunt mollit anim id est laborum.")}},
        {QStringLiteral("<Empty>"), {}},
    };
}

void TTextSamples::SetDefaults()
{
    FSamples = DefaultSamples();
    // Makes the first default sample current, copying its name and lines.
    Select(0);
}

void TTextSamples::Clear()
{
    FSamples.clear();
    FSelectedIndex = -1;
    FCurrentName.clear();
    FCurrentLines.clear();
}

void TTextSamples::Select(int index)
{
    if (index < -1 || index >= Count())
        index = -1;
    FSelectedIndex = index;
    if (index < 0)
        return;
    FCurrentName = At(index).Name;
    FCurrentLines = At(index).Lines;
}

// Layout, all big-endian: version (UInt16), selected index (Int16), current name, current text,
// sample count (UInt16), then each sample's name and text, each text being its lines joined into
// one string.
QByteArray TTextSamples::ToStream() const
{
    TBigEndianWriter out;
    out.UInt16(kStreamVersion);
    out.Int16(static_cast<std::int16_t>(FSelectedIndex));
    out.WideString(FCurrentName);
    out.WideString(JoinLines(FCurrentLines));
    // The count field has 16 bits, so at most 0xFFFF samples are written and any past that are not
    // stored.
    const std::size_t count = std::min<std::size_t>(FSamples.size(), 0xFFFF);
    out.UInt16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        out.WideString(FSamples[i].Name);
        out.WideString(JoinLines(FSamples[i].Lines));
    }
    return out.Bytes();
}

bool TTextSamples::FromStream(const QByteArray& stream)
{
    // Starting empty, and clearing again on every failure, means a failed read never leaves a
    // half-filled collection.
    Clear();
    TBigEndianReader in(stream);
    std::uint16_t version = 0;
    std::int16_t selected = -1;
    QString currentText;
    std::uint16_t count = 0;
    // All five header fields must be read, else the value counts as damaged.
    if (!in.UInt16(version) || !in.Int16(selected) || !in.WideString(FCurrentName) || !in.WideString(currentText)
        || !in.UInt16(count)) {
        Clear();
        return false;
    }
    FCurrentLines = SplitLines(currentText);
    // The value may end before count samples: the whole ones it holds are kept.
    for (int i = 0; i < count; ++i) {
        TTextSample sample;
        QString text;
        if (!in.WideString(sample.Name) || !in.WideString(text))
            break;
        sample.Lines = SplitLines(text);
        FSamples.push_back(std::move(sample));
    }
    // When the reader reports damage after the loop, everything read is dropped, whole samples
    // included.
    if (in.Damaged()) {
        Clear();
        return false;
    }
    // The chosen sample's text is the stored current text, whatever the sample now holds.
    FSelectedIndex = selected >= -1 && selected < Count() ? selected : -1;
    return true;
}

void TTextSamples::Load(settings::TFontViewerRegistrySettings& settings)
{
    // If LoadTextSamples answers false nothing is read, and the collection stays empty from this
    // Clear; a failing FromStream also leaves it empty.
    Clear();
    try {
        QByteArray stream;
        if (settings.LoadTextSamples(stream) && !FromStream(stream))
            support::LogError(QStringLiteral("Text Samples: the stored value (%1 bytes) is damaged; the default samples are used")
                                  .arg(stream.size()));
    } catch (const std::exception& error) {
        // The exception may come after some samples were read, so the collection is cleared again
        // before logging.
        Clear();
        support::LogError(QStringLiteral("Text Samples could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
}

void TTextSamples::Save(settings::TFontViewerRegistrySettings& settings) const
{
    // Exceptions derived from std::exception are logged, not passed on to the caller.
    try {
        settings.SaveTextSamples(ToStream());
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Text Samples could not be saved: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace characters
