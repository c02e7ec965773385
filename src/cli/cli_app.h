#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class AppContext;
class QCommandLineParser;

// vornalix-cli: the app's stores and formats from a shell. Exit codes: 0 success, 1 the operation
// failed (one line on stderr), 2 wrong usage.
class CliApp {
public:
    enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

    CliApp();
    ~CliApp();
    int run(const QStringList& arguments);

private:
    struct Command {
        QString name;
        QString synopsis;
        QString description;
        std::function<int(CliApp&, const QStringList&)> run;
    };
    static const QList<Command>& commands();

    int count(const QStringList& args);
    int search(const QStringList& args);
    int update(const QStringList& args);
    int clear(const QStringList& args);

    std::unique_ptr<AppContext> m_context;
};
