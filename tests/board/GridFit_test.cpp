#include "core/grid/GridFit.h"

#include <QLineF>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A scanned sheet as it comes off the scanner: flat-topped hexes 62 pixels across their flats
// (columns 53.7 apart), the scan a little wider than tall, turned by `angle`.
struct Scan {
    double angle = 0;
    bool inRows = false;
    bool evenLow = true;
    int sheets = 1;
};

constexpr int kColumns = 16, kRows = 22; // one sheet's hexes, 0101 … 1622

// The printed grid of the scan: sheet A's 0101 near the top left, the further sheets to its
// right, each numbered from 0101 and lying hex for hex where A's numbering would go on.
HexGrid printedGrid(const Scan &s)
{
    const double across = 62, along = across * std::sqrt(3.0) / 2;
    HexGrid g{{1, 1}, {80, 70}, s.inRows ? across * 1.003 : along * 1.003, s.inRows ? along : across, s.evenLow};
    g.angle = s.angle;
    g.inRows = s.inRows;
    if (s.sheets > 1) {
        g.hexes = {1, 1, kColumns, kRows};
        for (int sheet = 2; sheet <= s.sheets; ++sheet) {
            // The next sheet's 0101 lies where this numbering's column 17 (rows: 17th hex of
            // row 1) would be.
            const QPointF at = g.Centre({1 + (sheet - 1) * kColumns, 1, 1});
            g.sheets.append({{1, 1}, at, g.columnPitch, g.rowPitch, g.evenColumnsLow, g.angle, g.hexes});
        }
    }
    return g;
}

// Where the user clicks for a hex: its printed centre, a pixel or two off as a hand and a
// JPEG give it.
QPointF clicked(const HexGrid &printed, Hex hex, int n)
{
    static const QPointF kShake[] = {{1.2, -0.8}, {-1.5, 0.6}, {0.4, 1.4}, {-0.9, -1.3}, {1.5, 1.1}, {-0.3, 0.2}};
    return printed.Centre(hex) + kShake[n % 6];
}

// Three hexes far apart on each sheet, and a fourth on the first.
QList<GridFit::Point> clicks(const HexGrid &printed, int sheets)
{
    QList<GridFit::Point> points;
    const int letter = sheets > 1 ? 1 : 0;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        for (const Hex &h : {Hex{2, 3}, Hex{14, 4}, Hex{8, 20}}) {
            const Hex hex{h.column, h.row, letter + sheet};
            points.append({clicked(printed, hex, int(points.size())), hex});
        }
    }
    const Hex last{11, 13, letter};
    points.append({clicked(printed, last, int(points.size())), last});
    return points;
}

} // namespace

Q_DECLARE_METATYPE(Scan)

class GridFit_test : public QObject {
    Q_OBJECT
private slots:
    // On scans turned up to two degrees either way, in both orientations and on two sheets side
    // by side, the grid fitted to the clicks finds every hex's centre within a tenth of a hex,
    // and each printed centre lies in its own hex.
    void everyHexIsFoundOnAGeneratedScan_data()
    {
        QTest::addColumn<Scan>("scan");
        for (const double angle : {-2.0, -0.5, 0.0, 0.5, 2.0}) {
            for (const bool inRows : {false, true}) {
                for (const int sheets : {1, 2}) {
                    QTest::addRow("%s, %+.1f°, %d sheet%s", inRows ? "rows" : "columns", angle, sheets,
                                  sheets > 1 ? "s" : "")
                        << Scan{angle, inRows, true, sheets};
                }
            }
        }
        QTest::newRow("columns, odd columns low, -1.3°") << Scan{-1.3, false, false, 1};
        QTest::newRow("rows, odd rows right, 1.7°, 2 sheets") << Scan{1.7, true, false, 2};
    }
    void everyHexIsFoundOnAGeneratedScan()
    {
        QFETCH(Scan, scan);
        const HexGrid printed = printedGrid(scan);
        const GridFit::Result fit = GridFit::Fit(clicks(printed, scan.sheets), scan.evenLow, scan.inRows,
                                                 scan.sheets > 1 ? printed.hexes : HexBox{});
        QVERIFY2(fit.grid, qPrintable(fit.error));
        QVERIFY2(fit.warnings.isEmpty(), qPrintable(fit.warnings.join(u'\n')));
        QCOMPARE(fit.grid->SheetCount(), scan.sheets);
        QCOMPARE(fit.grid->inRows, scan.inRows);
        QVERIFY(std::abs(fit.grid->angle - scan.angle) < 0.05);
        const double tenth = 0.1 * printed.HexSize();
        double worst = 0;
        for (int sheet = scan.sheets > 1 ? 1 : 0; sheet <= (scan.sheets > 1 ? scan.sheets : 0); ++sheet) {
            for (int column = 1; column <= kColumns; ++column) {
                for (int row = 1; row <= kRows; ++row) {
                    const Hex hex{column, row, sheet};
                    worst = std::max(worst, QLineF(fit.grid->Centre(hex), printed.Centre(hex)).length());
                    QCOMPARE(fit.grid->HexAt(printed.Centre(hex)), hex);
                }
            }
        }
        QVERIFY2(worst <= tenth, qPrintable(u"%1 px off, a tenth of a hex is %2"_s.arg(worst).arg(tenth)));
        // Each click's miss is shown: a pixel or two.
        QCOMPARE(fit.misses.size(), clicks(printed, scan.sheets).size());
        for (const double miss : fit.misses)
            QVERIFY(miss < 3);
    }

    // The sheets fitted apart still line up hex for hex: the range and the line of sight go
    // across the seam as on one sheet.
    void rangeAcrossTheSheets_data()
    {
        QTest::addColumn<Scan>("scan");
        QTest::newRow("columns, 0.5°") << Scan{0.5, false, true, 2};
        QTest::newRow("rows, -2°") << Scan{-2, true, true, 2};
    }
    void rangeAcrossTheSheets()
    {
        QFETCH(Scan, scan);
        const HexGrid printed = printedGrid(scan);
        const GridFit::Result fit = GridFit::Fit(clicks(printed, 2), true, scan.inRows, printed.hexes);
        QVERIFY2(fit.grid, qPrintable(fit.error));
        // B0305 is column 19 (in rows: the 19th hex along row 5) of A's numbering.
        const Hex a{15, 5, 1}, b{3, 5, 2};
        const HexGrid alone = printedGrid({scan.angle, scan.inRows, true, 1});
        QCOMPARE(fit.grid->Range(a, b), alone.Range({15, 5}, {19, 5}));
        QCOMPARE(fit.grid->Range(a, b), std::optional<int>(4));
        QCOMPARE(fit.grid->Range(b, {1, 5, 2}), std::optional<int>(2));
        const QList<Hex> line = fit.grid->Line(a, b);
        QCOMPARE(line.first(), a);
        QCOMPARE(line.last(), b);
        QCOMPARE(line.size(), alone.Line({15, 5}, {19, 5}).size());
        QVERIFY(line.contains(Hex{16, 5, 1}) && line.contains(Hex{1, 5, 2}));
        QCOMPARE(HexRules::HexNumber(line[1]), u"A1605"_s);
        // A sheet laid askew is no part of the first's lattice: no range across.
        HexGrid askew = *fit.grid;
        askew.sheets[0].angle += 1.5;
        QCOMPARE(askew.Range(a, b), std::nullopt);
        QVERIFY(askew.Line(a, b).isEmpty());
        QCOMPARE(askew.Range(b, {1, 5, 2}), std::optional<int>(2));
    }

    // A mistyped number: its point alone is named, with the hex its click lies in; the others
    // fit.
    void aMistypedNumberIsNamed_data()
    {
        QTest::addColumn<Scan>("scan");
        QTest::newRow("columns, 0.5°") << Scan{0.5, false, true, 1};
        QTest::newRow("rows, -1°") << Scan{-1, true, true, 1};
    }
    void aMistypedNumberIsNamed()
    {
        QFETCH(Scan, scan);
        const HexGrid printed = printedGrid(scan);
        QList<GridFit::Point> points = clicks(printed, 1);
        points.append({clicked(printed, {4, 17}, 4), {4, 17}});
        // The user clicks 0417 and types 0416.
        points.last().hex = {4, 16};
        const GridFit::Result fit = GridFit::Fit(points, true, scan.inRows);
        QVERIFY2(fit.grid, qPrintable(fit.error));
        QCOMPARE(fit.warned, QList<int>{int(points.size()) - 1});
        QCOMPARE(fit.warnings.size(), 1);
        QVERIFY2(fit.warnings[0].contains(u"5 番目の点（0416）"_s) && fit.warnings[0].contains(u"0417"_s),
                 qPrintable(fit.warnings[0]));
        QVERIFY(fit.misses.last() > GridFit::kMostMiss * printed.HexSize());
        // Set right, the warning goes.
        points.last().hex = {4, 17};
        QVERIFY(GridFit::Fit(points, true, scan.inRows).warnings.isEmpty());
    }

    // The user's scan: 3000 × 2200 pixels, flat-topped hexes 62 across, turned 0.5°. Two clicks
    // left the grid drifting off (0439's printed centre fell in 0440); three or more find it.
    void theTurnedScanTwoClicksLostIsFound()
    {
        const HexGrid printed = printedGrid({0.5, false, true, 1});
        const Hex far{4, 39}, topRight{55, 2};
        const auto two = HexRules::GridFromTwoHexes(clicked(printed, {3, 3}, 0), {3, 3}, clicked(printed, {50, 30}, 1),
                                                    {50, 30}, true);
        QVERIFY(two.grid);
        QVERIFY(two.grid->HexAt(printed.Centre(far)) != far);
        QVERIFY(QLineF(two.grid->Centre(topRight), printed.Centre(topRight)).length() > 10);
        const GridFit::Result fit = GridFit::Fit({{clicked(printed, {3, 3}, 0), {3, 3}},
                                                  {clicked(printed, {50, 30}, 1), {50, 30}},
                                                  {clicked(printed, {52, 3}, 2), {52, 3}}},
                                                 true, false);
        QVERIFY2(fit.grid, qPrintable(fit.error));
        QCOMPARE(fit.grid->HexAt(printed.Centre(far)), far);
        QVERIFY(QLineF(fit.grid->Centre(topRight), printed.Centre(topRight)).length() < 0.1 * 62);
    }

    void impossibleClicksAreSaid_data()
    {
        QTest::addColumn<QList<GridFit::Point>>("points");
        QTest::addColumn<HexBox>("sheetHexes");
        QTest::addColumn<QString>("message");
        const HexGrid g = printedGrid({});
        const auto at = [&](Hex h) { return GridFit::Point{g.Centre({h.column, h.row}), h}; };
        QTest::newRow("two points") << QList<GridFit::Point>{at({2, 2}), at({9, 9})} << HexBox{} << u"3つ以上"_s;
        QTest::newRow("in one line") << QList<GridFit::Point>{at({2, 2}), at({2, 9}), at({2, 15})} << HexBox{}
                                     << u"一直線"_s;
        QTest::newRow("mirrored numbers") << QList<GridFit::Point>{{g.Centre({2, 2}), {12, 2}},
                                                                   {g.Centre({12, 2}), {2, 2}},
                                                                   {g.Centre({7, 12}), {7, 12}}}
                                          << HexBox{} << u"合いません"_s;
        QTest::newRow("letters on some") << QList<GridFit::Point>{at({2, 2, 1}), at({2, 9}), at({9, 15})}
                                         << HexBox{1, 1, 16, 22} << u"混ざっています"_s;
        QTest::newRow("sheet B missing") << QList<GridFit::Point>{at({2, 2, 1}), at({2, 9, 1}), at({9, 15, 3})}
                                         << HexBox{1, 1, 16, 22} << u"シート B"_s;
        QTest::newRow("no sheet size") << QList<GridFit::Point>{at({2, 2, 1}), at({2, 9, 1}), at({9, 15, 1})}
                                       << HexBox{} << u"範囲"_s;
    }
    void impossibleClicksAreSaid()
    {
        QFETCH(QList<GridFit::Point>, points);
        QFETCH(HexBox, sheetHexes);
        QFETCH(QString, message);
        const GridFit::Result fit = GridFit::Fit(points, true, false, sheetHexes);
        QVERIFY(!fit.grid);
        QVERIFY2(fit.error.contains(message), qPrintable(fit.error));
    }
};

QTEST_GUILESS_MAIN(GridFit_test)
#include "GridFit_test.moc"
