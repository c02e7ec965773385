/*
 * Seeds the directory tables that the search tests query, by serving JSON from the test's own
 * server and running the app's normal database update on it. A test calls fillAll, or fill for a
 * single table, before it opens a screen or searches. Expected titles, counts and detail lines
 * elsewhere follow from these rows, so editing a field here changes what those tests must expect.
 */
#pragma once

#include "radiodb/database_helper.h"
#include "support/future_wait.h"
#include "support/test_context.h"

#include <QTest>

// A few rows per directory, chosen for the search rules: callsigns that differ only in case or
// length, an apostrophe, an empty city, a null callsign and name, the special callsigns, and a
// repeater whose trustee is a user's callsign.
namespace SearchFixtures {

// Seven rows, of which six have a callsign, so a callsign search for "*" lists six. DL2XYZ
// (2621003) stands before G4O'K (2341004) here, yet results list G4O'K first, which shows that
// they follow the key and not the order of this text. Fields are missing in some rows and null in
// others.
inline const QByteArray kRadioId =
    "[{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"Netherlands\",\"FIRST_NAME\":\"Jan\","
    "\"LAST_NAME\":\"de Vries\",\"RADIO_ID\":2041001,\"STATE\":null},"
    "{\"CALLSIGN\":\"pd1abcd\",\"CITY\":\"Delft\",\"COUNTRY\":\"Netherlands\",\"FIRST_NAME\":\"Anna\","
    "\"LAST_NAME\":\"Bakker\",\"RADIO_ID\":2041002,\"STATE\":\"Zuid-Holland\"},"
    "{\"CALLSIGN\":\"DL2XYZ\",\"CITY\":\"\",\"COUNTRY\":\"Germany\",\"FIRST_NAME\":\"Jürgen\","
    "\"LAST_NAME\":\"Müller\",\"RADIO_ID\":2621003,\"STATE\":\"Bayern\"},"
    "{\"CALLSIGN\":\"G4O'K\",\"CITY\":\"Leeds\",\"COUNTRY\":\"United Kingdom\",\"FIRST_NAME\":\"Seán\","
    "\"LAST_NAME\":\"O'Neill\",\"RADIO_ID\":2341004,\"STATE\":\"England\"},"
    "{\"CALLSIGN\":\"PI4VNX\",\"CITY\":\"Amsterdam\",\"COUNTRY\":\"Netherlands\",\"FIRST_NAME\":\"Club\","
    "\"RADIO_ID\":2049002},"
    "{\"CALLSIGN\":\"abc3\",\"CITY\":\"Gent\",\"COUNTRY\":\"Belgium\",\"FIRST_NAME\":\"Carla\",\"RADIO_ID\":"
    "9990003},"
    "{\"CALLSIGN\":null,\"CITY\":\"Zwolle\",\"COUNTRY\":\"Netherlands\",\"FIRST_NAME\":\"Nobody\","
    "\"RADIO_ID\":2049999}]";

inline const QByteArray kHamVoip =
    "[{\"Extension\":\"4711\",\"Callsign\":\"PA3HV\",\"Name\":null,\"City\":\"Zwolle\",\"State\":"
    "\"Overijssel\","
    "\"Country\":\"Netherlands\"},"
    "{\"Extension\":\"4712\",\"Callsign\":\"DL5HV\",\"Name\":\"Karl\",\"City\":\"Kiel\",\"State\":\"\","
    "\"Country\":\"Germany\"}]";

// PD1ABC is also a callsign in kRadioId, so a search of all tables for "pd1" reaches this repeater
// through its trustee.
inline const QByteArray kRepeaters =
    "[{\"id\":1,\"callsign\":\"PI3UTR\",\"trustee\":\"PD1ABC\",\"frequency\":\"439.1000\",\"offset\":\"-7."
    "600\","
    "\"color_code\":1,\"ts_linked\":\"TS1 TS2\",\"ipsc_network\":\"BM\",\"city\":\"Utrecht\",\"state\":\"\","
    "\"country\":\"Netherlands\",\"locator\":1,\"map_info\":\"x\"}]";

// The route must exist before the update fetches it. A failed update is recorded by QCOMPARE,
// which returns from fill but not from the calling test.
inline void fill(TestContext& context, const QString& table, const QByteArray& json)
{
    const QString path = QStringLiteral("seed/") + table + QStringLiteral(".json");
    context.server().route(QLatin1Char('/') + path, 200, json);
    QCOMPARE(failureOf(DatabaseHelper::instance().updateDatabase(table, QUrl(context.server().url(path)))),
             QString());
}

inline void fillAll(TestContext& context)
{
    fill(context, QStringLiteral("radioid"), kRadioId);
    fill(context, QStringLiteral("hamvoip"), kHamVoip);
    // The table is called rptrs, while the search form's key for the same directory is
    // "repeaters".
    fill(context, QStringLiteral("rptrs"), kRepeaters);
}

} // namespace SearchFixtures
