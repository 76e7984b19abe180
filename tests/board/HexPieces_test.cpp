#include "core/grid/HexPieces.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const HexGrid kExample{{1, 1}, {24 + 64.0 / 3.0, 28 + 58.0 / 3.0}, 32.0, 116.0 / 3.0, true};
constexpr double kTpp = 15; // twips a pixel at 96 DPI

QPointF centreTwips(Hex h)
{
    return kExample.Centre(h) * kTpp;
}

PieceState placedAt(QPointF twips)
{
    PieceState p;
    PieceRules::Place(p, float(twips.x()), float(twips.y()));
    return p;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

class HexPieces_test : public QObject {
    Q_OBJECT
private slots:
    void clicksSnapToTheHexCentre_data()
    {
        QTest::addColumn<QPointF>("offset"); // picture pixels from the centre of 0805
        QTest::newRow("the centre") << QPointF(0, 0);
        QTest::newRow("near the top side") << QPointF(0, -19);
        QTest::newRow("near the bottom side") << QPointF(2, 19);
        QTest::newRow("near the right corner") << QPointF(20.5, 0);
        QTest::newRow("near the upper left side") << QPointF(-14, -10);
    }
    void clicksSnapToTheHexCentre()
    {
        QFETCH(QPointF, offset);
        const QPointF click = centreTwips({8, 5}) + offset * kTpp;
        QCOMPARE(HexPieces::SnapToHex(kExample, kTpp, click), centreTwips({8, 5}));
    }

    void markersOnTheSidesOfTheCountersHex_data()
    {
        QTest::addColumn<Hex>("hex");
        QTest::addColumn<QPointF>("counterOffset"); // twips off the hex centre
        QTest::newRow("0805 on its centre") << Hex{8, 5} << QPointF(0, 0);
        QTest::newRow("0705 on its centre") << Hex{7, 5} << QPointF(0, 0);
        QTest::newRow("0805, counter off the centre") << Hex{8, 5} << QPointF(130, -170);
    }
    void markersOnTheSidesOfTheCountersHex()
    {
        QFETCH(Hex, hex);
        QFETCH(QPointF, counterOffset);
        PieceState piece = placedAt(centreTwips(hex) + counterOffset);
        // On the example map the sides are the fixed direction table's, counted from where a
        // click on the hex puts the counter.
        const QPointF corner = centreTwips(hex) - QPointF(190, 190);
        for (int d = 1; d <= 6; ++d) {
            QVERIFY(HexPieces::ApplyKey(kExample, kTpp, piece, {PieceRules::KeyEffect::Facing, d, 0}));
            const auto want = PieceRules::DirectionPosition(qRound(corner.x()), qRound(corner.y()), d);
            QCOMPARE(piece.facing.Left, float(want.Left));
            QCOMPARE(piece.facing.Top, float(want.Top));
            QCOMPARE(HexPieces::FacingDirection(kExample, kTpp, piece), d);
            // The marker's centre is in the neighbouring hex of that side.
            const QPointF markerCentre = QPointF(piece.facing.Left + 120, piece.facing.Top + 120) / kTpp;
            QCOMPARE(HexRules::Distance(kExample.HexAt(markerCentre), hex, true), 1);
        }
        QVERIFY(HexPieces::ApplyKey(kExample, kTpp, piece, {PieceRules::KeyEffect::Twist, 3, 0}));
        QCOMPARE(piece.twist.PutAway, false);
        QVERIFY(!HexPieces::ApplyKey(kExample, kTpp, piece, {PieceRules::KeyEffect::Nothing, 0, 0}));
    }

    // The same on a turned scan, in columns and in rows: hexes in rows have their sides
    // clockwise from the upper right one (北東, 東, 南東, 南西, 西, 北西).
    void markersOnTurnedAndRowGrids_data()
    {
        QTest::addColumn<HexGrid>("grid");
        QTest::addColumn<Hex>("hex");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Hex>("neighbour");
        QTest::addColumn<QString>("name");
        HexGrid turned = kExample;
        turned.angle = 1.5;
        HexGrid rows{{1, 1}, {40, 40}, 38.0, 33.0, true}; // even rows half a hex right
        rows.inRows = true;
        rows.angle = -1;
        const struct {
            const char *name;
            HexGrid grid;
            Hex hex;
            Hex neighbours[6];
            const char *names[6];
        } cases[] = {
            {"turned columns, 0805",
             turned,
             {8, 5},
             {{8, 4}, {9, 5}, {9, 6}, {8, 6}, {7, 6}, {7, 5}},
             {"北", "北東", "南東", "南", "南西", "北西"}},
            {"rows, 0505 (a row not shifted)",
             rows,
             {5, 5},
             {{5, 4}, {6, 5}, {5, 6}, {4, 6}, {4, 5}, {4, 4}},
             {"北東", "東", "南東", "南西", "西", "北西"}},
            {"rows, 0506 (a shifted row)",
             rows,
             {5, 6},
             {{6, 5}, {6, 6}, {6, 7}, {5, 7}, {4, 6}, {5, 5}},
             {"北東", "東", "南東", "南西", "西", "北西"}},
        };
        for (const auto &c : cases) {
            for (int d = 1; d <= 6; ++d)
                QTest::addRow("%s, direction %d", c.name, d)
                    << c.grid << c.hex << d << c.neighbours[d - 1] << QString::fromUtf8(c.names[d - 1]);
        }
    }
    void markersOnTurnedAndRowGrids()
    {
        QFETCH(HexGrid, grid);
        QFETCH(Hex, hex);
        QFETCH(int, direction);
        QFETCH(Hex, neighbour);
        QFETCH(QString, name);
        QCOMPARE(grid.Range(hex, neighbour), std::optional<int>(1));
        PieceState piece = placedAt(HexPieces::SnapToHex(grid, kTpp, grid.Centre(hex) * kTpp));
        QVERIFY(HexPieces::ApplyKey(grid, kTpp, piece, {PieceRules::KeyEffect::Facing, direction, 0}));
        const QPointF own = grid.Centre(hex) * kTpp, other = grid.Centre(neighbour) * kTpp;
        const QPointF side = (own + other) / 2;
        const std::optional<QPointF> corner = HexPieces::MarkerOnSide(grid, kTpp, piece, piece.facing);
        QVERIFY(corner);
        const QPointF at = *corner + QPointF(PieceRules::kMarkerSize / 2, PieceRules::kMarkerSize / 2);
        QVERIFY(distance(at, side) <= 0.21 * distance(own, side));
        QCOMPARE(grid.HexAt(at / kTpp), hex);
        QCOMPARE(HexPieces::FacingDirection(grid, kTpp, piece), direction);
        QVERIFY2(HexPieces::CounterToolTip(u"Hunter"_s, grid, kTpp, piece).endsWith(u"向き："_s + name),
                 qPrintable(HexPieces::CounterToolTip(u"Hunter"_s, grid, kTpp, piece)));
    }

    // Where a marker turned to a side is drawn: between the counter's hex and the neighbour it
    // points at, nearer the side they share than either hex's centre, and clear of a counter
    // standing in the neighbour. Flat-topped hexes, columns stacked half a hex apart.
    void markersAreShownOnTheirHexSide_data()
    {
        QTest::addColumn<HexGrid>("grid");
        QTest::addColumn<Hex>("hex");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Hex>("neighbour");
        const HexGrid wide{{1, 1}, {40, 40}, 44.0, 40.0, false}; // odd columns low
        const struct {
            const char *name;
            HexGrid grid;
            Hex hex;
            Hex neighbours[6]; // directions 1..6: up, upper right, lower right, down, lower left, upper left
        } cases[] = {
            {"example, 0805 (a low column)", kExample, {8, 5}, {{8, 4}, {9, 5}, {9, 6}, {8, 6}, {7, 6}, {7, 5}}},
            {"example, 0705 (a high column)", kExample, {7, 5}, {{7, 4}, {8, 4}, {8, 5}, {7, 6}, {6, 5}, {6, 4}}},
            {"wide hexes, 0405 (a high column)", wide, {4, 5}, {{4, 4}, {5, 4}, {5, 5}, {4, 6}, {3, 5}, {3, 4}}},
        };
        for (const auto &c : cases) {
            for (int d = 1; d <= 6; ++d)
                QTest::addRow("%s, direction %d", c.name, d) << c.grid << c.hex << d << c.neighbours[d - 1];
        }
    }
    void markersAreShownOnTheirHexSide()
    {
        QFETCH(HexGrid, grid);
        QFETCH(Hex, hex);
        QFETCH(int, direction);
        QFETCH(Hex, neighbour);
        QCOMPARE(HexRules::Distance(hex, neighbour, grid.evenColumnsLow), 1);
        PieceState piece = placedAt(HexPieces::SnapToHex(grid, kTpp, grid.Centre(hex) * kTpp));
        QVERIFY(!HexPieces::MarkerOnSide(grid, kTpp, piece, piece.facing)); // under its counter
        QVERIFY(HexPieces::ApplyKey(grid, kTpp, piece, {PieceRules::KeyEffect::Facing, direction, 0}));
        QVERIFY(HexPieces::ApplyKey(grid, kTpp, piece, {PieceRules::KeyEffect::Twist, direction, 0}));
        const QPointF own = grid.Centre(hex) * kTpp;
        const QPointF other = grid.Centre(neighbour) * kTpp;
        const QPointF side = (own + other) / 2;
        const double half = PieceRules::kMarkerSize / 2;
        for (const BoardControl *marker : {&piece.facing, &piece.twist}) {
            const std::optional<QPointF> corner = HexPieces::MarkerOnSide(grid, kTpp, piece, *marker);
            QVERIFY(corner);
            const QPointF at = *corner + QPointF(half, half);
            QVERIFY2(distance(at, side) < distance(at, own) && distance(at, side) < distance(at, other),
                     qPrintable(u"marker at (%1, %2), side at (%3, %4)"_s.arg(at.x()).arg(at.y()).arg(side.x()).arg(
                         side.y())));
            // Within a fifth of the way from the side to the centre, on the counter's own side.
            QVERIFY(distance(at, side) <= 0.21 * distance(own, side));
            QCOMPARE(grid.HexAt(at / kTpp), hex);
            // A counter on the neighbour's centre leaves the marker's middle uncovered.
            const QRectF neighbourCounter(other - QPointF(190, 190), QSizeF(375, 375));
            QVERIFY(!neighbourCounter.contains(at));
        }
        // What the board keeps is still where the key put the marker.
        QCOMPARE(HexPieces::FacingDirection(grid, kTpp, piece), direction);
        QCOMPARE(HexPieces::TwistDirection(grid, kTpp, piece), direction);
    }

    // A marker on no side is drawn where it lies: put away, or moved between sides.
    void aMarkerOnNoSideIsShownWhereItLies()
    {
        PieceState piece = placedAt(centreTwips({8, 5}));
        HexPieces::ApplyKey(kExample, kTpp, piece, {PieceRules::KeyEffect::Facing, 2, 0});
        QVERIFY(HexPieces::MarkerOnSide(kExample, kTpp, piece, piece.facing));
        piece.facing.Left += 33;
        QVERIFY(!HexPieces::MarkerOnSide(kExample, kTpp, piece, piece.facing));
        PieceRules::PutAway(piece.facing, 0);
        QVERIFY(!HexPieces::MarkerOnSide(kExample, kTpp, piece, piece.facing));
        PieceState away;
        HexPieces::ApplyKey(kExample, kTpp, away, {PieceRules::KeyEffect::Twist, 3, 0});
        QVERIFY(!HexPieces::MarkerOnSide(kExample, kTpp, away, away.twist));
    }

    void aPutAwayCounterMovesItsMarkersAsWithoutAGrid()
    {
        PieceState withGrid, without;
        const PieceRules::KeyAction up{PieceRules::KeyEffect::Facing, 1, 0};
        QVERIFY(HexPieces::ApplyKey(kExample, kTpp, withGrid, up));
        QVERIFY(PieceRules::ApplyKey(without, up));
        QCOMPARE(withGrid, without);
        QCOMPARE(HexPieces::PieceHex(kExample, kTpp, withGrid), std::nullopt);
    }

    void tooltipNamesHexAndFacing()
    {
        PieceState piece = placedAt(centreTwips({8, 5}));
        QCOMPARE(HexPieces::CounterToolTip(u"Hunter"_s, kExample, kTpp, piece), u"Hunter　0805　向き：未設定"_s);
        HexPieces::ApplyKey(kExample, kTpp, piece, {PieceRules::KeyEffect::Facing, 2, 0});
        QCOMPARE(HexPieces::CounterToolTip(u"Hunter"_s, kExample, kTpp, piece), u"Hunter　0805　向き：北東"_s);
        QCOMPARE(HexPieces::CounterToolTip(u"Hunter"_s, kExample, kTpp, piece, 4),
                 u"Hunter　0805　向き：北東　距離：4ヘクス"_s);
        // A twist turned to a side is named after the facing.
        HexPieces::ApplyKey(kExample, kTpp, piece, {PieceRules::KeyEffect::Twist, 3, 0});
        QCOMPARE(HexPieces::CounterToolTip(u"Hunter"_s, kExample, kTpp, piece, 4),
                 u"Hunter　0805　向き：北東　捻り：南東　距離：4ヘクス"_s);
        QCOMPARE(HexPieces::TwistDirection(kExample, kTpp, piece), 3);
        // A marker moved by hand between sides (an old log) names no direction.
        piece.facing.Left += 33;
        QCOMPARE(HexPieces::FacingDirection(kExample, kTpp, piece), 0);
    }
};

QTEST_GUILESS_MAIN(HexPieces_test)
#include "HexPieces_test.moc"
