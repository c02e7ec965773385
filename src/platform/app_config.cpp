/*
 * Holds the app's settings as text, starting from built-in defaults that an INI file can override
 * key by key. One table ties each key to its AppConfig member, and reading, writing, listing and
 * loading by key all go through it. Text is stored unchecked; the numeric getters parse it at each
 * call and fall back to the built-in default when it is malformed or out of range.
 */
#include "platform/app_config.h"

#include <QFileInfo>
#include <QSettings>
#include <array>

namespace {

// Pairs a key with a pointer to member, so one table serves every AppConfig object. All members it
// can name are QString, which is why numbers are kept as text too.
struct SettingField {
    const char* key;
    QString AppConfig::*member;
};

// A setting missing from this table cannot be reached by key, and loadIni reports it as unknown.
// The order here is the order keys() returns.
const std::array kFields{
    SettingField{"dataRepoRawBase", &AppConfig::dataRepoRawBase},
    SettingField{"dataRepoPage", &AppConfig::dataRepoPage},
    SettingField{"dataRepoName", &AppConfig::dataRepoName},
    SettingField{"codeHostApiBase", &AppConfig::codeHostApiBase},
    SettingField{"makerServiceBase", &AppConfig::makerServiceBase},
    SettingField{"qrzLookupBase", &AppConfig::qrzLookupBase},
    SettingField{"storePageUrl", &AppConfig::storePageUrl},
    SettingField{"hoselineUrl", &AppConfig::hoselineUrl},
    SettingField{"mapTileUrlTemplate", &AppConfig::mapTileUrlTemplate},
    SettingField{"mapTileSubdomains", &AppConfig::mapTileSubdomains},
    SettingField{"issueTrackerUrl", &AppConfig::issueTrackerUrl},
    SettingField{"feedbackFormUrl", &AppConfig::feedbackFormUrl},
    SettingField{"chatChannelUrl", &AppConfig::chatChannelUrl},
    SettingField{"supportEmail", &AppConfig::supportEmail},
    SettingField{"hamvoipExtension", &AppConfig::hamvoipExtension},
    SettingField{"hamshackHotlineNumber", &AppConfig::hamshackHotlineNumber},
    SettingField{"hamsoverIpNumber", &AppConfig::hamsoverIpNumber},
    SettingField{"hackerspaceVoipNumber", &AppConfig::hackerspaceVoipNumber},
    SettingField{"hamvoipSiteUrl", &AppConfig::hamvoipSiteUrl},
    SettingField{"hamshackHotlineSiteUrl", &AppConfig::hamshackHotlineSiteUrl},
    SettingField{"hamsoverIpSiteUrl", &AppConfig::hamsoverIpSiteUrl},
    SettingField{"hackerspacesSiteUrl", &AppConfig::hackerspacesSiteUrl},
    SettingField{"makerCallsign", &AppConfig::makerCallsign},
    SettingField{"clubCallsign", &AppConfig::clubCallsign},
    SettingField{"testerCallsign", &AppConfig::testerCallsign},
    SettingField{"testerCallsigns", &AppConfig::testerCallsigns},
    SettingField{"networkTimeoutSeconds", &AppConfig::networkTimeoutSeconds},
    SettingField{"networkMaxBodyMegabytes", &AppConfig::networkMaxBodyMegabytes},
    SettingField{"transferTimeoutSeconds", &AppConfig::transferTimeoutSeconds},
    SettingField{"networkRateWindowSeconds", &AppConfig::networkRateWindowSeconds},
    SettingField{"networkMinimumRateBytesPerSecond", &AppConfig::networkMinimumRateBytesPerSecond},
    SettingField{"networkMaxPageMegabytes", &AppConfig::networkMaxPageMegabytes},
    SettingField{"networkMaxTileMegabytes", &AppConfig::networkMaxTileMegabytes},
};

// A stalled server is given up on after half a minute of silence; the whole-database file is
// about 60 MB today, so 512 MB leaves room to grow while refusing an endless body.
constexpr int kDefaultTimeoutSeconds = 30;
// A double, like the other megabyte limits, so a setting may be a fraction such as 0.5.
constexpr double kDefaultMaxBodyMegabytes = 512;
constexpr int kDefaultTransferTimeoutSeconds = 30;
// Less than 1 KB/s over half a minute is a server trickling on purpose or a link that cannot bring
// a table in any useful time; a 40 MB table at that rate would still take eleven hours.
constexpr int kDefaultRateWindowSeconds = 30;
constexpr qint64 kDefaultMinimumRateBytesPerSecond = 1024;
// News, counts and the pages the app reads are a few kilobytes; photos a few hundred.
constexpr double kDefaultMaxPageMegabytes = 4;
// A map tile is about 20 KB; one of megabytes is no tile, and would be decoded whole.
constexpr double kDefaultMaxTileMegabytes = 2;

// Takes seconds above 0 and below one day, fractions included: "2.5" gives 2500. Text that is no
// number, "0", "-5" and "86400" give the fallback. The upper bound keeps the product below
// 86,400,000, well within an int.
int secondsToMs(const QString& text, int fallbackSeconds)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok && seconds > 0 && seconds < 86400 ? int(seconds * 1000) : fallbackSeconds * 1000;
}

// Takes values above 0 and below 1024 * 1024 megabytes, else the fallback: "0.5" gives 524288
// bytes, "" and "-1" the default. The product is formed as a double and converted last, so
// fractions of a megabyte count and large limits do not overflow an int.
qint64 megabytesToBytes(const QString& text, double fallbackMegabytes)
{
    bool ok = false;
    const double megabytes = text.toDouble(&ok);
    return qint64((ok && megabytes > 0 && megabytes < 1024 * 1024 ? megabytes : fallbackMegabytes) * 1024 *
                  1024);
}

// Compares the whole key, case included, and returns null when none matches. The pointer leads
// into the constant table, so callers may keep it.
const SettingField* findField(const QString& key)
{
    for (const auto& field : kFields) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

} // namespace

// Fills a fresh object in which every key of the table has a value; loadIni can then replace some
// of them and leave the rest as they are here.
AppConfig AppConfig::defaults()
{
    AppConfig c;
    c.dataRepoRawBase = QStringLiteral("https://raw.githubusercontent.com/vornalix/vornalix-data/");
    c.dataRepoPage = QStringLiteral("https://github.com/vornalix/vornalix-data");
    c.dataRepoName = QStringLiteral("vornalix/vornalix-data");
    c.codeHostApiBase = QStringLiteral("https://api.github.com/");
    c.makerServiceBase = QStringLiteral("https://service.vornalix.org/");
    c.qrzLookupBase = QStringLiteral("https://www.qrz.com/db/");
    c.storePageUrl = QStringLiteral("https://play.google.com/store/apps/details?id=org.vornalix.app");
    c.hoselineUrl = QStringLiteral("https://hose.brandmeister.network/");
    // The tile server's current address has no subdomain; templates with {s} still rotate.
    c.mapTileUrlTemplate = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    // A single comma-separated string, which TileSourceSettings::from splits and trims into the
    // list that {s} is filled from.
    c.mapTileSubdomains = QStringLiteral("a,b,c");
    c.issueTrackerUrl = QStringLiteral("https://github.com/vornalix/vornalix/issues");
    c.feedbackFormUrl = QStringLiteral("https://vornalix.org/feedback");
    c.chatChannelUrl = QStringLiteral("https://vornalix.org/chat");
    c.supportEmail = QStringLiteral("support@vornalix.org");
    c.hamvoipExtension = QStringLiteral("4711");
    c.hamshackHotlineNumber = QStringLiteral("94712");
    c.hamsoverIpNumber = QStringLiteral("1471");
    // The maker keeps this number to the hackerspace network itself.
    c.hackerspaceVoipNumber = QStringLiteral("*private*");
    c.hamvoipSiteUrl = QStringLiteral("https://hamvoip.org/");
    c.hamshackHotlineSiteUrl = QStringLiteral("https://hamshackhotline.com/");
    c.hamsoverIpSiteUrl = QStringLiteral("https://hamsoverip.com/");
    c.hackerspacesSiteUrl = QStringLiteral("https://hackerspaces.org/");
    c.makerCallsign = QStringLiteral("PD9VNX");
    c.clubCallsign = QStringLiteral("PI4VNX");
    c.testerCallsign = QStringLiteral("DO7VNX");
    // The two literals are joined into one string, so the comma ending the first is what separates
    // the callsigns on either side of the line break.
    c.testerCallsigns = QStringLiteral("PA3VTA,PD2VTB,PE1VTC,ON4VTD,DL2VTE,DK5VTF,DB9VTG,G4VTH,M0VTI,F5VTJ,"
                                       "EA3VTK,I2VTL,OE6VTM,HB9VTN,SP7VTO,OK1VTP,LA8VTQ,SM5VTR,OH3VTS,K2VTT");
    // The numbers are written out from the same constants the getters fall back to, so a setting
    // with unusable text acts just as the untouched default does.
    c.networkTimeoutSeconds = QString::number(kDefaultTimeoutSeconds);
    c.networkMaxBodyMegabytes = QString::number(kDefaultMaxBodyMegabytes);
    c.transferTimeoutSeconds = QString::number(kDefaultTransferTimeoutSeconds);
    c.networkRateWindowSeconds = QString::number(kDefaultRateWindowSeconds);
    c.networkMinimumRateBytesPerSecond = QString::number(kDefaultMinimumRateBytesPerSecond);
    c.networkMaxPageMegabytes = QString::number(kDefaultMaxPageMegabytes);
    c.networkMaxTileMegabytes = QString::number(kDefaultMaxTileMegabytes);
    return c;
}

int AppConfig::networkTimeoutMs() const
{
    return secondsToMs(networkTimeoutSeconds, kDefaultTimeoutSeconds);
}

int AppConfig::transferTimeoutMs() const
{
    return secondsToMs(transferTimeoutSeconds, kDefaultTransferTimeoutSeconds);
}

int AppConfig::networkRateWindowMs() const
{
    return secondsToMs(networkRateWindowSeconds, kDefaultRateWindowSeconds);
}

qint64 AppConfig::networkMinimumRate() const
{
    // Only a whole number is accepted: "2048" is used as it stands, while "1.5", "0" and "-1" give
    // 1024. Zero therefore does not switch the minimum off.
    bool ok = false;
    const qint64 rate = networkMinimumRateBytesPerSecond.toLongLong(&ok);
    return ok && rate > 0 ? rate : kDefaultMinimumRateBytesPerSecond;
}

qint64 AppConfig::networkMaxBodyBytes() const
{
    return megabytesToBytes(networkMaxBodyMegabytes, kDefaultMaxBodyMegabytes);
}

qint64 AppConfig::networkMaxPageBytes() const
{
    return megabytesToBytes(networkMaxPageMegabytes, kDefaultMaxPageMegabytes);
}

qint64 AppConfig::networkMaxTileBytes() const
{
    return megabytesToBytes(networkMaxTileMegabytes, kDefaultMaxTileMegabytes);
}

QStringList AppConfig::keys()
{
    QStringList result;
    for (const auto& field : kFields)
        result << QLatin1String(field.key);
    return result;
}

// An unknown key gives a null string, which isEmpty() cannot tell from a setting that is empty;
// setValue does report an unknown key.
QString AppConfig::value(const QString& key) const
{
    const SettingField* field = findField(key);
    return field ? this->*(field->member) : QString();
}

// Returns false only for an unknown key. The text itself is not examined, so a bad number is
// accepted here and replaced by its default when its getter reads it.
bool AppConfig::setValue(const QString& key, const QString& value)
{
    const SettingField* field = findField(key);
    if (!field)
        return false;
    this->*(field->member) = value;
    return true;
}

// Overrides the current values with those in the file; keys the file does not mention keep theirs.
// The error pointer may be null, and it is written only on failure.
bool AppConfig::loadIni(const QString& path, QString* error)
{
    // Checked first because QSettings treats a missing file as an empty one without an error, so a
    // mistyped path would otherwise pass as a successful load.
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("configuration file not found: %1").arg(path);
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    // Catches a file that exists but cannot be opened or parsed, before any setting is changed.
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("configuration file cannot be read: %1").arg(path);
        return false;
    }
    QStringList unknown;
    for (const QString& iniKey : ini.allKeys()) {
        // Accept both "key=value" at the top and "[vornalix] key=value".
        const QString key = iniKey.section(QLatin1Char('/'), -1);
        // QSettings turns a value with commas into a list; the settings are all plain text.
        const QVariant raw = ini.value(iniKey);
        // A line such as mapTileSubdomains=a,b,c arrives as a list of three and is joined back to
        // "a,b,c"; a value without commas is taken as it is.
        const QString text = raw.typeId() == QMetaType::QStringList
                                 ? raw.toStringList().join(QLatin1Char(','))
                                 : raw.toString();
        // Unknown keys are collected rather than ending the loop, so one message names them all.
        // Known keys are stored as they are met, and stay stored even when the load then returns
        // false.
        if (!setValue(key, text))
            unknown << key;
    }
    if (!unknown.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("unknown setting(s) in %1: %2").arg(path, unknown.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}
