#pragma once

// quillmark-cli chars [--recursive] PATH...
// The characters of every face of the named font files (or of the font files in the named
// folders) by Unicode block, one JSON object per face.

#include "CliCommand.h"

namespace cli {

class TCharsCommand final : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("chars"); }
    QString Usage() const override { return QStringLiteral("[--recursive] PATH..."); }
    QString Summary() const override
    {
        return QStringLiteral("Prints the characters of each face by Unicode block, as the character grid\n"
                              "shows them: the cmap kind, the character count and every available block with\n"
                              "its caption. One JSON object a face.");
    }
    int Run(const QStringList& arguments) override;
};

} // namespace cli
