#pragma once

#include "logbook/adi_reader.h"
#include "logbook/adif_damaged_record.h"
#include "logbook/adif_unplaced_field.h"
#include "logbook/imported_qso.h"
#include "logbook/qso_model.h"
#include "logbook/spelling_memo.h"

#include <QList>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The QSOs of an ADI file, one record at a time, mapped to the logbook's fields the way the
// export maps them out:
// - CALL; QSO_DATE (YYYYMMDD) as "YYYY-MM-DD"; TIME_ON (HHMM or HHMMSS, UTC) as "HH:MM", the
//   seconds dropped as the logbook keeps none;
// - BAND in lower case ("20M" is "20m"), or, without one, the band of FREQ (MHz) in ADIF's table;
// - MODE and SUBMODE back to the app's modes: the SUBMODE, or the MODE when there is none, that is
//   a mode of the app, with the export's spellings (MFSK/FT4 is FT4, PSK/PSK31 is PSK31,
//   DIGITALVOICE is Digital Voice, PAC is PACTOR, SSB with USB or LSB and plain USB and LSB are
//   SSB); PKT marked APP_VORNALIX_MODE "Winlink" is Winlink. Any other pair keeps ADIF's names in
//   capitals as "MODE / SUBMODE" ("MFSK / JS8"), or "MODE" without a SUBMODE; an import-only MODE
//   in the form ADIF writes it today (PSK63 is "PSK / PSK63");
// - TX_PWR (watts, or a number with W, kW or mW as some loggers write it) as the power choice it
//   matches ("1500" and "1.5 kW" are "1.5kW", "50w" is "50W"), else "<n>W"; a TX_PWR that is no
//   number ("100% EFLW") as written; without TX_PWR, the export's APP_VORNALIX_TX_PWR as written;
// - FREQ, OPERATOR and GRIDSQUARE as written; COMMENT, or NOTES when there is no COMMENT.
// Every other field is counted by name. A record without CALL, QSO_DATE, TIME_ON, MODE or a band,
// with a date or time that is none, or with a field given twice, is damaged and named with its
// place.
class AdifQsoReader {
public:
    enum class Step { Qso, Damaged, End };

    // The bytes must outlive the reader.
    explicit AdifQsoReader(std::string_view bytes);
    // Reads the file a piece at a time, refusing one of more than `largest` bytes; throws
    // std::runtime_error when it cannot be read.
    AdifQsoReader(const QString& path, qint64 largest);

    // Reads the next record: a QSO (qso()), a damaged record (damaged()), or the end of the file.
    Step next();
    const ImportedQso& qso() const { return m_qso; }
    const AdifDamagedRecord& damaged() const { return m_damaged; }
    // The first of the fields without a place in the records read so far, by name, and how many
    // names there are.
    QList<AdifUnplacedField> unplacedFields(qsizetype first) const;
    qint64 unplacedNames() const { return qint64(m_unplaced.size()); }
    qint64 latin1Values() const { return m_reader.latin1Values(); }

    qint64 position() const { return m_reader.position(); }
    qint64 size() const { return m_reader.size(); }

private:
    // The problem of the record, empty when it became a QSO.
    QString mapOrExplainDamage(const AdiRecord& record);
    // False when the record had the name already.
    bool countUnplaced(std::string_view name, qint64 record);
    static std::string inUtf8(std::string text);

    // ASCII names in any case, as one.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct Unplaced {
        qint64 count = 0;
        // The last record that had the name, which tells a name given twice in one record.
        qint64 lastRecord = 0;
    };

    AdiReader m_reader;
    AdiRecord m_record;
    ImportedQso m_qso;
    AdifDamagedRecord m_damaged;
    // By the name in capitals. A hash rather than a list: a hostile file may hold any number of names.
    std::unordered_map<std::string, Unplaced, NameHash, NameEqual> m_unplaced;
    // The first few names met, as most writers spell every one in every record: found by their
    // bytes before any hashing.
    static constexpr std::size_t kFirstNames = 8;
    std::vector<std::pair<const std::string, Unplaced>*> m_firstNames;
    // The texts of the QSO that are not the file's own bytes.
    enum Converted {
        CallText,
        FrequencyText,
        PowerText,
        OperatorText,
        GridText,
        CommentText,
        ConvertedTexts
    };
    std::array<std::string, ConvertedTexts> m_converted;
    // "YYYY-MM-DD" and "HH:MM".
    std::array<char, 10> m_date{};
    std::array<char, 5> m_time{};
    SpellingMemo m_bands;
    SpellingMemo m_modes;
    SpellingMemo m_powers;
    // MODE and SUBMODE, each after its length, then APP_VORNALIX_MODE: one spelling.
    std::string m_modeSpelling;
};

// Everything an ADI file holds, read without a logbook: its QSOs, damaged records and fields
// without a place.
struct AdifContents {
    QList<QSO> qsos;
    QList<AdifDamagedRecord> damaged;
    QList<AdifUnplacedField> unplaced;
    qint64 latin1Values = 0;
};
AdifContents readAdifContents(std::string_view bytes);

// The band of a frequency in MHz in ADIF's band table ("14.074" is "20m"); empty when it is in
// none or is no number.
QString adifBandOfFrequency(std::string_view megahertz);
// The app's power for ADIF's TX_PWR in watts ("100" is "100W", "1500" is "1.5kW"); empty when it
// is no number.
QString powerFromAdif(std::string_view watts);
// The app's mode for ADIF's MODE, SUBMODE and the app's own mark.
QString modeFromAdif(std::string_view mode, std::string_view submode, std::string_view appMode);
