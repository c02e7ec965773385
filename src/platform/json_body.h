#pragma once

#include <QByteArray>

struct HttpResponse;

// The small JSON bodies the app reads whole (news, counts, the commit list, the winners list) as
// the UTF-8 that QJsonDocument reads, in whatever character set the server declared for them.
namespace JsonBody {

// A feed is read whole into memory and parsed at once; no real one comes near this, far below
// what a table file may grow to.
constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;

// What a body is taken to be when its Content-Type names no character set, or one not known.
enum class Unlabelled { Utf8, Latin1 };

// The body in UTF-8, decoded by the charset its Content-Type declares. Throws std::runtime_error
// when the body is larger than kMaxBytes or not valid in the declared set.
QByteArray utf8(const HttpResponse& response, Unlabelled unlabelled = Unlabelled::Utf8);

} // namespace JsonBody
