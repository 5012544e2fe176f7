/*
 * Moves report options between the settings store and TReportSettings, and turns texts typed into
 * the dialog into pages per job and margins. Loading reads every option, including the character
 * grid's label options. Storing writes back only what the print options dialog edits, so the
 * grid's options stay as the store has them.
 */
#include "ReportSettings.h"

#include "settings/ApplicationRegistrySettings.h"

#include <QLocale>

#include <cmath>

namespace printing {

namespace {

constexpr int kDefaultPagesPerJob = 2;
constexpr double kDefaultMargin = 20.0;

} // namespace

TReportKind ReportKindOf(int stored)
{
    // Values 0..3 map onto the enum in order; 7 or -1 read as FontInformation.
    if (stored < 0 || stored > 3)
        return TReportKind::FontInformation;
    return static_cast<TReportKind>(stored);
}

TReportSettings LoadReportSettings(settings::TFontViewerRegistrySettings& store)
{
    TReportSettings report;
    report.Kind = ReportKindOf(store.GetPrintOptions());
    const int pages = store.GetPrintMaxNumberOfPagesPerPrintJob();
    // A stored count of zero or less gives the default of 2.
    report.PagesPerJob = pages > 0 ? pages : kDefaultPagesPerJob;
    report.Margins.Top = store.GetPrintMarginTop();
    report.Margins.Bottom = store.GetPrintMarginBottom();
    report.Margins.Left = store.GetPrintMarginLeft();
    report.Margins.Right = store.GetPrintMarginRight();
    report.HeaderLeft = store.GetPrintHeaderLeft();
    report.HeaderRight = store.GetPrintHeaderRight();
    report.HeaderLine = store.GetPrintHeaderLine();
    report.FooterLeft = store.GetPrintFooterLeft();
    report.FooterRight = store.GetPrintFooterRight();
    report.FooterLine = store.GetPrintFooterLine();
    report.Line1 = store.GetPrintTextLine1();
    report.Line2 = store.GetPrintTextLine2();
    report.Paragraph = store.GetPrintTextParagraph();
    report.ShowCharacterCodePoint = store.GetCharacterGridShowCharacterCodePoint();
    report.ShowASCIICharacter = store.GetCharacterGridShowASCIICharacter();
    report.HexLabels = store.GetShowValuesInHexNot();
    return report;
}

void StoreReportSettings(const TReportSettings& report, settings::TFontViewerRegistrySettings& store)
{
    store.SetPrintMaxNumberOfPagesPerPrintJob(report.PagesPerJob);
    // The kind is stored as its enum number, which ReportKindOf reads back.
    store.SetPrintOptions(static_cast<int>(report.Kind));
    store.SetPrintMarginTop(report.Margins.Top);
    store.SetPrintMarginBottom(report.Margins.Bottom);
    store.SetPrintMarginLeft(report.Margins.Left);
    store.SetPrintMarginRight(report.Margins.Right);
    store.SetPrintHeaderLeft(report.HeaderLeft);
    store.SetPrintHeaderRight(report.HeaderRight);
    store.SetPrintHeaderLine(report.HeaderLine);
    store.SetPrintFooterLeft(report.FooterLeft);
    store.SetPrintFooterRight(report.FooterRight);
    store.SetPrintFooterLine(report.FooterLine);
    store.SetPrintTextLine1(report.Line1);
    store.SetPrintTextLine2(report.Line2);
    store.SetPrintTextParagraph(report.Paragraph);
}

int PagesPerJobOfText(const QString& text)
{
    bool ok = false;
    // The text is trimmed, so " 5 " gives 5; "0", "-3" or "abc" give 2.
    const int pages = text.trimmed().toInt(&ok);
    return ok && pages > 0 ? pages : kDefaultPagesPerJob;
}

double MarginOfText(const QString& text)
{
    // The C locale makes "." the decimal separator whatever the user's locale.
    QLocale c = QLocale::c();
    // "20,5" is no margin of 205 mm.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double margin = c.toDouble(text.trimmed(), &ok);
    // A negative margin would put the content off the paper.
    return ok && std::isfinite(margin) && margin >= 0.0 ? margin : kDefaultMargin;
}

} // namespace printing
