#pragma once

// quillmark-cli group list | new NAME | add --copy|--move|--link NAME FILE... | load NAME |
// unload NAME. NAME is the group's path below the groups folder ("Projects/Poster"). list
// prints one object per group ("name", "path", "fonts"); the others print each task as the
// operation commands do. Exit status 0 only when everything succeeded.

#include "CliCommand.h"

namespace cli {

class TGroupCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("group"); }
    QString Usage() const override;
    QString Summary() const override;
    int Run(const QStringList& arguments) override;

private:
    int List() const;
    int New(const QString& name) const;
    int Add(const QStringList& arguments) const;
    int LoadOrUnload(const QString& name, bool load) const;
};

} // namespace cli
