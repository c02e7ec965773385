/*
 * Prints news, table counts and application details as one line per item, for reading by people or
 * scripts. The three commands take no arguments, wait for futures from the info classes and do no
 * sorting of their own. News and counts go out as JSON objects built by one helper, the
 * application details as a title, a tab and a text.
 */
#include "cli/cli_commands.h"
#include "cli/cli_support.h"
#include "cli/command_arguments.h"
#include "info/app_info.h"
#include "info/database_counts.h"
#include "info/news.h"
#include "platform/app_context.h"
#include "radiodb/database_helper.h"

#include <QTimeZone>

namespace {

// Members in the order given, each value escaped as JSON escapes it.
QByteArray jsonObject(const QList<QPair<const char*, QVariant>>& members)
{
    // Only the opening brace is there before the first member, so a size above 1 means a comma is
    // due. No members give "{}", two give {"a":1,"b":2}.
    QByteArray json = "{";
    for (const auto& [name, value] : members) {
        if (json.size() > 1)
            json += ',';
        json += jsonValue(QString::fromLatin1(name)) + ':' + jsonValue(value);
    }
    return json + '}';
}

int news(AppContext& context, const QStringList& args)
{
    // The parser is a temporary because nothing is read from it once the empty argument list is
    // confirmed.
    if (!CommandArguments(QStringLiteral("news")).parse(args, 0, 0))
        return CliExit::Usage;
    for (const NewsItem& item : await(NewsFeed::fetchNews(context.http(), context.config())))
        printRawLine(jsonObject({{"header", item.header},
                                 {"news", item.news},
                                 {"order", item.order},
                                 {"urgent", item.urgent},
                                 {"category", item.category},
                                 {"date", item.date}}));
    // An empty feed prints nothing and still counts as success.
    return CliExit::Success;
}

int counts(AppContext& context, const QStringList& args)
{
    if (!CommandArguments(QStringLiteral("counts")).parse(args, 0, 0))
        return CliExit::Usage;
    const DatabaseCounts counted =
        await(TableCounts::fetchCounts(DatabaseHelper::instance(), context.http(), context.config()));
    // Missing local counts end the command before any card is printed. Missing server counts do
    // not: they show as null in the lines below.
    if (!counted.local) {
        // The reason first, as every failed command gives it, then the app's words for it.
        if (!counted.localFailure.isEmpty())
            printError(counted.localFailure);
        printError(QStringLiteral("Unable to load local data."));
        return CliExit::Failure;
    }
    // Every card, whatever the tab's two switches say.
    for (const CountCard& card : TableCounts::countCards(counted, true, true))
        printRawLine(
            jsonObject({{"key", card.key.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(card.key)},
                        {"local", card.local},
                        {"server", card.server ? QVariant(*card.server) : QVariant::fromValue(nullptr)}}));
    return CliExit::Success;
}

int info(AppContext& context, const QStringList& args)
{
    if (!CommandArguments(QStringLiteral("info")).parse(args, 0, 0))
        return CliExit::Usage;
    // The six tasks run at once, as on the screen; the lines follow the cards' order.
    QHash<AppInfo::Card, QFuture<QString>> texts;
    // Start every task here and wait only in the second loop; waiting in this one would run them
    // one after another.
    for (const AppInfo::Card card : AppInfo::taskOrder())
        texts.insert(card, AppInfo::fetchText(card, context, QTimeZone::systemTimeZone()));
    // Each card listed here needs an entry from taskOrder(), because value() would otherwise hand
    // back an empty future that has no text to wait for.
    for (const AppInfo::Card card : AppInfo::cards())
        printLine(AppInfo::title(card) + QLatin1Char('\t') + await(texts.value(card)));
    return CliExit::Success;
}

} // namespace

// The JSON member names in these help texts are typed by hand and must follow the ones the
// commands write.
QList<CliCommand> infoCommands()
{
    return {
        {QStringLiteral("news"), QStringLiteral("news"),
         QStringLiteral("Print the makers' news, urgent first, one JSON object per line with the members\n"
                        "header, news, order, urgent, category and date. Prints nothing when there is none."),
         &news},
        {QStringLiteral("counts"), QStringLiteral("counts"),
         QStringLiteral(
             "Print the rows of each local table beside the count the data repository publishes,\n"
             "one JSON object per line: {\"key\": …, \"local\": N, \"server\": M}. server is null\n"
             "when the published counts cannot be read; key is null for the databases to come.\n"
             "Fails when a local table cannot be counted."),
         &counts},
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("Print the application info: installed and published versions, the database path,\n"
                        "the last local update and the last upload, one line each (title, a tab, the text)."),
         &info},
    };
}
