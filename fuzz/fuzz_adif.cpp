// Stored logbook texts reach the ADIF and CSV writers as the user typed them (or as an older
// version stored them): every conversion takes any text, and every length written matches its value.
// And any bytes at all may be a file another program wrote that an import reads.
#include "logbook/adif_qso_reader.h"
#include "logbook/logbook_export_format.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

// Reads the file back by its "<TAG:length>" counts; aborts when a count does not fit the bytes.
void checkLengths(const QByteArray& adif)
{
    qsizetype pos = adif.indexOf("<EOH>");
    while ((pos = adif.indexOf('<', pos + 1)) >= 0) {
        const qsizetype close = adif.indexOf('>', pos);
        if (close < 0)
            std::abort();
        const QByteArray tag = adif.mid(pos + 1, close - pos - 1);
        const qsizetype colon = tag.indexOf(':');
        if (colon < 0)
            continue;
        bool ok = false;
        const qsizetype length = tag.mid(colon + 1).toLongLong(&ok);
        if (!ok || close + 1 + length > adif.size() || adif.at(close + 1 + length) != '\n')
            std::abort();
        pos = close + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)readAdifContents(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        // Bytes refused in words (UTF-16): what any file may be, and the answer to it.
    }

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)adifDate(text);
    (void)adifTime(text);
    (void)adifTxPower(text);
    (void)adifMode(text);
    (void)csvField(text);

    // The same text in every field of one contact.
    const QStringList parts = text.split(QLatin1Char('|'));
    QSO qso;
    qso.callsign = parts.value(0);
    qso.date = parts.value(1);
    qso.time = parts.value(2);
    qso.band = parts.value(3);
    qso.mode = parts.value(4);
    qso.frequency = parts.value(5);
    qso.power = parts.value(6);
    qso.operatorName = parts.value(7);
    qso.gridSquare = parts.value(8);
    qso.comment = parts.value(9);
    checkLengths(generateAdif({qso}));
    (void)generateCsv({qso});
    return 0;
}
