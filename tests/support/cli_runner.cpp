/*
 * Runs one child process to its end or its deadline and collects what it printed. Both early
 * returns give a default CliRun, so a failed start and a timeout look the same to the caller.
 */
#include "support/cli_runner.h"

#include <QProcess>
#include <QTest>

CliRun runCli(const QString& program, const QStringList& arguments, const QString& workingDirectory,
              const QHash<QString, QString>& environment)
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        variables.insert(it.key(), it.value());
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    // Polling keeps the event loop turning, which a blocking waitForFinished would stop.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
