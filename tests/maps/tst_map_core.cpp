/*
 * Checks the calculations and texts behind the map screens without opening a window: projection
 * and tile numbers, camera movement, marker lookup, the place lists, and the reading of database
 * rows into positions and dialog lines. Qt Test runs each private slot as a test, and a slot
 * ending in _data first fills the table whose rows the slot of the same name then fetches one by
 * one. Camera tests start from cameraAt and row tests from rowsOf. The tests share no state, so
 * they can run alone or in any order.
 */
#include "maps/hackerspace_details.h"
#include "maps/map_camera.h"
#include "maps/map_places.h"
#include "maps/map_rows.h"
#include "maps/marker_index.h"
#include "maps/repeater_details.h"
#include "maps/web_mercator.h"

#include <QRandomGenerator>
#include <QTest>
#include <variant>

// Lets the type be used as a test table column and fetched again with QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(GeoPoint)
Q_DECLARE_METATYPE(TileId)

namespace {

using Cell = std::variant<std::monostate, qint64, double, const char*>;

// Rows as a store would hand them out, one list of cells per row.
RowSet rowsOf(const QStringList& columns, const QList<QList<Cell>>& rows)
{
    // The builder gets a flat stream of cells, so every row must list one cell per column in
    // column order; a missing cell would shift all later ones.
    RowSetBuilder builder(columns);
    for (const QList<Cell>& row : rows) {
        for (const Cell& cell : row) {
            // The C++ type of a cell picks its storage type: "52.1" stays text, 52.1 is a real,
            // qint64(5) an integer and std::monostate a null. Tests below depend on this
            // difference, for example between integer 0 and real 0.0.
            if (std::holds_alternative<qint64>(cell))
                builder.appendInteger(std::get<qint64>(cell));
            else if (std::holds_alternative<double>(cell))
                builder.appendReal(std::get<double>(cell));
            else if (std::holds_alternative<const char*>(cell))
                builder.appendText(std::get<const char*>(cell));
            else
                builder.appendNull();
        }
    }
    return builder.finish();
}

MapCamera cameraAt(const GeoPoint& centre, double zoom, QSizeF viewport = {800, 600})
{
    // The default viewport of 800 by 600 puts the centre at pixel (400, 300), which the tests
    // below count on.
    MapCamera camera;
    camera.setViewport(viewport);
    camera.moveTo(centre, zoom);
    return camera;
}

bool near(const QPointF& a, const QPointF& b, double tolerance = 1e-6)
{
    // The tolerance is absolute and holds for each axis separately, so its meaning depends on the
    // unit; the callers here compare screen pixels.
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

} // namespace

class TestMapCore : public QObject {
    Q_OBJECT

private slots:
    // Tile numbers any slippy-map tool gives for these places.
    void tileNumbers_data()
    {
        QTest::addColumn<GeoPoint>("point");
        QTest::addColumn<TileId>("tile");
        // The column is the whole part of (longitude + 180) / 360 * 2^zoom. Here that is 184.8997
        // / 360 * 256 = 131.48, so tile 131.
        QTest::newRow("Amsterdam z8")
            << GeoPoint{52.378244761677685, 4.899717507597461} << TileId{8, 131, 84};
        QTest::newRow("Amsterdam z18")
            << GeoPoint{52.378244761677685, 4.899717507597461} << TileId{18, 134639, 86140};
        QTest::newRow("Vienna z10") << GeoPoint{48.2082, 16.3738} << TileId{10, 558, 355};
        QTest::newRow("Reykjavik z6") << GeoPoint{64.1355, -21.8954} << TileId{6, 28, 17};
        // The point lies exactly on the corner shared by the four tiles of zoom 1, and belongs to
        // the one south-east of it.
        QTest::newRow("null island z1") << GeoPoint{0, 0} << TileId{1, 1, 1};
        // The Mercator square ends near 85.05 degrees, so latitude -89.9 falls below it and is
        // held in the last row, 2^3 - 1 = 7.
        QTest::newRow("south-west corner z3") << GeoPoint{-89.9, -180} << TileId{3, 0, 7};
        // At the pole the projection runs to infinity, yet row 0 is expected. The column is
        // 359.999 / 360 * 16 = 15.99996, which must be cut to 15 and not rounded to 16.
        QTest::newRow("north pole pinned to the edge") << GeoPoint{90, 179.999} << TileId{4, 15, 0};
    }

    void tileNumbers()
    {
        QFETCH(GeoPoint, point);
        QFETCH(TileId, tile);
        // The expected tile also supplies the zoom to ask for, so a table row needs no separate
        // zoom column.
        QCOMPARE(WebMercator::tileAt(point, tile.zoom), tile);
    }

    void projectionRoundTrips()
    {
        // The points cover both hemispheres, and latitude 85 is just inside the limit near 85.05,
        // so pinning to the edge cannot spoil the way back.
        for (const GeoPoint& point : {GeoPoint{52.1, 4.9}, GeoPoint{-33.86, 151.21}, GeoPoint{85, -179.5}}) {
            const GeoPoint back = WebMercator::fromWorld(WebMercator::toWorld(point));
            QVERIFY(std::abs(back.latitude - point.latitude) < 1e-9);
            QVERIFY(std::abs(back.longitude - point.longitude) < 1e-9);
        }
    }

    void zoomIsClamped_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("zoom");
        // Zoom is kept from 1 to 18 inclusive, and a fraction within that range, such as 8.4, must
        // come through unrounded.
        QTest::newRow("below 1") << 0.0 << 1.0;
        QTest::newRow("far below") << -7.5 << 1.0;
        QTest::newRow("1") << 1.0 << 1.0;
        QTest::newRow("between") << 8.4 << 8.4;
        QTest::newRow("18") << 18.0 << 18.0;
        QTest::newRow("above 18") << 19.0 << 18.0;
    }

    void zoomIsClamped()
    {
        QFETCH(double, asked);
        QFETCH(double, zoom);
        MapCamera camera = cameraAt({48.2, 16.4}, asked);
        QCOMPARE(camera.zoom(), zoom);
        // The same limit must hold on the second way to set a zoom. Asked for 19, the camera
        // already stands at 18 and has to stay there.
        camera.zoomAbout({10, 10}, asked);
        QCOMPARE(camera.zoom(), zoom);
    }

    void centreIsInTheMiddleOfTheView()
    {
        const GeoPoint vienna{48.2082, 16.3738};
        const MapCamera camera = cameraAt(vienna, 8);
        QVERIFY(near(camera.toScreen(WebMercator::toWorld(vienna)), {400, 300}));
        QVERIFY(std::abs(camera.centre().latitude - vienna.latitude) < 1e-9);
        QVERIFY(std::abs(camera.centre().longitude - vienna.longitude) < 1e-9);
    }

    void wheelZoomKeepsThePointUnderTheCursor()
    {
        MapCamera camera = cameraAt({52.37, 4.89}, 8);
        const QPointF cursor(120, 470);
        // The world point is taken before the zoom changes, as afterwards the same pixel would
        // give the new camera's answer. Going from 8 to 11.5 enlarges the map about 11.3 times
        // around that pixel.
        const QPointF under = camera.toWorld(cursor);
        camera.zoomAbout(cursor, 11.5);
        QVERIFY(near(camera.toScreen(under), cursor, 1e-6));
    }

    void panMovesTheMapWithThePointer()
    {
        MapCamera camera = cameraAt({52.37, 4.89}, 6);
        // The grabbed point starts at pixel (300, 200) and moves by (-150, 40), so it must end at
        // (150, 240): the map follows the pointer, and the centre goes the other way.
        const QPointF grabbed = camera.toWorld({300, 200});
        camera.panBy({-150, 40});
        QVERIFY(near(camera.toScreen(grabbed), {150, 240}, 1e-6));
    }

    void panAcrossTheDateLineWraps()
    {
        MapCamera camera = cameraAt({0, 179}, 3);
        // Dragging 200 pixels west at zoom 3 (2048 pixels round the world) moves the view 35.16
        // degrees east, over the date line.
        camera.panBy({-200, 0});
        // The shift is 200 / 2048 * 360 = 35.15625 degrees, and 179 plus that is 214.15625, which
        // wraps to -145.84375.
        QVERIFY(std::abs(camera.centre().longitude - (179 + 35.15625 - 360)) < 1e-9);
        // World x is a fraction of the way round the globe from 0 up to but not including 1, so
        // the centre itself must be wrapped, not just the longitude read from it.
        QVERIFY(camera.centreWorld().x() >= 0 && camera.centreWorld().x() < 1);
    }

    void tilesCoverTheViewNearestFirst()
    {
        const MapCamera camera = cameraAt({52.378244761677685, 4.899717507597461}, 8, {512, 512});
        // The argument is the number of extra tile rows and columns around the view, marked by
        // inView being false.
        const QList<TileSlot> all = camera.tiles(1);
        QList<TileSlot> inView;
        for (const TileSlot& slot : all) {
            if (slot.inView)
                inView << slot;
        }
        // The centre tile first, then its neighbours; the ring comes after every tile in view.
        QCOMPARE(all.first().tile, (TileId{8, 131, 84}));
        // Checks only as many leading slots as there are tiles in view. If a ring tile stood among
        // them, a visible tile would have been pushed behind it.
        QVERIFY(std::all_of(all.begin(), all.begin() + inView.size(),
                            [](const TileSlot& s) { return s.inView; }));
        // A 512-pixel view not aligned to the grid touches three tiles each way.
        QCOMPARE(inView.size(), 9);
        // The ring adds one tile on each side, so 3 by 3 grows to 5 by 5.
        QCOMPARE(all.size(), 25);
        QRectF covered;
        for (const TileSlot& slot : inView)
            covered |= slot.screenRect;
        // Uniting rectangles gives their bounding box, so this proves the outer extent; the count
        // of nine above accounts for the tiles inside it.
        QVERIFY(covered.contains(QRectF(0, 0, 512, 512)));
    }

    void tilesWrapEastAndWestButNotPastThePoles()
    {
        // At zoom 2 the world is 4 tiles or 1024 pixels wide, as wide as this view. Centred next
        // to the date line, the view runs past column 3, where numbering starts again at 0, while
        // there are no rows beyond 0 and 3 to wrap to.
        const MapCamera camera = cameraAt({80, 179.9}, 2, {1024, 1024});
        const QList<TileSlot> covering = camera.tiles(0);
        for (const TileSlot& slot : covering) {
            QVERIFY(slot.tile.x >= 0 && slot.tile.x < 4);
            QVERIFY(slot.tile.y >= 0 && slot.tile.y < 4);
        }
        // Both sides of the date line are drawn: tile x 3 on the left, x 0 to its right.
        const auto left =
            std::find_if(covering.begin(), covering.end(), [](const TileSlot& s) { return s.tile.x == 3; });
        const auto right =
            std::find_if(covering.begin(), covering.end(), [](const TileSlot& s) { return s.tile.x == 0; });
        QVERIFY(left != covering.end() && right != covering.end());
    }

    void fractionalZoomScalesTheNearestTiles()
    {
        const MapCamera camera = cameraAt({52, 5}, 8.6);
        // Tiles exist for whole zooms only, so 8.6 uses those of zoom 9, drawn smaller: 256 *
        // 2^(8.6 - 9) is about 194 pixels.
        QCOMPARE(camera.tileZoom(), 9);
        QVERIFY(std::abs(camera.tiles(0).first().screenRect.width() - 256 * std::exp2(-0.4)) < 1e-9);
    }

    void markerIndexFindsWhatABruteSearchFinds()
    {
        // A fixed seed gives the same 5000 points on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        std::vector<QPointF> positions;
        for (int i = 0; i < 5000; ++i)
            positions.emplace_back(random.generateDouble(), random.generateDouble());
        const MarkerIndex index(positions);
        // The areas are a narrow strip, the whole world, one reaching past the east edge and one
        // entirely outside, for which the result must be empty.
        for (const QRectF& area : {QRectF(0.1, 0.2, 0.05, 0.3), QRectF(0, 0, 1, 1),
                                   QRectF(0.999, 0.5, 0.3, 0.1), QRectF(-0.5, -0.5, 0.4, 0.4)}) {
            std::vector<qsizetype> expected;
            for (size_t i = 0; i < positions.size(); ++i) {
                const QPointF& p = positions[i];
                // Points on the edge of the area count as inside, on all four sides.
                if (p.x() >= area.left() && p.x() <= area.right() && p.y() >= area.top() &&
                    p.y() <= area.bottom())
                    expected.push_back(qsizetype(i));
            }
            // The vectors are compared element by element, so the index has to return its hits in
            // ascending order, not just the right set.
            QCOMPARE(index.within(area), expected);
        }
    }

    void markerIndexHitsTheTopmost()
    {
        const MarkerIndex index({{0.5, 0.5}, {0.50001, 0.5}, {0.7, 0.7}});
        // Both of the first two markers are 0.000005 away, well within the radius. The later one
        // wins, so a higher index means lying on top.
        QCOMPARE(index.topmostAt({0.500005, 0.5}, 0.0001), std::optional<qsizetype>(1));
        // Marker 0 is 0.000025 away and marker 1 is 0.000035 away, so a radius of 0.00003 reaches
        // only the lower one.
        QCOMPARE(index.topmostAt({0.499975, 0.5}, 0.00003), std::optional<qsizetype>(0));
        QCOMPARE(index.topmostAt({0.6, 0.6}, 0.0001), std::nullopt);
        // An index built without markers must answer a hit test with nothing, even for a radius as
        // large as the world.
        QCOMPARE(MarkerIndex().topmostAt({0.5, 0.5}, 1), std::nullopt);
    }

    void placesThatShareASpot()
    {
        const QList<MapPlace> repeaters = MapPlaces::repeaterPlaces();
        QCOMPARE(repeaters.size(), 47);
        QCOMPARE(repeaters.first().name, QString("Select Country"));
        // A city and its country share one point, so choosing either gives the same position.
        QCOMPARE(MapPlaces::find(repeaters, "Vienna"), MapPlaces::find(repeaters, "Austria"));
        QCOMPARE(MapPlaces::find(repeaters, "Warsaw"), MapPlaces::find(repeaters, "Poland"));
        QCOMPARE(MapPlaces::find(repeaters, "Zagreb"), MapPlaces::find(repeaters, "Croatia"));
        // The prompt entry is a place like the others and has the position of the Netherlands.
        QCOMPARE(MapPlaces::find(repeaters, "Select Country"), MapPlaces::find(repeaters, "Netherlands"));
        QCOMPARE(MapPlaces::find(repeaters, "Atlantis"), std::nullopt);
        const auto netherlands = std::find_if(repeaters.begin(), repeaters.end(),
                                              [](const MapPlace& p) { return p.name == "Netherlands"; });
        // The list keeps an order of its own that is not alphabetical, and sorting it would break
        // this check.
        QCOMPARE((netherlands + 1)->name, QString("Macedonia"));

        const QList<MapPlace> hackerspaces = MapPlaces::hackerspacePlaces();
        QCOMPARE(hackerspaces.size(), repeaters.size());
        QCOMPARE(hackerspaces.first().name, QString("Amsterdam"));
        QCOMPARE(MapPlaces::find(hackerspaces, "Amsterdam"), MapPlaces::find(hackerspaces, "Netherlands"));
        QCOMPARE(MapPlaces::find(hackerspaces, "Bosnia and Herzegovina"),
                 MapPlaces::find(repeaters, "Bosnia"));
        QCOMPARE(MapPlaces::find(hackerspaces, "North Macedonia"), MapPlaces::find(repeaters, "Macedonia"));
        // Names are matched in full: "Bosnia" belongs to the repeater list and does not find
        // "Bosnia and Herzegovina" here.
        QCOMPARE(MapPlaces::find(hackerspaces, "Bosnia"), std::nullopt);
        // Some names differ between the lists, but the points must agree position by position. An
        // entry added to or moved in one list needs the same change in the other.
        for (qsizetype i = 0; i < repeaters.size(); ++i)
            QCOMPARE(hackerspaces[i].point, repeaters[i].point);
    }

    void degreesFromText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("parses");
        QTest::newRow("decimal") << QByteArray("52.1") << 52.1 << true;
        QTest::newRow("negative") << QByteArray("-21.8954") << -21.8954 << true;
        QTest::newRow("whole") << QByteArray("5") << 5.0 << true;
        // Blanks around a number are allowed, but the rest of the text must be a number to its
        // end, so "52.1N" and "52,1" are refused rather than read as 52.
        QTest::newRow("blanks around") << QByteArray(" 4.9 ") << 4.9 << true;
        QTest::newRow("plus sign") << QByteArray("+4.9") << 4.9 << true;
        QTest::newRow("exponent") << QByteArray("5.21e1") << 52.1 << true;
        // The 0.0 in this and the following rows is only a filler, as degrees are compared only
        // when the text parses.
        QTest::newRow("letters") << QByteArray("abc") << 0.0 << false;
        QTest::newRow("trailing text") << QByteArray("52.1N") << 0.0 << false;
        QTest::newRow("decimal comma") << QByteArray("52,1") << 0.0 << false;
        QTest::newRow("empty") << QByteArray("") << 0.0 << false;
        QTest::newRow("blank") << QByteArray("  ") << 0.0 << false;
        // Common number parsers accept "nan" and "inf", but neither is a position, so both must be
        // refused.
        QTest::newRow("nan") << QByteArray("nan") << 0.0 << false;
        QTest::newRow("infinity") << QByteArray("inf") << 0.0 << false;
    }

    void degreesFromText()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, degrees);
        QFETCH(bool, parses);
        const std::optional<double> parsed =
            MapRows::parseDegrees(std::string_view(text.constData(), text.size()));
        QCOMPARE(parsed.has_value(), parses);
        if (parses)
            QCOMPARE(*parsed, degrees);
    }

    void rowsWithoutAUsablePositionAreSkipped()
    {
        // Each callsign stands for one case: text coordinates, an unreadable longitude, a null
        // latitude, numeric cells, a latitude beyond 90, an empty latitude and a leading blank.
        // Rows 0, 3 and 6 remain.
        const RowSet rows = rowsOf({"callsign", "lat", "lng"}, {
                                                                   {"PI1AMS", "52.1", "4.9"},
                                                                   {"PI2BAD", 52.1, "abc"},
                                                                   {"PI3NUL", std::monostate{}, 4.9},
                                                                   {"PI4NUM", 52.2, qint64(5)},
                                                                   {"PI5FAR", "95", "4.9"},
                                                                   {"PI6TXT", "", "4.9"},
                                                                   {"PI7END", " 51.9", "-0.12"},
                                                               });
        const std::vector<PlacedRow> placed = MapRows::placedRows(rows);
        QCOMPARE(placed.size(), size_t(3));
        QCOMPARE(placed[0].row, 0);
        // The row number refers to the original row set, not to the filtered list, so it can still
        // be used to read the other columns of that row.
        QCOMPARE(placed[1].row, 3);
        QCOMPARE(placed[1].point, (GeoPoint{52.2, 5}));
        QCOMPARE(placed[2].row, 6);
        // A row set without a longitude column, or without any columns, gives an empty list and
        // not an error.
        QVERIFY(MapRows::placedRows(rowsOf({"callsign", "lat"}, {{"PI1AMS", "52.1"}})).empty());
        QVERIFY(MapRows::placedRows(RowSet()).empty());
    }

    void repeaterValueTests_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("plain") << QByteArray("Amsterdam") << true;
        QTest::newRow("No") << QByteArray("No") << false;
        QTest::newRow("None") << QByteArray("None") << false;
        // Text beginning with a capital "No" is hidden even when it is a real place name, and
        // "None" falls under the same rule. The check is case-sensitive, so "no" and "Brno" are
        // shown.
        QTest::newRow("place with No inside") << QByteArray("Noord-Holland") << false;
        QTest::newRow("lower-case no") << QByteArray("no") << true;
        QTest::newRow("lower-case inside") << QByteArray("Brno") << true;
        QTest::newRow("Yes") << QByteArray("Yes") << true;
        // Only the exact text "0" counts as an empty value; "0.0" and "00" are shown.
        QTest::newRow("zero") << QByteArray("0") << false;
        QTest::newRow("zero point zero") << QByteArray("0.0") << true;
        QTest::newRow("zero and more") << QByteArray("00") << true;
        QTest::newRow("empty") << QByteArray("") << false;
    }

    void repeaterValueTests()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, shown);
        QCOMPARE(RepeaterDetails::isShown(std::string_view(text.constData(), text.size())), shown);
    }

    void repeaterDialogLines()
    {
        // The first row has a null trustee and two "No" values, which lose their lines. The map
        // column is filled but has no line at all.
        const RowSet rows =
            rowsOf({"callsign", "city", "lat", "lng", "color_code", "offset", "status", "operational_status",
                    "dmr", "trustee", "map"},
                   {{"PI3UTR", "Utrecht", 52.1, 5.0, qint64(1), "-7.6", "No", "No", "Yes", std::monostate{},
                     "shown nowhere"},
                    {"", "Noordwijk", "52.24", 0.0, qint64(0), 0.0, "On-Air", "None", "no", "PA3XYZ", ""}});
        // The first title is the callsign; the second row has an empty one and gets the fallback
        // text.
        QCOMPARE(RepeaterDetails::title(rows, 0), QString("PI3UTR"));
        QCOMPARE(RepeaterDetails::lines(rows, 0),
                 QStringList({"City: Utrecht", "Latitude: 52.1", "Longitude: 5.0", "Color Code: 1",
                              "Offset: -7.6", "DMR: Yes"}));
        QCOMPARE(RepeaterDetails::title(rows, 1), QString("No Callsign"));
        // Noordwijk and "None" are hidden by the "No" rule. Integer 0 in color_code becomes "0"
        // and is dropped, while real 0.0 in offset becomes "0.0" and stays. Trustee comes before
        // DMR although the columns are the other way round, so the line order does not follow the
        // row set.
        QCOMPARE(RepeaterDetails::lines(rows, 1),
                 QStringList({"Latitude: 52.24", "Longitude: 0.0", "Offset: 0.0", "Status: On-Air",
                              "Trustee: PA3XYZ", "DMR: no"}));
    }

    void hackerspaceLines()
    {
        // There is no address column here, the e-mail is null and the wiki is empty text, which
        // covers three ways for a value to be absent.
        const RowSet rows = rowsOf(
            {"name", "url", "lat", "lng", "contact_email", "contact_wiki", "contact_ml", "contact_irc"},
            {{"Space One", "https://space.example", 52.0, 4.0, std::monostate{}, "",
              "https://lists.example/one", "#space"}});
        const QList<HackerspaceLine> lines = HackerspaceDetails::lines(rows, 0);
        QCOMPARE(HackerspaceDetails::title(rows, 0), QString("Space One"));
        QStringList texts;
        // Label and text are joined without a separator, so the label itself carries the colon and
        // the blank.
        for (const HackerspaceLine& line : lines)
            texts << line.label + line.text;
        // Unlike the repeater dialog, this one keeps the lines without a value. A missing address
        // reads "null", while a null e-mail leaves the text empty. The indexes used below follow
        // this order.
        QCOMPARE(texts, QStringList({"Name: Space One", "Address: null",
                                     "Email: ", "Mailinglist: https://lists.example/one",
                                     "Wiki: ", "IRC: #space", "Website: https://space.example"}));

        // No e-mail value: nothing to ask the platform about.
        QCOMPARE(HackerspaceDetails::address(lines[2]), std::nullopt);
        // The notice is filled in even when the line has no address to open.
        QCOMPARE(lines[2].failureNotice, QString("Could not launch email client"));
        // A mailing list given as a web address still goes to the mail program.
        QCOMPARE(HackerspaceDetails::address(lines[3]), QUrl("mailto:https://lists.example/one"));
        // An empty wiki value is an empty address, which cannot be opened.
        QCOMPARE(HackerspaceDetails::address(lines[4]), std::nullopt);
        QCOMPARE(lines[4].failureNotice, QString("Could not launch Wiki URL"));
        QCOMPARE(HackerspaceDetails::address(lines[6]), QUrl("https://space.example"));
        QCOMPARE(lines[6].failureNotice, QString("Could not launch Website URL"));
        // The name line is plain text and offers nothing to open.
        QCOMPARE(HackerspaceDetails::address(lines[0]), std::nullopt);

        const RowSet nameless = rowsOf({"lat", "lng"}, {{1.0, 2.0}});
        // Without a name column the title is empty, while the name line still reads "null".
        QCOMPARE(HackerspaceDetails::title(nameless, 0), QString());
        QCOMPARE(HackerspaceDetails::lines(nameless, 0).first().text, QString("null"));
    }
};

// Starts a QCoreApplication only, so the tests run without a display, and code under test must not
// need widgets or pixmaps. The moc output is included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMapCore)
#include "tst_map_core.moc"
