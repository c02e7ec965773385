#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The arguments of one command, read one way for every command: by Qt's parser, as the options
// before the command are. An option is its long name after two dashes or one, its value after a
// blank or "="; options and plain arguments come in any order, and "--" ends the options. A
// command without options takes everything after its first plain argument as it is, so that a
// search term may start with a dash.
class CommandArguments {
public:
    // synopsis: the command's usage line, as the help shows it after the global options. The
    // options are named without dashes: those that take a value, then those that stand alone.
    explicit CommandArguments(QString synopsis, const QStringList& valueOptions = {},
                              const QStringList& flagOptions = {});
    CommandArguments(const CommandArguments&) = delete;
    CommandArguments& operator=(const CommandArguments&) = delete;

    // False when the options do not parse or the plain arguments are fewer than minArguments or
    // more than maxArguments; the problem has then been printed as usageError() prints it.
    bool parse(const QStringList& args, qsizetype minArguments, qsizetype maxArguments);

    // Prints the problem (if any) and the command's usage on one line; answers the usage exit
    // code.
    int usageError(const QString& problem = {}) const;

    const QStringList& arguments() const { return m_arguments; }
    bool isSet(const QString& option) const { return m_parser.isSet(option); }
    // The option's last value; empty when it was not given.
    QString value(const QString& option) const { return m_parser.value(option); }
    // Every value of an option that may be repeated, in the order given.
    QStringList values(const QString& option) const { return m_parser.values(option); }

private:
    QString m_synopsis;
    QCommandLineParser m_parser;
    QStringList m_arguments;
};
