#include "core/grid/HexPieces.h"

#include <QTest>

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
        // A marker moved by hand between sides (an old log) names no direction.
        piece.facing.Left += 33;
        QCOMPARE(HexPieces::FacingDirection(kExample, kTpp, piece), 0);
    }
};

QTEST_GUILESS_MAIN(HexPieces_test)
#include "HexPieces_test.moc"
