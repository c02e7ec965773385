#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class AppContext;

// A subcommand of a command group ("logbook add"): its name, usage line and help text, so that
// "COMMAND SUB --help" explains that one.
struct CliSubcommand {
    QString name;
    QString synopsis;
    QString description;
};

// One command of vornalix-cli: its name, its usage line and help text, and what it does.
// run answers the exit code: 0 success, 1 the operation failed, 2 wrong usage.
struct CliCommand {
    QString name;
    QString synopsis;
    QString description;
    std::function<int(AppContext& context, const QStringList& args)> run;
    QList<CliSubcommand> subcommands = {};
};

// The commands of each subsystem, each group in its own cli_<group>.cpp.
QList<CliCommand> radioDbCommands();
QList<CliCommand> logbookCommands();
QList<CliCommand> exportCommands();
QList<CliCommand> infoCommands();
QList<CliCommand> channelCommands();
