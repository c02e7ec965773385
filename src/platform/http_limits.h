#pragma once

#include <QtGlobal>

class AppConfig;

// What a request fetches. Each kind has its own size cap, and the small kinds a deadline.
enum class BodyKind {
    // Pages, feeds, photos, small JSON answers and registrations: a few megabytes at most.
    Page,
    // Map tiles: decoded whole into memory, so smaller still.
    Tile,
    // Table files and the whole database: tens of megabytes, streamed into a file. No deadline,
    // so that a slow but honest link still brings them in.
    Table,
};

// The rules one reply is held to. A rule whose value is 0 or less is not applied.
struct ReplyRules {
    // Nothing received or sent for this long.
    int idleTimeoutMs = 0;
    // Fewer than minimumBytesPerSecond on average over a window of this length.
    int rateWindowMs = 0;
    qint64 minimumBytesPerSecond = 0;
    // Not complete this long after it was sent.
    int transferTimeoutMs = 0;
    // A body larger than this once decoded.
    qint64 maxBodyBytes = 0;
};

// What the client accepts of a server, from the settings. The call sites only say what kind of
// body they fetch, so that none has to remember a limit.
struct HttpLimits {
    int idleTimeoutMs = 0;
    int rateWindowMs = 0;
    qint64 minimumBytesPerSecond = 0;
    // The deadline of pages and tiles.
    int smallTransferTimeoutMs = 0;
    qint64 maxPageBytes = 0;
    qint64 maxTileBytes = 0;
    qint64 maxTableBytes = 0;

    static HttpLimits from(const AppConfig& config);

    ReplyRules rulesFor(BodyKind kind) const;
};
