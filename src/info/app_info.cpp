/*
 * Turns six facts about the application into texts for its info cards. Control starts in
 * fetchText: three cards are answered on the spot from build macros, a path and the preferences,
 * wrapped in a finished future, while the other three send a request and have the response worded
 * on a pool thread. The wording functions take just the response, plus a zone for the upload time,
 * so they can be called without a network. Nothing is cached; asking again does the work again.
 */
#include "info/app_info.h"

#include "info/app_version.h"
#include "platform/app_config.h"
#include "platform/app_context.h"
#include "platform/html_document.h"
#include "platform/http_client.h"
#include "platform/json_body.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace AppInfo {

namespace {

const QString kCheckConnection = QStringLiteral("Failed to fetch version. Check your Internet Connection");

QString versionWithBuild(const QString& version, const QString& build)
{
    return version + QLatin1String(" (Build ") + build + QLatin1Char(')');
}

// Looks only at the first entry. No level is checked on the way down: in Qt a missing index or
// member gives an undefined value and toObject() makes an empty object of it, so an empty array or
// an unexpected shape ends at the isString() test as nullopt.
std::optional<QDateTime> firstCommitTime(const QJsonDocument& document)
{
    if (!document.isArray())
        return std::nullopt;
    const QJsonValue date = document.array()
                                .at(0)
                                .toObject()
                                .value(QLatin1String("commit"))
                                .toObject()
                                .value(QLatin1String("committer"))
                                .toObject()
                                .value(QLatin1String("date"));
    if (!date.isString())
        return std::nullopt;
    // The service writes UTC; a time written without a zone is read as UTC too.
    QDateTime moment = QDateTime::fromString(date.toString(), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    // Relabels the clock reading without shifting it: "2024-12-06T10:00:00" stays 10:00 and
    // becomes UTC, where toUTC() would move it by the device's offset. A text with Z or an offset
    // is not LocalTime and keeps its own zone.
    if (moment.timeSpec() == Qt::LocalTime)
        moment.setTimeSpec(Qt::UTC);
    return moment;
}

QFuture<QString> readyText(const QString& text)
{
    return QtFuture::makeReadyFuture(text);
}

} // namespace

QList<Card> cards()
{
    return {Card::InstalledVersion, Card::TesterVersion,  Card::StoreVersion,
            Card::DatabasePath,     Card::LastUpdateTime, Card::LastUploadTime};
}

// The three cards answered locally come first, then the three that wait for a request. A new card
// has to be added here, in cards(), in title() and in fetchText().
QList<Card> taskOrder()
{
    return {Card::InstalledVersion, Card::DatabasePath, Card::LastUpdateTime,
            Card::LastUploadTime,   Card::StoreVersion, Card::TesterVersion};
}

QString title(Card card)
{
    switch (card) {
    case Card::InstalledVersion:
        return QStringLiteral("Installed Version");
    case Card::TesterVersion:
        return QStringLiteral("Google Play Version (Test)");
    case Card::StoreVersion:
        return QStringLiteral("Google Play Version");
    case Card::DatabasePath:
        return QStringLiteral("Database Path");
    case Card::LastUpdateTime:
        return QStringLiteral("Last Update Time");
    case Card::LastUploadTime:
        return QStringLiteral("Last Upload Time");
    }
    return {};
}

// Prints the moment in the zone it carries, so a caller wanting another zone converts first. An
// invalid moment gives an empty string.
QString formatDateTime(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("HH:mm:ss dd-MM-yyyy"));
}

QString installedVersion()
{
    return versionWithBuild(QStringLiteral(VORNALIX_VERSION_NAME), QStringLiteral(VORNALIX_BUILD_NUMBER));
}

QString versionNotice(const QString& program)
{
    return program + QLatin1Char(' ') + QStringLiteral(VORNALIX_VERSION) +
           QStringLiteral("\nCopyright (C) 2026 The Vornalix developers <https://vornalix.org>\n"
                          "License GPL-3.0-or-later: GNU GPL version 3 or later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.");
}

QString databasePath(const AppContext& context)
{
    return QDir::toNativeSeparators(context.documentPath(QLatin1String(DatabaseHelper::kFileName)));
}

// No zone is applied, only the form changes: "2024-12-06T09:05:07.123" becomes "09:05:07
// 06-12-2024", without the milliseconds.
QString lastUpdateText(const std::optional<QString>& stored)
{
    if (!stored)
        return QStringLiteral("Never");
    // Stored as local time without a zone, and shown as stored.
    const QDateTime moment = QDateTime::fromString(*stored, Qt::ISODateWithMs);
    // The app always stores a valid time; anything else is shown as it was found.
    return moment.isValid() ? formatDateTime(moment) : *stored;
}

QString testerVersionText(const HttpResponse& response)
{
    if (!response.isOk())
        return kCheckConnection;
    // Not anchored, so the first "1.2.3 (45)" anywhere in the body counts; its two captures are
    // joined again as "1.2.3 (Build 45)".
    static const QRegularExpression pattern(QStringLiteral(R"((\d+\.\d+\.\d+)\s\((\d+)\))"));
    const QRegularExpressionMatch match = pattern.match(response.text().trimmed());
    if (!match.hasMatch())
        return QStringLiteral("Invalid format in version file");
    return versionWithBuild(match.captured(1), match.captured(2));
}

QString storeVersionText(const HttpResponse& response)
{
    if (!response.answered())
        return kCheckConnection;
    if (response.status != 200)
        return QStringLiteral("Failed to fetch version. Not found in store. :(");
    const HtmlDocument page(response.text());
    const std::optional<HtmlElement> description =
        page.find({.tag = "div", .attribute = "itemprop", .value = "description"},
                  {.tag = "div", .attribute = "class", .value = "SfzRHd", .valueIsWord = true});
    if (!description)
        return QStringLiteral("Failed to fetch version");
    const QString text = description->text();
    static const QRegularExpression version(QStringLiteral(R"((\d+\.\d+\.\d+\.\d+))"));
    static const QRegularExpression starred(QStringLiteral(R"(\*(.*?)\*)"));
    const QRegularExpressionMatch found = version.match(text);
    if (!found.hasMatch() || !starred.match(text).hasMatch())
        return QStringLiteral("Version not found");
    return found.captured(1);
}

QString lastUploadText(const HttpResponse& response, const QTimeZone& zone)
{
    const QString failed = QStringLiteral("Failed to fetch last upload time. Check your Internet Connection");
    if (!response.answered())
        return failed;
    if (response.status != 200)
        return QStringLiteral("Error fetching upload time: ") + QString::number(response.status);
    QJsonDocument document;
    try {
        document = QJsonDocument::fromJson(JsonBody::utf8(response));
    } catch (const std::exception&) {
        return failed;
    }
    // Has to come before firstCommitTime, which returns nullopt for an empty list too and would
    // have it worded as a failed fetch. A body that is not JSON leaves a null document, which is
    // no array and so ends as failed.
    if (document.isArray() && document.array().isEmpty())
        return QStringLiteral("No commits found.");
    const std::optional<QDateTime> committed = firstCommitTime(document);
    // The instant stays the same, only its reading changes: 10:00 UTC shows as 12:00 in a zone two
    // hours ahead.
    return committed ? formatDateTime(committed->toTimeZone(zone)) : failed;
}

QUrl testerVersionUrl(const AppConfig& config)
{
    return QUrl(config.dataRepoRawBase + QLatin1String("refs/heads/main/release_version"));
}

// The path filter keeps the list to commits touching the database file. Only the first entry is
// read later, so the card is right as long as the latest commit is listed first.
QUrl commitListUrl(const AppConfig& config)
{
    return QUrl(config.codeHostApiBase + QLatin1String("repos/") + config.dataRepoName +
                QLatin1String("/commits?path=radio_database.db"));
}

// The answers are read on pool threads: a store page takes a while to parse, and neither it nor a
// long commit list may hold up the UI thread.
QFuture<QString> fetchTesterVersion(HttpClient& http, const AppConfig& config)
{
    return http.get(testerVersionUrl(config)).then(QtFuture::Launch::Async, &testerVersionText);
}

QFuture<QString> fetchStoreVersion(HttpClient& http, const AppConfig& config)
{
    return http.get(QUrl(config.storePageUrl)).then(QtFuture::Launch::Async, &storeVersionText);
}

// The lambda runs later on a pool thread, when the caller's zone may be gone, so it holds a copy.
// The config is read while the URL is built and is not kept.
QFuture<QString> fetchLastUploadTime(HttpClient& http, const AppConfig& config, const QTimeZone& zone)
{
    return http.get(commitListUrl(config))
        .then(QtFuture::Launch::Async,
              [zone](const HttpResponse& response) { return lastUploadText(response, zone); });
}

QFuture<QString> fetchText(Card card, const AppContext& context, const QTimeZone& zone)
{
    switch (card) {
    case Card::InstalledVersion:
        return readyText(installedVersion());
    case Card::TesterVersion:
        return fetchTesterVersion(context.http(), context.config());
    case Card::StoreVersion:
        return fetchStoreVersion(context.http(), context.config());
    case Card::DatabasePath:
        return readyText(databasePath(context));
    case Card::LastUpdateTime:
        return readyText(
            lastUpdateText(context.preferences().getString(PreferenceKeys::lastUpdateDateTime())));
    case Card::LastUploadTime:
        return fetchLastUploadTime(context.http(), context.config(), zone);
    }
    return readyText({});
}

} // namespace AppInfo
