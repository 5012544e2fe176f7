#pragma once

// quillmark-cli findchar --font FILE [--index N] [--from CODE] [--up] TEXT
// The search by part of a character name over one face, as the find window runs it.

#include "CliCommand.h"

namespace cli {

class TFindCharCommand final : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("findchar"); }
    QString Usage() const override { return QStringLiteral("--font FILE [--index N] [--from CODE] [--up] TEXT"); }
    QString Summary() const override
    {
        return QStringLiteral("Finds the next character of a face whose name contains TEXT, from CODE (by\n"
                              "default the far end) downwards or, with --up, upwards, skipping characters the\n"
                              "face lacks. --index picks a collection's face. Prints {\"code\": N}, -1 when the\n"
                              "search finishes without a match.");
    }
    int Run(const QStringList& arguments) override;
};

} // namespace cli
