#pragma once

#include "platform/http_client.h"

#include <cstddef>
#include <cstdint>

// An answer as a server could send it: the input's first line is its Content-Type (where the
// charset is declared), the rest its body, with status 200.
inline HttpResponse fuzzedResponse(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    HttpResponse response;
    response.status = 200;
    if (newline >= 0)
        response.headers.append({QByteArrayLiteral("Content-Type"), input.left(newline)});
    response.body = newline >= 0 ? input.mid(newline + 1) : input;
    return response;
}
