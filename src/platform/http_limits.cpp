/*
 * Copies the network settings into one set of limits, then picks from it the rules for a single
 * reply by the kind of body fetched. The limits are a snapshot, so a setting changed after from()
 * does not reach them.
 */
#include "platform/http_limits.h"

#include "platform/app_config.h"

HttpLimits HttpLimits::from(const AppConfig& config)
{
    HttpLimits limits;
    limits.idleTimeoutMs = config.networkTimeoutMs();
    limits.rateWindowMs = config.networkRateWindowMs();
    limits.minimumBytesPerSecond = config.networkMinimumRate();
    limits.smallTransferTimeoutMs = config.transferTimeoutMs();
    limits.maxPageBytes = config.networkMaxPageBytes();
    limits.maxTileBytes = config.networkMaxTileBytes();
    limits.maxTableBytes = config.networkMaxBodyBytes();
    return limits;
}

ReplyRules HttpLimits::rulesFor(BodyKind kind) const
{
    ReplyRules rules;
    rules.idleTimeoutMs = idleTimeoutMs;
    rules.rateWindowMs = rateWindowMs;
    rules.minimumBytesPerSecond = minimumBytesPerSecond;
    switch (kind) {
    case BodyKind::Page:
        rules.maxBodyBytes = maxPageBytes;
        rules.transferTimeoutMs = smallTransferTimeoutMs;
        break;
    case BodyKind::Tile:
        rules.maxBodyBytes = maxTileBytes;
        rules.transferTimeoutMs = smallTransferTimeoutMs;
        break;
    // transferTimeoutMs keeps its 0 here, which switches the deadline off; the idle and rate rules
    // set above are what bound a table's time.
    case BodyKind::Table:
        rules.maxBodyBytes = maxTableBytes;
        break;
    }
    return rules;
}
