/*
 * Declares the print command. Name, Usage and Summary answer fixed texts for the command list and
 * help output of main, while Run does the work.
 */
#pragma once

// quillmark-cli print: a font report of the faces of files and folders, as a PDF file.

#include "CliCommand.h"

namespace cli {

class TPrintCommand final : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("print"); }
    QString Usage() const override
    {
        return QStringLiteral("--report information|charset|listing|compact [--paper A4|Letter] [--landscape] "
                              "[--pages FROM-TO] [--recursive] --pdf OUT.pdf PATH...");
    }
    // The help text shown by "print --help"; the JSON fields it lists are the ones Run writes,
    // with pages only on success.
    QString Summary() const override
    {
        return QStringLiteral("Lays out the faces of the named font files and folders as the program's font report\n"
                              "of that kind (sorted as the reports sort, with the stored print settings) and writes\n"
                              "it as one PDF file. Prints {\"pdf\", \"report\", \"faces\", \"pages\"}; files that\n"
                              "cannot be read are named on standard error and left out.");
    }
    int Run(const QStringList& arguments) override;
};

} // namespace cli
