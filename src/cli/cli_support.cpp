/*
 * Gives the commands their common way to print and to fail. Text is written as UTF-8, results to
 * stdout and problems to stderr behind the program's name. runOrFail() and usageError() turn the
 * outcome into the exit codes 0, 1 and 2.
 */
#include "cli/cli_support.h"

#include "logbook/logbook_data.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/store_files.h"
#include "radiodb/database_helper.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cstdio>

void printLine(const QString& text)
{
    printRawLine(text.toUtf8());
}

void printRawLine(const QByteArray& utf8)
{
    // Written by length, so a zero byte within the data does not cut the line short.
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

void printError(const QString& message)
{
    std::fprintf(stderr, "vornalix-cli: %s\n", message.toUtf8().constData());
}

QByteArray jsonValue(const QVariant& value)
{
    // A JSON document needs an array or object at its top, so the value is wrapped in an array and
    // the brackets are cut off again: 5 becomes "[5]" and then "5".
    const QByteArray array =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

int usageError(const QString& synopsis, const QString& problem)
{
    // One line: a script that reads stderr gets the problem and the remedy together.
    const QString usage = QStringLiteral("usage: vornalix-cli [--data-dir DIR] [--config FILE] ") + synopsis;
    if (problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", usage.toUtf8().constData());
    } else {
        QString sentence = problem;
        // The full stop goes because the sentence continues: "Bad value." becomes "Bad value;
        // usage: ...".
        if (sentence.endsWith(QLatin1Char('.')))
            sentence.chop(1);
        printError(sentence + QStringLiteral("; ") + usage);
    }
    return CliExit::Usage;
}

QString storeOverwriteProblem(const AppContext& context, const QString& outPath)
{
    for (const char* store : {DatabaseHelper::kFileName, LogbookData::kFileName}) {
        const QString database = context.documentPath(QLatin1String(store));
        if (landsOnAny(outPath, storeFiles(database)))
            return QStringLiteral("--out %1 would overwrite the app's own %2; choose another file")
                .arg(outPath, QDir::toNativeSeparators(database));
    }
    return {};
}

int runOrFail(const std::function<void()>& work)
{
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        printError(failureText(error));
    }
    return 1;
}
