#include "foxhunt/winner_registration.h"

#include "foxhunt/egg.h"
#include "platform/app_config.h"
#include "platform/future_result.h"
#include "platform/http_client.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QSysInfo>
#include <QUrl>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace Foxhunt {

namespace {

const QString kUnknown = QStringLiteral("Unknown");
const QString kUnsupportedPlatform = QStringLiteral("Unsupported Platform");
const QString kApple = QStringLiteral("Apple");

// A text as a JSON string literal, quotes included, escaped as QJsonDocument escapes it.
QByteArray jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// {"data":{...}} with the members in the order given.
QByteArray dataObject(std::initializer_list<QPair<const char*, QString>> members)
{
    QByteArray json = "{\"data\":{";
    bool first = true;
    for (const auto& [name, value] : members) {
        if (!first)
            json += ',';
        first = false;
        json += '"';
        json += name;
        json += "\":";
        json += jsonString(value);
    }
    return json + "}}";
}

const HttpHeaders& jsonHeaders()
{
    static const HttpHeaders headers{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    return headers;
}

// Why the service refused the first request, or nothing when it accepted it. Throws when the
// answer is no JSON object or a refusal gives no text.
std::optional<QString> refusalOf(const QByteArray& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the registration answer is not a JSON object");
    const QJsonObject object = document.object();
    if (object.value(QLatin1String("status")) == QJsonValue(QStringLiteral("success")))
        return std::nullopt;
    const QJsonValue message = object.value(QLatin1String("message"));
    if (!message.isString())
        throw std::runtime_error("the registration was refused without a message");
    return message.toString();
}

void throwOnTransportFailure(const HttpResponse& response)
{
    if (!response.answered())
        throw std::runtime_error(response.transportError.toStdString());
}

RegistrationOutcome refused(const QString& text)
{
    return {false, text};
}

// The hunt is complete: the winner's egg found, all ten counted.
void recordRegistration(Preferences& preferences)
{
    preferences.setBool(foundKey(Egg::Winner), true);
    preferences.setInt(PreferenceKeys::foundEasterEggs(), kEggCount);
}

} // namespace

DeviceDescription DeviceDescription::unanswered()
{
    DeviceDescription description;
    description.deviceId = kUnknown;
    description.serial = kUnknown;
    description.deviceKey = kUnknown;
    // What the form sends when Register is pressed before the platform has answered.
    description.device = kUnknown;
    return description;
}

DeviceDescription describeDevice()
{
#ifdef Q_OS_MACOS
    // Qt does not give the model identifier; the rest comes from the system.
    return describeMac(QSysInfo::machineHostName(), QSysInfo::kernelVersion(), kUnknown,
                       QString::fromUtf8(QSysInfo::machineUniqueId()));
#else
    return describeUnsupportedPlatform();
#endif
}

DeviceDescription describeMac(const QString& computerName, const QString& systemRelease,
                              const QString& modelIdentifier, const QString& systemGuid)
{
    DeviceDescription description;
    description.brand = kApple;
    description.manufacturer = kApple;
    description.model = modelIdentifier;
    description.hardware = QStringLiteral("MacOS");
    description.device = computerName;
    description.version = systemRelease;
    description.deviceId = systemGuid.isEmpty() ? kUnknown : systemGuid;
    description.serial = kUnknown;
    description.deviceKey = generateDeviceKey(description.deviceId);
    return description;
}

DeviceDescription describeUnsupportedPlatform()
{
    DeviceDescription description;
    description.device = kUnknown;
    description.version = kUnknown;
    description.deviceId = kUnsupportedPlatform;
    description.serial = kUnsupportedPlatform;
    description.deviceKey = generateDeviceKey(kUnsupportedPlatform);
    return description;
}

QString generateDeviceKey(const QString& text)
{
    if (text == kUnknown || text == kUnsupportedPlatform)
        return QStringLiteral("default_device_key");
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString registrationDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QByteArray firstRegistrationBody(const RegistrationForm& form, const DeviceDescription& device)
{
    return dataObject({
        {"apikey", QString()},
        {"brand", device.brand},
        {"callsign", form.callsign},
        {"comment", form.comment},
        {"device", device.device},
        {"deviceid", device.deviceId},
        {"devicekey", device.deviceKey},
        {"dmrid", form.dmrId},
        {"hardware", device.hardware},
        {"manufacturer", device.manufacturer},
        {"model", device.model},
        {"name", form.name},
        {"serial", device.serial},
        {"version", device.version},
    });
}

QByteArray secondRegistrationBody(const RegistrationForm& form, const QDate& date)
{
    return dataObject({
        {"callsign", form.callsign},
        {"comment", form.comment},
        {"date", registrationDate(date)},
    });
}

QString firstRequestFailedText()
{
    return QStringLiteral("Failed to register. Please try again.");
}

QString secondRequestFailedText()
{
    return QStringLiteral("Second registration failed. Please try again.");
}

QString unexpectedFailureText()
{
    return QStringLiteral("An error occurred. Please try again.");
}

QFuture<RegistrationOutcome> registerWinner(HttpClient& http, const AppConfig& config,
                                            Preferences& preferences, const RegistrationForm& form,
                                            const DeviceDescription& device, const QDate& today)
{
    // Both bodies hold the form as it is now, whatever the user types while the first is under way.
    const QByteArray firstBody = firstRegistrationBody(form, device);
    const QByteArray secondBody = secondRegistrationBody(form, today);
    const QUrl firstUrl(config.makerServiceBase + QLatin1String("register/964167"));
    const QUrl secondUrl(config.makerServiceBase + QLatin1String("register/181966"));
    Preferences* store = &preferences;
    return http.post(firstUrl, firstBody, jsonHeaders())
        .then(QtFuture::Launch::Sync,
              [&http, secondUrl, secondBody, store](const HttpResponse& first) {
                  throwOnTransportFailure(first);
                  if (first.status != 200)
                      return QtFuture::makeReadyFuture(refused(firstRequestFailedText()));
                  if (const std::optional<QString> refusal = refusalOf(first.body))
                      return QtFuture::makeReadyFuture(refused(*refusal));
                  return http.post(secondUrl, secondBody, jsonHeaders())
                      .then(QtFuture::Launch::Sync, [store](const HttpResponse& second) {
                          throwOnTransportFailure(second);
                          if (second.status != 200)
                              return refused(secondRequestFailedText());
                          recordRegistration(*store);
                          return RegistrationOutcome{true, {}};
                      });
              })
        .unwrap()
        // Whatever went wrong on the way (no connection, an answer that cannot be read) gets one
        // text. Not onFailed: Qt 6.4's reads a result from a cancelled chain (the client going away
        // with the app while a request is under way) and crashes, as would a bare result() here.
        .then(QtFuture::Launch::Sync, [](const QFuture<RegistrationOutcome>& done) {
            try {
                return finishedResult(done);
            } catch (...) {
                return refused(unexpectedFailureText());
            }
        });
}

} // namespace Foxhunt
