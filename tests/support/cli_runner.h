#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// What one run of the command-line program gave back.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program with the arguments and waits for it with the event loop running, so a fixture
// server in the test's own process can answer it. A program that does not start, or runs past a
// minute, comes back with exit code -1. The environment is the test's own with the given variables
// set on top.
CliRun runCli(const QString& program, const QStringList& arguments, const QString& workingDirectory = {},
              const QHash<QString, QString>& environment = {});
