#pragma once

#include "logbook/qso_model.h"

#include <optional>
#include <string_view>

// A QSO of an ADI file in the logbook's stored forms, as UTF-8 texts that stay valid until the
// reader reads the next record; an optional value that the record does not have is absent, not
// empty.
struct ImportedQso {
    std::string_view callsign;
    std::string_view date;
    std::string_view time;
    std::string_view band;
    std::string_view mode;
    std::optional<std::string_view> frequency;
    std::optional<std::string_view> power;
    std::optional<std::string_view> operatorName;
    std::optional<std::string_view> gridSquare;
    std::optional<std::string_view> comment;

    QSO toQso() const;
};
