#pragma once

#include "cli/cli_commands.h"

#include <QStringList>

// vornalix-cli: the app's stores and formats from a shell. Reads the global options, makes the
// context the commands run in, and dispatches to the command named.
class CliApp {
public:
    int run(const QStringList& arguments);

private:
    static QList<CliCommand> commands();
};
