// Builds the user manual (a PDF file) from the help pages: the pages in the order given, each
// starting on a new sheet, in the style of the help's own style sheet. Run at build time on
// the offscreen platform:
//   quillmark_make_manual OUTPUT.pdf STYLE.css PAGE.html...

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

QString ReadText(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

// The page's body without its navigation line, which means nothing on paper.
QString BodyOf(const QString& page)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nav(QStringLiteral("<p class=\"nav\">.*?</p>"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = body.match(page);
    QString text = match.hasMatch() ? match.captured(1) : page;
    text.remove(nav);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 3) {
        std::fputs("usage: quillmark_make_manual OUTPUT.pdf STYLE.css PAGE.html...\n", stderr);
        return 2;
    }
    bool ok = false;
    const QString style = ReadText(arguments[1], ok);
    if (!ok) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QString html = QStringLiteral("<html><body>");
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString page = ReadText(arguments[i], ok);
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[i]));
            return 1;
        }
        html += i == 2 ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before: always\">");
        html += BodyOf(page) + QStringLiteral("</div>");
    }
    html += QStringLiteral("</body></html>");

    QSaveFile output(arguments[0]);
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[0]));
        return 1;
    }
    {
        QPdfWriter writer(&output);
        writer.setTitle(QStringLiteral("Quillmark User Manual"));
        writer.setCreator(QStringLiteral("Quillmark"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        QTextDocument document;
        document.setDefaultStyleSheet(style);
        document.setHtml(html);
        document.print(&writer);
    }
    if (!output.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[0]));
        return 1;
    }
    return 0;
}
