#pragma once

// quillmark-cli export --web OUTDIR [--template DIR] [--per-page N] [--recursive] PATH...
// quillmark-cli export --text FILE [--each TEXT] [--recursive] PATH...
// quillmark-cli export --rtf FILE [--size N] [--recursive] PATH...
// The export of the program over the faces of the named font files and folders; prints one
// JSON object with what was written: "files", "fonts", "pages", "images" (and "error").

#include "CliCommand.h"

namespace cli {

class TExportCommand final : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("export"); }
    QString Usage() const override
    {
        return QStringLiteral("--web OUTDIR [--template DIR] [--per-page N] | --text FILE [--each TEXT] | "
                              "--rtf FILE [--size N]  [--recursive] PATH...");
    }
    QString Summary() const override
    {
        return QStringLiteral("Exports the faces of font files and folders as web pages with GIF previews, as a\n"
                              "text file or as an RTF file, and prints one JSON object with the counts written.");
    }
    int Run(const QStringList& arguments) override;
};

} // namespace cli
