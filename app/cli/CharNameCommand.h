#pragma once

// quillmark-cli charname CODE...
// The Unicode 4.1.0 name of each code point and its status-bar form.

#include "CliCommand.h"

namespace cli {

class TCharNameCommand final : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("charname"); }
    QString Usage() const override { return QStringLiteral("CODE..."); }
    QString Summary() const override
    {
        return QStringLiteral("Prints the name of each code point (decimal or 0x hex) in the program's\n"
                              "Unicode 4.1.0 data and the form the status bar shows. One JSON object a code.");
    }
    int Run(const QStringList& arguments) override;
};

} // namespace cli
