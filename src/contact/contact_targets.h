#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class AppConfig;

// Where the maker can be reached, as the two contact screens show it. The values are settings,
// so a mirror or a test can point them elsewhere.
namespace ContactTargets {

// One card of the online contact screen: its text, its icon and the address it opens.
struct OnlineTarget {
    QString text;
    QString icon;
    QUrl address;
};

// The four online cards in screen order: feedback form, issue tracker, chat channel, e-mail
// (as a "mailto:" address).
QList<OnlineTarget> onlineTargets(const AppConfig& config);

// One amateur-radio telephone service in which the maker has a number. The number is only
// shown; the website opens from the service's dialog.
struct PhoneService {
    QString name;
    QString number;
    QString description;
    QUrl website;

    // "Hamvoip: 4711": the service's label followed by the maker's number in it.
    QString cardText() const;
};

// The four services in screen order: Hamvoip, Hamshack Hotline, HamsoverIP, Hackerspace VoIP.
QList<PhoneService> phoneServices(const AppConfig& config);

} // namespace ContactTargets
