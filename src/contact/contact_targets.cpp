/*
 * Builds the cards of the two contact screens from the configuration. The titles, icons and
 * descriptions are fixed here, while the addresses and telephone numbers are read from the
 * AppConfig on each call. Nothing is cached, so a list reflects the settings at the time it was
 * built and owns its texts.
 */
#include "contact/contact_targets.h"

#include "platform/app_config.h"

namespace ContactTargets {

QList<OnlineTarget> onlineTargets(const AppConfig& config)
{
    // The brand logos of these services are theirs, not ours to ship: plain icons say the same.
    return {
        {QStringLiteral("Give us Feedback"), QStringLiteral("rate_review"), QUrl(config.feedbackFormUrl)},
        {QStringLiteral("Report an Issue"), QStringLiteral("bug_report"), QUrl(config.issueTrackerUrl)},
        {QStringLiteral("Contact us via Discord"), QStringLiteral("forum"), QUrl(config.chatChannelUrl)},
        {QStringLiteral("Contact us via Email"), QStringLiteral("email"),
         QUrl(QStringLiteral("mailto:") + config.supportEmail)},
    };
}

QString PhoneService::cardText() const
{
    return name + QStringLiteral(": ") + number;
}

QList<PhoneService> phoneServices(const AppConfig& config)
{
    return {
        {QStringLiteral("Hamvoip"), config.hamvoipExtension,
         QStringLiteral("A reliable VoIP service for ham radio operators."), QUrl(config.hamvoipSiteUrl)},
        {QStringLiteral("Hamshack Hotline"), config.hamshackHotlineNumber,
         QStringLiteral("Free VoIP service for ham radio enthusiasts."), QUrl(config.hamshackHotlineSiteUrl)},
        {QStringLiteral("HamsoverIP"), config.hamsoverIpNumber,
         QStringLiteral("A worldwide VoIP network for ham radio users."), QUrl(config.hamsoverIpSiteUrl)},
        {QStringLiteral("Hackerspace VoIP"), config.hackerspaceVoipNumber,
         QStringLiteral("Private VoIP service for hackerspace communication."),
         QUrl(config.hackerspacesSiteUrl)},
    };
}

} // namespace ContactTargets
