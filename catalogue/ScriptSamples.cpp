#include "ScriptSamples.h"

#include <QChar>

#include <array>
#include <map>

namespace catalogue {

namespace {

struct TScriptSample {
    QChar::Script Script;
    const char16_t* Text;
};

// The faces are drawn glyph by glyph, without shaping: the samples are words whose letters
// stand on their own (no conjuncts, no reordered vowels). Scripts that need shaping take the
// face's first letters instead.
constexpr std::array<TScriptSample, 16> kSamples{{
    {QChar::Script_Arabic, u"ابجدهوز"},
    {QChar::Script_Greek, u"Ελληνικά"},
    {QChar::Script_Cyrillic, u"Кириллица"},
    {QChar::Script_Armenian, u"Հայերեն"},
    {QChar::Script_Georgian, u"ქართული"},
    {QChar::Script_Hebrew, u"אבגדה"},
    {QChar::Script_Thai, u"ภาษาไทย"},
    {QChar::Script_Lao, u"ພາສາລາວ"},
    {QChar::Script_Ethiopic, u"ግዕዝ"},
    {QChar::Script_Cherokee, u"ᏣᎳᎩ"},
    {QChar::Script_Hangul, u"한국어"},
    {QChar::Script_Han, u"漢字"},
    {QChar::Script_Hiragana, u"ひらがな"},
    {QChar::Script_Katakana, u"カタカナ"},
    {QChar::Script_Javanese, u"ꦗꦮ"},
    {QChar::Script_Tifinagh, u"ⵜⵉⴼⵉⵏⴰⵖ"},
}};

// Beyond this many characters of the face, counting per script stops: enough to tell the
// script of any face, and a bound on the work for the largest ones.
constexpr int kCountedCharacters = 30000;

bool IsShared(QChar::Script script)
{
    return script == QChar::Script_Common || script == QChar::Script_Inherited || script == QChar::Script_Latin ||
           script == QChar::Script_Unknown;
}

QChar::Script MostCoveredScript(const TCharacterCoverage& coverage)
{
    std::map<QChar::Script, int> counts;
    int counted = 0;
    for (const TCodePointRange& range : coverage.Ranges()) {
        for (char32_t c = range.First; c <= range.Last && counted < kCountedCharacters; ++c, ++counted) {
            const QChar::Script script = QChar::script(c);
            if (!IsShared(script))
                ++counts[script];
        }
    }
    QChar::Script best = QChar::Script_Unknown;
    int bestCount = 0;
    for (const auto& [script, count] : counts) {
        if (count > bestCount) {
            best = script;
            bestCount = count;
        }
    }
    return best;
}

QString SampleOf(QChar::Script script)
{
    for (const TScriptSample& sample : kSamples)
        if (sample.Script == script)
            return QString::fromUtf16(sample.Text);
    return {};
}

// Up to kSampleLength characters of the face: letters of script, or (without a script) any
// visible character.
QString FirstCharacters(const TCharacterCoverage& coverage, QChar::Script script)
{
    QString text;
    int taken = 0;
    for (const TCodePointRange& range : coverage.Ranges()) {
        for (char32_t c = range.First; c <= range.Last && taken < kSampleLength; ++c) {
            const bool wanted = script == QChar::Script_Unknown ? IsVisibleCharacter(c)
                                                                 : QChar::script(c) == script && QChar::isLetter(c);
            if (!wanted)
                continue;
            text += QString::fromUcs4(&c, 1);
            ++taken;
        }
        if (taken == kSampleLength)
            break;
    }
    return text;
}

} // namespace

QString ScriptSample(const TCharacterCoverage& coverage)
{
    if (coverage.Empty())
        return {};
    const QChar::Script script = MostCoveredScript(coverage);
    const QString sample = SampleOf(script);
    if (!sample.isEmpty() && coverage.CoversText(sample))
        return sample;
    const QString first = FirstCharacters(coverage, script);
    return first.isEmpty() ? FirstCharacters(coverage, QChar::Script_Unknown) : first;
}

} // namespace catalogue
