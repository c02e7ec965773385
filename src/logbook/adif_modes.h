#pragma once

#include <string_view>

// ADIF's enumerations of MODE and SUBMODE, by their names in capitals.

// A MODE that ADIF writes today ("MFSK").
bool isCurrentAdifMode(std::string_view upper);
// A MODE that ADIF only reads: it is written today as a SUBMODE of another ("PSK63" of "PSK").
bool isImportOnlyAdifMode(std::string_view upper);
// The MODE a SUBMODE belongs to ("JS8" to "MFSK"); empty for no SUBMODE of ADIF's.
std::string_view adifModeOfSubmode(std::string_view upper);

// A mode outside the app's choices is stored as ADIF names it, in one text: "MODE / SUBMODE"
// ("MFSK / JS8"), or "MODE" alone. No MODE holds a blank, so the first separator ends it.
inline constexpr char kModeSubmodeSeparator[] = " / ";
