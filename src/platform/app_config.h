#pragma once

#include <QString>
#include <QStringList>

// Network addresses and the maker's contact data. Every value has a compiled-in default and can be
// overridden from an INI file, so that users can point the app at a mirror and tests at a local server.
class AppConfig {
public:
    QString dataRepoRawBase;
    QString dataRepoPage;
    QString dataRepoName;
    QString codeHostApiBase;
    QString makerServiceBase;
    QString qrzLookupBase;
    QString storePageUrl;
    QString hoselineUrl;
    QString mapTileUrlTemplate;
    QString mapTileSubdomains;
    QString issueTrackerUrl;
    QString feedbackFormUrl;
    QString chatChannelUrl;
    QString supportEmail;
    QString hamvoipExtension;
    QString hamshackHotlineNumber;
    QString hamsoverIpNumber;
    QString hackerspaceVoipNumber;
    QString hamvoipSiteUrl;
    QString hamshackHotlineSiteUrl;
    QString hamsoverIpSiteUrl;
    QString hackerspacesSiteUrl;
    QString makerCallsign;
    QString clubCallsign;
    QString testerCallsign;
    // The testers' callsigns that the search results mark with a crown, comma-separated.
    QString testerCallsigns;
    // A request fails when the server sends nothing for this many seconds.
    QString networkTimeoutSeconds;
    // The largest table file or whole-database download accepted, in megabytes of the decoded body:
    // a larger one is refused before it fills the disk.
    QString networkMaxBodyMegabytes;
    // Pages, feeds, small JSON answers, photos and registrations give up after this many seconds in
    // all, and so does a map tile, so that a server that trickles or stalls cannot keep a screen
    // waiting for ever. Table files have no such bound: they are held to the minimum rate instead.
    QString transferTimeoutSeconds;
    // Every request fails when, over a window of networkRateWindowSeconds, fewer than
    // networkMinimumRateBytesPerSecond arrive on average: a byte every few seconds keeps the idle
    // timeout from firing, yet no honest link is that slow.
    QString networkRateWindowSeconds;
    QString networkMinimumRateBytesPerSecond;
    // The largest page, feed, photo or small JSON answer, in megabytes of the decoded body.
    QString networkMaxPageMegabytes;
    // The largest map tile, in megabytes: a tile is decoded whole into memory.
    QString networkMaxTileMegabytes;

    // The network settings as numbers; a value that is no positive number gives the default.
    int networkTimeoutMs() const;
    qint64 networkMaxBodyBytes() const;
    int transferTimeoutMs() const;
    int networkRateWindowMs() const;
    // In bytes per second.
    qint64 networkMinimumRate() const;
    qint64 networkMaxPageBytes() const;
    qint64 networkMaxTileBytes() const;

    // The compiled-in values.
    static AppConfig defaults();

    // Every setting's key, in the order of the configuration table.
    static QStringList keys();

    // The value of a setting by key; an empty string for an unknown key.
    QString value(const QString& key) const;
    // Sets a setting by key; false for an unknown key.
    bool setValue(const QString& key, const QString& value);

    // Overrides the settings that the INI file names (top level or a [vornalix] group).
    // Unknown keys are reported so that a typo in a mirror's address does not go unnoticed.
    bool loadIni(const QString& path, QString* error);
};
