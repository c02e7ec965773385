/*
 * Two shell commands pick the repeaters near a place: one prints them as JSON lines, the other
 * writes them as a CHIRP or qdmr channel list. Both gather their options as text in a
 * ChannelListInput and let parseChannelListInput turn it into a query or a one-line problem, so
 * wrong usage ends before the database is asked for. The work then runs inside runOrFail, where an
 * empty result is thrown as an error carrying the summary. Data goes to stdout and summaries to
 * stderr, so the output can be piped or redirected on its own.
 */
#include "channels/channel_list_input.h"
#include "channels/great_circle.h"
#include "channels/nearby_selection.h"
#include "cli/cli_commands.h"
#include "cli/cli_support.h"
#include "cli/command_arguments.h"
#include "platform/app_context.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Given to the argument parser and to the command table alike, so the usage line cannot differ
// between them.
const QString kRepeatersSynopsis =
    QStringLiteral("repeaters --near PLACE [--radius KM] [--max N] [--source radioid|repeaterbook|both]");
const QString kChannelsSynopsis =
    QStringLiteral("channels --near PLACE --format chirp|qdmr [--radius KM] [--max N] "
                   "[--source radioid|repeaterbook|both] [--out FILE] [--dmr-id N] [--callsign C] "
                   "[--radio NAME] [--bands LIST] [--cross-band]");

// Without a radius or a count, a list as long as a handheld's zone or memory bank comfortably
// holds: the whole world's repeaters are never what a trip needs.
const QString kDefaultMaxCount = QStringLiteral("50");

// The options both commands share, read into the channel list's input; the problem in one line
// when they are wrong, empty otherwise.
QString readSelectionOptions(const CommandArguments& command, ChannelListInput& input)
{
    // A blank place is refused here: a shell has no map pin to fall back on, and both commands
    // hand parseChannelListInput a bare Place{} as its second argument.
    input.place = command.value(QStringLiteral("near"));
    if (input.place.trimmed().isEmpty())
        return QStringLiteral("--near needs a place: a locator such as JO22 or a latitude and longitude "
                              "such as \"52.09, 5.12\"");
    // Leaves the field as it was when the option is absent. An option given with blank text is a
    // problem, not the same as leaving it out, and any other text is passed on as typed.
    const auto given = [&command](const char* option, QString& value) -> QString {
        const QString name = QLatin1String(option);
        if (!command.isSet(name))
            return {};
        value = command.value(name);
        return value.trimmed().isEmpty() ? QStringLiteral("--%1 needs a value").arg(name) : QString();
    };
    if (const QString problem = given("radius", input.radiusKm); !problem.isEmpty())
        return problem;
    if (const QString problem = given("max", input.maxCount); !problem.isEmpty())
        return problem;
    // The default count applies only when both limits are missing: --radius 30 alone gets no count
    // limit here, and --max 5 alone gets no radius. The test reads the input's own texts, so it
    // counts on both being empty in a fresh ChannelListInput.
    if (input.radiusKm.isEmpty() && input.maxCount.isEmpty())
        input.maxCount = kDefaultMaxCount;
    // Only an absent --source means both; a blank one matches none of the three names and is
    // refused. The comparison is in lower case, while the message quotes what was typed.
    const QString source = command.isSet(QStringLiteral("source"))
                               ? command.value(QStringLiteral("source")).toLower()
                               : QStringLiteral("both");
    if (source != QLatin1String("radioid") && source != QLatin1String("repeaterbook") &&
        source != QLatin1String("both"))
        return QStringLiteral("unknown source '%1'; use radioid, repeaterbook or both")
            .arg(command.value(QStringLiteral("source")));
    // Each table is switched off only by the other's name, so "both" leaves the two on, and
    // "repeaterbook" gives radioId false and repeaterBook true.
    input.radioId = source != QLatin1String("repeaterbook");
    input.repeaterBook = source != QLatin1String("radioid");
    return {};
}

// The names of options that take a value, without their dashes. The channels command appends its
// own to these, so a name added here is accepted by both commands and has to be read in
// readSelectionOptions.
QStringList selectionValueOptions()
{
    return {QStringLiteral("near"), QStringLiteral("radius"), QStringLiteral("max"),
            QStringLiteral("source")};
}

// A frequency in MHz as a JSON number, exact to the hertz.
double megahertz(qint64 hertz)
{
    // A frequency in hertz and 1e6 are both exact as doubles, so the single division gives the
    // double nearest the true value: 145600000 becomes 145.6.
    return static_cast<double>(hertz) / 1e6;
}

// Null rather than a missing key, so that each line carries the same keys whether or not the
// repeater uses a tone.
QJsonValue optionalTone(const std::optional<double>& tone)
{
    return tone ? QJsonValue(*tone) : QJsonValue(QJsonValue::Null);
}

QByteArray jsonLine(const NearbyRepeater& repeater)
{
    // A repeater without talkgroups gets an empty array, not null, so a reader can loop over it
    // unchecked. The cast selects QJsonValue's 64-bit integer constructor.
    QJsonArray talkgroups;
    for (const LinkedTalkgroup& linked : repeater.talkgroups)
        talkgroups.append(QJsonObject{{QStringLiteral("timeslot"), linked.timeslot},
                                      {QStringLiteral("talkgroup"), static_cast<qint64>(linked.talkgroup)}});
    // QJsonObject sorts its keys, so they print alphabetically and not in the order written here.
    // The colour code is null unless the repeater does DMR. Rounding turns 12.34567 km into 12.346
    // and 87.26 degrees into 87.3, but the compass point is taken from the unrounded bearing.
    const QJsonObject object{
        {QStringLiteral("callsign"), repeater.callsign},
        {QStringLiteral("source"), repeater.source == RepeaterSource::RadioId
                                       ? QStringLiteral("radioid")
                                       : QStringLiteral("repeaterbook")},
        {QStringLiteral("place"), repeater.place},
        {QStringLiteral("output_mhz"), megahertz(repeater.outputHz)},
        {QStringLiteral("input_mhz"), megahertz(repeater.inputHz)},
        {QStringLiteral("tone_hz"), optionalTone(repeater.accessToneHz)},
        {QStringLiteral("tsq_hz"), optionalTone(repeater.squelchToneHz)},
        {QStringLiteral("fm"), repeater.fm},
        {QStringLiteral("dmr"), repeater.dmr},
        {QStringLiteral("colour_code"), repeater.dmr ? QJsonValue(repeater.colourCode) : QJsonValue()},
        {QStringLiteral("talkgroups"), talkgroups},
        // Metres and tenths of a degree: what a position in a directory is good for.
        {QStringLiteral("distance_km"), std::round(repeater.distanceKm * 1000) / 1000},
        {QStringLiteral("bearing"), std::round(repeater.bearingDegrees * 10) / 10},
        {QStringLiteral("compass"), QLatin1String(compassPoint(repeater.bearingDegrees))},
    };
    // The compact form has no line breaks, and those inside strings are escaped, which keeps the
    // promise of one object a line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// What was chosen and left out, beside the output rather than in it: a note, not an error.
void printSummary(const QString& summary)
{
    // The text is an argument and not the format itself, so a percent sign in it prints as it is.
    std::fprintf(stderr, "%s\n", summary.toUtf8().constData());
}

// Goes from option text to query to selection and uses only parsed.query, so it reads no format,
// owner or radio options.
int repeaters(AppContext&, const QStringList& args)
{
    CommandArguments command(kRepeatersSynopsis, selectionValueOptions());
    if (!command.parse(args, 0, 0))
        return CliExit::Usage;
    ChannelListInput input;
    if (const QString problem = readSelectionOptions(command, input); !problem.isEmpty())
        return command.usageError(problem);
    const ParsedChannelListInput parsed = parseChannelListInput(input, Place{});
    if (!parsed.query)
        return command.usageError(parsed.problem);
    // A copy, because the parsed input is const. The changed query has to go to the selection and
    // to the summary alike, or the summary would describe another choice than the one printed.
    NearbyQuery query = *parsed.query;
    // Every mode is listed here, whatever format the input would make a file in.
    query.fmOnly = false;

    return runOrFail([&] {
        const NearbySelection selection = await(selectNearbyRepeaters(DatabaseHelper::instance(), query));
        for (const NearbyRepeater& repeater : selection.repeaters)
            printRawLine(jsonLine(repeater));
        // Pushes the JSON lines out before anything is written to stderr, so they come first when
        // both streams end in the same place. With an empty selection nothing has been printed,
        // and the summary becomes the error message.
        std::fflush(stdout);
        if (selection.repeaters.isEmpty())
            throw std::runtime_error(nearbySelectionSummary(query, selection).toStdString());
        printSummary(nearbySelectionSummary(query, selection));
    });
}

// The owner's DMR ID and callsign: the options, else the ones stored in the app's settings.
void fillOwner(const AppContext& context, const CommandArguments& command, ChannelListInput& input)
{
    // A given option wins even when it is blank: --callsign "" does not fall back on the stored
    // callsign but ends in the caller's message. A key that was never stored reads as empty text,
    // which the caller refuses as well.
    const auto optionOrStored = [&](const char* option, const QString& key) {
        const QString name = QLatin1String(option);
        return command.isSet(name) ? command.value(name)
                                   : context.preferences().getString(key).value_or(QString());
    };
    input.dmrId = optionOrStored("dmr-id", PreferenceKeys::dmrId());
    input.callsign = optionOrStored("callsign", PreferenceKeys::username());
}

// Declared ahead because readRadioOptions names the radios in a message, while the definition
// stands further down.
QString radioKeys();

// The radio and bands a list is made for, read into the input; the problem in one line.
QString readRadioOptions(const CommandArguments& command, ChannelListInput& input)
{
    // The caller must have set input.format by now, since --radio and --bands are each accepted
    // for one format only. --cross-band is taken with either.
    input.crossBand = command.isSet(QStringLiteral("cross-band"));
    if (command.isSet(QStringLiteral("radio"))) {
        if (input.format != ChannelListFormat::Qdmr)
            return QStringLiteral("--radio names a radio for --format qdmr; a CHIRP list takes --bands");
        // Trimmed and put in lower case before the lookup, so the case typed does not matter.
        // Without --radio the input keeps the radio it came with.
        input.radio = command.value(QStringLiteral("radio")).trimmed().toLower();
        if (!dmrRadioOfKey(input.radio)) {
            return QStringLiteral("unknown radio '%1'; use one of %2")
                .arg(command.value(QStringLiteral("radio")), radioKeys());
        }
    }
    if (command.isSet(QStringLiteral("bands"))) {
        if (input.format != ChannelListFormat::Chirp)
            return QStringLiteral("--bands is for --format chirp; a codeplug takes the bands of its --radio");
        // Cleared first, so the list given replaces the input's bands instead of adding to them.
        // Empty parts are skipped and repeats dropped, in the order typed: "70cm,,2m,70cm" gives
        // 70cm and 2m. A lone comma leaves no band and is caught after the loop.
        input.bands.clear();
        for (const QString& key : command.value(QStringLiteral("bands")).split(u',', Qt::SkipEmptyParts)) {
            const std::optional<RadioBand> band = radioBandOfKey(key);
            if (!band)
                return QStringLiteral("unknown band '%1'; use 6m, 2m, 1.25m, 70cm or 23cm, joined by commas")
                    .arg(key.trimmed());
            if (!input.bands.contains(*band))
                input.bands.append(*band);
        }
        if (input.bands.isEmpty())
            return QStringLiteral("--bands needs at least one band, such as 2m,70cm");
    }
    return {};
}

// The order of the steps matters: the format comes before the radio options, which test it, and
// the owner is filled in only for a codeplug, so a CHIRP list asks for no DMR ID.
int channels(AppContext& context, const QStringList& args)
{
    // The second list holds the options that take a value, the third the switches that take none.
    CommandArguments command(kChannelsSynopsis,
                             selectionValueOptions() +
                                 QStringList{QStringLiteral("format"), QStringLiteral("out"),
                                             QStringLiteral("dmr-id"), QStringLiteral("callsign"),
                                             QStringLiteral("radio"), QStringLiteral("bands")},
                             {QStringLiteral("cross-band")});
    if (!command.parse(args, 0, 0))
        return CliExit::Usage;
    ChannelListInput input;
    if (const QString problem = readSelectionOptions(command, input); !problem.isEmpty())
        return command.usageError(problem);
    // Whether the option was set is asked only after both names have failed, to tell a missing
    // --format from an unknown one; each has its own message.
    const QString format = command.value(QStringLiteral("format")).toLower();
    if (format == QLatin1String("chirp"))
        input.format = ChannelListFormat::Chirp;
    else if (format == QLatin1String("qdmr"))
        input.format = ChannelListFormat::Qdmr;
    else if (!command.isSet(QStringLiteral("format")))
        return command.usageError(QStringLiteral("--format needs chirp or qdmr"));
    else
        return command.usageError(QStringLiteral("unknown format '%1'; use chirp or qdmr")
                                      .arg(command.value(QStringLiteral("format"))));
    if (const QString problem = readRadioOptions(command, input); !problem.isEmpty())
        return command.usageError(problem);
    if (input.format == ChannelListFormat::Qdmr) {
        fillOwner(context, command, input);
        // Checked after fillOwner, so values stored in the settings are enough and the options can
        // be left out.
        if (input.dmrId.trimmed().isEmpty())
            return command.usageError(QStringLiteral("a codeplug needs your DMR ID: give --dmr-id N"));
        if (input.callsign.trimmed().isEmpty())
            return command.usageError(QStringLiteral("a codeplug needs your callsign: give --callsign C"));
    }
    const ParsedChannelListInput parsed = parseChannelListInput(input, Place{});
    if (!parsed.request)
        return command.usageError(parsed.problem);
    const ChannelListRequest request = *parsed.request;

    const bool toFile = command.isSet(QStringLiteral("out"));
    QString path;
    if (toFile) {
        // An empty name has to stop here, because made absolute it would name the current
        // directory.
        if (command.value(QStringLiteral("out")).isEmpty())
            return command.usageError(QStringLiteral("--out needs a file name"));
        // Made absolute and cleaned before the check, so the path that is checked is also the one
        // written: from /tmp, "../tmp/a.csv" becomes /tmp/a.csv.
        path = QDir::cleanPath(QDir::current().absoluteFilePath(command.value(QStringLiteral("out"))));
        if (const QString problem = storeOverwriteProblem(context, path); !problem.isEmpty())
            return command.usageError(problem);
    }

    // An empty path stands for stdout: the list then comes back as bytes in written.file and is
    // printed below.
    return runOrFail([&] {
        const WrittenChannelList written =
            await(writeChannelList(DatabaseHelper::instance(), request, toFile ? path : QString()));
        const QString summary = nearbySelectionSummary(request.query, written.selection);
        // Tested on the number of repeaters in the file and not on the size of the selection, as
        // the file can hold fewer than were selected.
        if (written.repeaters == 0)
            throw std::runtime_error(summary.toStdString());
        // The path is filled in last, so a percent sign in it is not taken for a placeholder.
        // Without --out only the bytes of the list reach stdout; the count line is left out, as it
        // would end up in the redirected file.
        if (toFile)
            printLine(QStringLiteral("%1 repeaters written to %2")
                          .arg(written.repeaters)
                          .arg(QDir::toNativeSeparators(written.path)));
        else
            std::fwrite(written.file.constData(), 1, static_cast<std::size_t>(written.file.size()), stdout);
        printSummary(summary);
        // What a limit of the radio left out is told beside the selection's own summary.
        if (written.repeatersCut > 0)
            printSummary(describeChannelListContents(request.format, written.selection, request.radio));
    });
}

// Follows the order of dmrRadios(). The error message and the help both read it, so a radio added
// to that table shows up in both.
QString radioKeys()
{
    QStringList keys;
    for (const DmrRadio& radio : dmrRadios())
        keys.append(radio.key);
    return keys.join(QLatin1String(", "));
}

} // namespace

// The default count and the radio names are filled into the help from the values the code uses, so
// the text follows when they change; an option's own description has to be edited here by hand.
// Call it only once main is running: it reads QString constants, and the order in which source
// files initialise theirs is not fixed.
QList<CliCommand> channelCommands()
{
    return {
        {QStringLiteral("repeaters"), kRepeatersSynopsis,
         QStringLiteral(
             "Print the repeaters near a place that a radio can be programmed for, nearest first,\n"
             "one JSON object a line: callsign, source, place, output_mhz, input_mhz, tone_hz and\n"
             "tsq_hz (CTCSS, null for none), fm, dmr, colour_code, talkgroups (timeslot and\n"
             "talkgroup), distance_km, bearing (degrees from north) and compass.\n"
             "  --near PLACE   a Maidenhead locator (JO22, JO22nc, JO22nc45, any case) or a latitude\n"
             "                 and longitude in degrees (\"52.09, 5.12\" or \"52.09 5.12\")\n"
             "  --radius KM    only repeaters within KM km\n"
             "  --max N        at most the nearest N (1 to 10000); without --radius and --max, the\n"
             "                 nearest %1\n"
             "  --source S     radioid, repeaterbook or both (default both); a repeater in both\n"
             "                 tables is listed once, with RadioID's DMR details and RepeaterBook's FM\n"
             "Repeaters off the air, outside the amateur bands or without a usable frequency or\n"
             "position are left out; a summary of them goes to stderr. When none is selected the\n"
             "exit code is 1; wrong usage prints one line on stderr and exits with 2.")
             .arg(kDefaultMaxCount),
         &repeaters},
        {QStringLiteral("channels"), kChannelsSynopsis,
         QStringLiteral(
             "Write the repeaters near a place as a channel list for a programming tool, chosen as\n"
             "the repeaters command chooses them (same --near, --radius, --max and --source):\n"
             "  --format chirp  a CSV file CHIRP imports: one memory per FM repeater, nearest\n"
             "                  first, with its shift and CTCSS tones; --max counts FM repeaters\n"
             "  --format qdmr   a YAML codeplug qdmr's dmrconf encodes for many DMR radios: a\n"
             "                  channel per repeater and timeslot, talkgroup contacts, zones\n"
             "  --dmr-id N, --callsign C  whose radio the codeplug is for; without them, the DMR\n"
             "                  ID and callsign stored in the app's settings\n"
             "  --radio NAME    the codeplug's radio, by dmrconf's name: %1; it holds\n"
             "                  no more than that radio does, and without it what every one of them holds\n"
             "  --bands LIST    the CHIRP list's bands, any of 6m, 2m, 1.25m, 70cm, 23cm joined by\n"
             "                  commas (default 2m,70cm)\n"
             "  --cross-band    also repeaters that listen in another band, as split memories\n"
             "  --out FILE      write FILE (an earlier file is replaced only once the new one is\n"
             "                  complete) and print how many repeaters it holds; without it the\n"
             "                  file goes to stdout\n"
             "A summary of what was chosen and left out goes to stderr, with what a limit of the\n"
             "radio cut. When no repeater goes into the file nothing is written and the exit code\n"
             "is 1; wrong usage prints one line on stderr and exits with 2.")
             .arg(radioKeys()),
         &channels},
    };
}
