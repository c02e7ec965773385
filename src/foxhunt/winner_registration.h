#pragma once

#include <QByteArray>
#include <QDate>
#include <QFuture>
#include <QString>

class AppConfig;
class HttpClient;
class Preferences;

// A finder of the first nine eggs registers with the maker's web service in two requests; when
// both are accepted, egg 10 is found and the hunt is complete.
namespace Foxhunt {

// What the registration tells the maker about the device, as nine texts.
struct DeviceDescription {
    QString brand;
    QString device;
    QString deviceId;
    QString deviceKey;
    QString hardware;
    QString manufacturer;
    QString model;
    QString serial;
    QString version;

    // The values held until the platform has answered.
    static DeviceDescription unanswered();

    bool operator==(const DeviceDescription&) const = default;
};

// The description of the device the app runs on. Platforms whose facts the app does not read
// are described as unsupported.
DeviceDescription describeDevice();

// The description of a Mac from the facts the system gives; an empty GUID counts as none.
DeviceDescription describeMac(const QString& computerName, const QString& systemRelease,
                              const QString& modelIdentifier, const QString& systemGuid);

// The description of a platform whose facts the app does not read.
DeviceDescription describeUnsupportedPlatform();

// An anonymous key of an identifier: its SHA-256 in lowercase hex, so that the maker can tell
// devices apart without learning the identifier. Placeholders all give the same fixed key.
QString generateDeviceKey(const QString& text);

// What the user typed, and the two inputs that the form does not show.
struct RegistrationForm {
    QString callsign;
    QString comment;
    QString dmrId;
    QString name;
};

// The date as the second request writes it ("05-03-2025").
QString registrationDate(const QDate& date);

// The bodies of the two requests, in UTF-8. The service reads the members in the order written
// here, so they are written in that order rather than by a JSON object (which sorts its keys).
QByteArray firstRegistrationBody(const RegistrationForm& form, const DeviceDescription& device);
QByteArray secondRegistrationBody(const RegistrationForm& form, const QDate& date);

// The error texts of a registration, as the screen shows them.
QString firstRequestFailedText();
QString secondRequestFailedText();
QString unexpectedFailureText();

// How a registration ended: accepted, or refused with the text to show.
struct RegistrationOutcome {
    bool accepted = false;
    QString errorText;
};

// Sends both requests in turn. On success egg 10 is found and the counter is 10 before the
// future completes, so the stores happen even when nobody waits for the answer any more. The
// future never fails: every failure is an outcome with its text. Each request gives up after the
// configured transfer time.
QFuture<RegistrationOutcome> registerWinner(HttpClient& http, const AppConfig& config,
                                            Preferences& preferences, const RegistrationForm& form,
                                            const DeviceDescription& device, const QDate& today);

} // namespace Foxhunt
