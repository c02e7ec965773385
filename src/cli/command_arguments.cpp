/*
 * Reads the words of one command with Qt's parser and checks how many plain arguments remain.
 * parse() has to succeed before the arguments and options are used.
 */
#include "cli/command_arguments.h"

#include "cli/cli_support.h"

#include <utility>

CommandArguments::CommandArguments(QString synopsis, const QStringList& valueOptions,
                                   const QStringList& flagOptions)
    : m_synopsis(std::move(synopsis))
{
    // By default Qt would read "-merge" as the short options m, e, r, g and e.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (valueOptions.isEmpty() && flagOptions.isEmpty())
        m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // The descriptions stay empty: a command's help is its own text.
    for (const QString& name : valueOptions)
        m_parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString& name : flagOptions)
        m_parser.addOption(QCommandLineOption(name));
}

bool CommandArguments::parse(const QStringList& args, qsizetype minArguments, qsizetype maxArguments)
{
    // The parser takes the first word for the program's name.
    if (!m_parser.parse(QStringList{m_synopsis.section(QLatin1Char(' '), 0, 0)} + args)) {
        usageError(m_parser.errorText());
        return false;
    }
    m_arguments = m_parser.positionalArguments();
    if (m_arguments.size() > maxArguments) {
        // The first surplus word sits at index maxArguments: with a limit of 1, "a b" names 'b'.
        usageError(QStringLiteral("unexpected argument '%1'").arg(m_arguments[maxArguments]));
        return false;
    }
    if (m_arguments.size() < minArguments) {
        usageError();
        return false;
    }
    return true;
}

int CommandArguments::usageError(const QString& problem) const
{
    // The leading :: is needed because this member hides the free function of the same name.
    return ::usageError(m_synopsis, problem);
}
