/*
 * Turns a response body into UTF-8, by the declared charset if the decoder knows it and by the
 * caller's fallback otherwise.
 */
#include "platform/json_body.h"

#include "platform/http_client.h"

#include <QStringDecoder>
#include <stdexcept>
#include <string>

namespace JsonBody {

QByteArray utf8(const HttpResponse& response, Unlabelled unlabelled)
{
    if (response.body.size() > kMaxBytes)
        throw std::runtime_error("the body is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) +
                                 " MB");
    const QByteArray declared = response.charset();
    if (!declared.isEmpty()) {
        QStringDecoder decoder(declared.constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(response.body);
            // The decoder puts replacement characters where bytes are invalid and carries on, so
            // without this check damaged text would pass as good.
            if (decoder.hasError())
                throw std::runtime_error("the body is not valid " + declared.toStdString());
            return text.toUtf8();
        }
    }
    return unlabelled == Unlabelled::Latin1 ? QString::fromLatin1(response.body).toUtf8() : response.body;
}

} // namespace JsonBody
