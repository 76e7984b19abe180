/*
 * Tests the hex arithmetic behind the map grid: where centres lie, which hex a point falls in,
 * distances, straight lines of hexes, marker positions, and the text file a grid is kept in. Qt
 * Test runs a slot named with a trailing _data first to fill a table, then runs the slot of the
 * same name once per row, fetching the columns by name. Most expectations rest on one example
 * grid, with literal answers beside it. Two checks use a second method instead: dense sampling
 * checks long lines, and filtering a whole line checks the walk through a box.
 */
#include "core/board/PieceRules.h"
#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"
#include "core/grid/HexGrid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineF>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The example map's grid: hex 0101 centred at (45⅓, 47⅓), columns 32 pixels apart, rows
// 38⅔, even-numbered columns half a row lower.
HexGrid exampleGrid()
{
    // The thirds are left as divisions so that the doubles are as near as they can be. The same
    // grid read from the example file has ten decimals, 45.3333333333, and is expected separately
    // in oldGridFilesReadAsBefore.
    return {{1, 1}, {24 + 64.0 / 3.0, 28 + 58.0 / 3.0}, 32.0, 116.0 / 3.0, true};
}

Hex hex(const char *number)
{
    // The optional is dereferenced without a check, so the literal must be a number that
    // ParseHexNumber accepts; a mistyped one is undefined behaviour, not a failed test.
    return *HexRules::ParseHexNumber(QString::fromLatin1(number));
}

QList<Hex> hexes(std::initializer_list<const char *> numbers)
{
    QList<Hex> list;
    for (const char *n : numbers)
        list.append(hex(n));
    return list;
}

// One string per list keeps the order of the hexes, so a comparison of two strings checks order as
// well as content, and a failure prints the whole line.
QString numbers(const QList<Hex> &list)
{
    QStringList out;
    for (const Hex &h : list)
        out.append(HexRules::HexNumber(h));
    return out.join(u' ');
}

// The hexes a segment between two hex centres meets, found by sampling it densely: a
// reference for Trace that knows nothing of sides.
QSet<QString> sampled(const HexGrid &grid, Hex from, Hex to)
{
    // The set swallows the many samples that fall in one hex. The order along the segment is lost
    // with them, so the caller can compare membership and nothing more.
    QSet<QString> found;
    const QPointF a = grid.Centre(from), b = grid.Centre(to);
    // There are 20001 points, both ends included. From 0101 to 6530 is about 2335 pixels, so
    // neighbouring samples are some 0.12 pixels apart; a corner clipped by less than that can be
    // missed, so the result is a lower bound and not the exact answer.
    const int samples = 20000;
    for (int i = 0; i <= samples; ++i)
        found.insert(HexRules::HexNumber(grid.HexAt(a + (b - a) * (double(i) / samples))));
    return found;
}

// The example map's size, its grid file and the lines of a good grid file.
const QSizeF kExampleMap(2112, 1632);
// GH_EXAMPLES has to be defined by the build as a string literal, since it is joined to the file
// name at compile time.
const QString kExampleGridFile = QStringLiteral(GH_EXAMPLES "/map_hex.jpg.grid");
const QStringList kGoodLines{u"hex=0101"_s, u"centre=45.3,47.3"_s, u"pitch=32,38.6"_s, u"low=even"_s};

QStringList withLine(QStringList lines, int i, const QString &line)
{
    lines[i] = line;
    return lines;
}

} // namespace

// Lets Qt's meta-type system carry the type, which is how test tables store a column and QFETCH
// gets it back. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QSizeF>)

class HexGrid_test : public QObject {
    Q_OBJECT
private slots:
    void centres_data()
    {
        QTest::addColumn<Hex>("hex");
        QTest::addColumn<QPointF>("centre");
        const HexGrid g = exampleGrid();
        const double x0 = g.centre.x(), y0 = g.centre.y(), p = g.columnPitch, r = g.rowPitch;
        QTest::newRow("the reference") << hex("0101") << QPointF(x0, y0);
        QTest::newRow("even column, half a row lower") << hex("0201") << QPointF(x0 + p, y0 + r / 2);
        QTest::newRow("odd column, level with the reference") << hex("0301") << QPointF(x0 + 2 * p, y0);
        QTest::newRow("down the column") << hex("0105") << QPointF(x0, y0 + 4 * r);
        QTest::newRow("far corner") << hex("6541") << QPointF(x0 + 64 * p, y0 + 40 * r);
        // Column 66 is even, so the half row is added to the 40 whole rows between rows 1 and 41.
        QTest::newRow("far even column") << hex("6641") << QPointF(x0 + 65 * p, y0 + 40.5 * r);
        // Column -1 is odd and so level with the reference. The row guards the parity of negative
        // columns: in C++ -1 % 2 is -1, and a test for 1 would take the column for an even one and
        // lower it.
        QTest::newRow("off the sheet, left and above") << Hex{-1, 0} << QPointF(x0 - 2 * p, y0 - r);
    }
    void centres()
    {
        QFETCH(Hex, hex);
        QFETCH(QPointF, centre);
        const HexGrid g = exampleGrid();
        const QPointF got = g.Centre(hex);
        QVERIFY2(std::abs(got.x() - centre.x()) < 1e-9 && std::abs(got.y() - centre.y()) < 1e-9,
                 qPrintable(u"(%1, %2)"_s.arg(got.x()).arg(got.y())));
        // The way back from centre to hex must give the same hex, also for numbers that are off
        // the sheet.
        QCOMPARE(g.HexAt(got), hex);
    }

    void pointsNearTheEdges_data()
    {
        QTest::addColumn<Hex>("hex");
        QTest::addColumn<double>("dx"); // in column pitches from the centre
        QTest::addColumn<double>("dy"); // in row pitches
        QTest::addColumn<Hex>("inside");
        // One even and one odd column, because the half-row shift could be right for one parity
        // and wrong for the other.
        for (const char *n : {"0808", "0708"}) {
            const Hex h = hex(n);
            const QByteArray tag = QByteArray(n) + ", ";
            const Hex above{h.column, h.row - 1}, below{h.column, h.row + 1};
            // The top and bottom sides lie half a row pitch from the centre, so 0.49 and 0.51 fall
            // on either side of them.
            QTest::newRow(tag + "just inside the top side") << h << 0.0 << -0.49 << h;
            QTest::newRow(tag + "just over the top side") << h << 0.0 << -0.51 << above;
            QTest::newRow(tag + "just inside the bottom side") << h << 0.0 << 0.49 << h;
            QTest::newRow(tag + "just over the bottom side") << h << 0.0 << 0.51 << below;
            // The side corners lie 2/3 of a column pitch out.
            QTest::newRow(tag + "just inside the right corner") << h << 0.65 << 0.0 << h;
            QTest::newRow(tag + "just inside the left corner") << h << -0.65 << 0.0 << h;
        }
        // Beyond the slanted sides: the upper right neighbour is in the same row for an even
        // (lower) column and one row up for an odd one.
        QTest::newRow("0808, over the upper right side") << hex("0808") << 0.5 << -0.3 << hex("0908");
        // Column 07 is not lowered, so half a row up from row 8 is row 7 of the lowered column 08:
        // -1 row plus the half-row shift.
        QTest::newRow("0708, over the upper right side") << hex("0708") << 0.5 << -0.3 << hex("0807");
        QTest::newRow("0808, over the lower left side") << hex("0808") << -0.5 << 0.3 << hex("0709");
        QTest::newRow("0708, over the lower left side") << hex("0708") << -0.5 << 0.3 << hex("0608");
    }
    void pointsNearTheEdges()
    {
        QFETCH(Hex, hex);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(Hex, inside);
        const HexGrid g = exampleGrid();
        const QPointF p = g.Centre(hex) + QPointF(dx * g.columnPitch, dy * g.rowPitch);
        // Compared as numbers, so that a failure prints the two hexes in the form used in the
        // table.
        QCOMPARE(HexRules::HexNumber(g.HexAt(p)), HexRules::HexNumber(inside));
    }

    void neighboursAreOneApart_data()
    {
        QTest::addColumn<Hex>("hex");
        QTest::addColumn<QList<Hex>>("neighbours"); // clockwise from straight up
        // Column 5 stands high, so its side neighbours in columns 4 and 6 are rows 4 and 5; for
        // the lowered column 6 below they are rows 5 and 6.
        QTest::newRow("odd column") << hex("0505") << hexes({"0504", "0604", "0605", "0506", "0405", "0404"});
        QTest::newRow("even column") << hex("0605") << hexes({"0604", "0705", "0706", "0606", "0506", "0505"});
    }
    void neighboursAreOneApart()
    {
        QFETCH(Hex, hex);
        QFETCH(QList<Hex>, neighbours);
        const HexGrid g = exampleGrid();
        for (const Hex &n : neighbours) {
            QCOMPARE(HexRules::Distance(hex, n, true), 1);
            // Asked both ways round, since the two ends differ in parity for the side neighbours
            // and the shift enters with the opposite sign.
            QCOMPARE(HexRules::Distance(n, hex, true), 1);
            // The neighbour's centre is one step away in the picture too: the grid and the
            // numbering agree.
            const QPointF d = g.Centre(n) - g.Centre(hex);
            QVERIFY(std::abs(d.x()) <= g.columnPitch + 1e-9 && std::abs(d.y()) <= g.rowPitch + 1e-9);
            // The shared side crosses the line between the centres at its middle, so 0.51 of the
            // way is just inside the neighbour.
            QCOMPARE(g.HexAt(g.Centre(hex) + d * 0.51), n);
        }
    }

    void distances_data()
    {
        QTest::addColumn<Hex>("from");
        QTest::addColumn<Hex>("to");
        QTest::addColumn<int>("range");
        QTest::newRow("same hex") << hex("0808") << hex("0808") << 0;
        QTest::newRow("down a column") << hex("0101") << hex("0105") << 4;
        // Two steps across can zigzag back to the same row, so staying level costs nothing beyond
        // the 4 columns.
        QTest::newRow("across a row, zigzag") << hex("0101") << hex("0501") << 4;
        // Each column step may also move half a row, so 4 columns cover the 2 rows down for
        // nothing.
        QTest::newRow("diagonal down right") << hex("0101") << hex("0503") << 4;
        QTest::newRow("diagonal up right from an even column") << hex("0210") << hex("0608") << 4;
        QTest::newRow("a knight's move") << hex("0808") << hex("1006") << 3;
        // 64 columns carry the path up to 32 rows down. The remaining 40 - 32 = 8 rows are walked
        // straight: 64 + 8 = 72.
        QTest::newRow("long, across the map") << hex("0101") << hex("6541") << 72;
        // Column 0 is even and lies half a row lower, so row 3 of column 3 is 2.5 rows below it.
        // Three column steps cover 1.5 of that, and one more step down makes 4.
        QTest::newRow("off the sheet") << Hex{0, 0} << hex("0303") << 4;
    }
    void distances()
    {
        QFETCH(Hex, from);
        QFETCH(Hex, to);
        QFETCH(int, range);
        QCOMPARE(HexRules::Distance(from, to, true), range);
        QCOMPARE(HexRules::Distance(to, from, true), range);
    }

    void oddColumnsLowMirrorsTheNumbering()
    {
        // The same sheet numbered from 0 instead of 1 puts the low columns at odd numbers.
        const Hex a{0, 1}, b{4, 3};
        QCOMPARE(HexRules::Distance(a, b, false), HexRules::Distance(hex("0101"), hex("0503"), true));
        QCOMPARE(HexRules::Trace(a, b, false).size(), HexRules::Trace(hex("0101"), hex("0503"), true).size());
    }

    void traces_data()
    {
        QTest::addColumn<Hex>("from");
        QTest::addColumn<Hex>("to");
        QTest::addColumn<QString>("line");
        QTest::newRow("one hex") << hex("0808") << hex("0808") << u"0808"_s;
        QTest::newRow("neighbour") << hex("0808") << hex("0908") << u"0808 0908"_s;
        QTest::newRow("down a column") << hex("0101") << hex("0105") << u"0101 0102 0103 0104 0105"_s;
        QTest::newRow("up a column") << hex("0705") << hex("0702") << u"0705 0704 0703 0702"_s;
        // The line passes through the middle of slanted sides here, so it has one hex per column:
        // distance 4, five hexes.
        QTest::newRow("diagonal down right") << hex("0101") << hex("0503") << u"0101 0201 0302 0402 0503"_s;
        QTest::newRow("diagonal up right") << hex("0210") << hex("0608") << u"0210 0310 0409 0509 0608"_s;
        // Straight across a row, the line runs along the sides between the upper and the
        // lower hexes of the columns between: both count.
        QTest::newRow("along the sides, across a row")
            << hex("0101") << hex("0501") << u"0101 0200 0201 0301 0400 0401 0501"_s;
    }
    void traces()
    {
        QFETCH(Hex, from);
        QFETCH(Hex, to);
        QFETCH(QString, line);
        QList<Hex> got = HexRules::Trace(from, to, true);
        // Hexes side by side across the line are in either order: compare them sorted.
        QString text = numbers(got);
        QStringList parts = text.split(u' ');
        QStringList want = line.split(u' ');
        // The ends are checked before sorting, which would otherwise hide a line that starts or
        // stops at the wrong hex.
        QCOMPARE(parts.first(), want.first());
        QCOMPARE(parts.last(), want.last());
        std::sort(parts.begin(), parts.end());
        std::sort(want.begin(), want.end());
        QCOMPARE(parts, want);
    }

    void longLinesMeetEveryHexTheyCross_data()
    {
        QTest::addColumn<Hex>("from");
        QTest::addColumn<Hex>("to");
        QTest::newRow("shallow, across the map") << hex("0101") << hex("6530");
        QTest::newRow("steep") << hex("0340") << hex("1202");
        // One row of drop over 40 columns keeps the line close to the flat sides for a long way,
        // where a small rounding error would choose the wrong hex.
        QTest::newRow("nearly along the sides") << hex("0110") << hex("4111");
        QTest::newRow("nearly a diagonal") << hex("0201") << hex("4021");
        QTest::newRow("right to left") << hex("5012") << hex("0433");
    }
    void longLinesMeetEveryHexTheyCross()
    {
        QFETCH(Hex, from);
        QFETCH(Hex, to);
        const HexGrid g = exampleGrid();
        const QList<Hex> line = HexRules::Trace(from, to, true);
        QCOMPARE(line.first(), from);
        QCOMPARE(line.last(), to);
        // A connected path needs at least distance + 1 hexes. It may have more, because a straight
        // line can clip hexes that a shortest path would leave out.
        QVERIFY(line.size() >= HexRules::Distance(from, to, true) + 1);
        QSet<QString> traced;
        for (qsizetype i = 0; i < line.size(); ++i) {
            traced.insert(HexRules::HexNumber(line[i]));
            // Successive hexes must touch, so the walk has no gaps. A distance of 0 would pass
            // here; the set size compared below is what catches a repeated hex.
            if (i > 0)
                QVERIFY2(HexRules::Distance(line[i - 1], line[i], true) <= 1, qPrintable(numbers(line)));
        }
        QCOMPARE(traced.size(), line.size()); // no hex twice
        const QSet<QString> dense = sampled(g, from, to);
        // The traced set must contain the sampled one, not equal it, since the samples can step
        // over a hex that is met only at a corner. The check that follows covers the other
        // direction.
        QVERIFY2(traced.contains(dense), qPrintable(numbers(line)));
        // And nothing the line misses: in the plane of regular hexes of side 1, every traced
        // hex's centre lies within its corner distance (1) of the segment.
        const auto regular = [&](QPointF p) {
            // A regular hex of side 1 has columns 1.5 apart and rows √3 apart. The example's hexes
            // are slightly stretched, 38⅔ pixels a row where 32 pixels a column would ask for
            // about 36.95, so a distance in pixels could not be held against one corner radius.
            // Scaling the axes keeps straight lines straight.
            return QPointF(1.5 * (p.x() - g.centre.x()) / g.columnPitch,
                           std::sqrt(3.0) * (p.y() - g.centre.y()) / g.rowPitch);
        };
        const QPointF a = regular(g.Centre(from)), b = regular(g.Centre(to));
        for (const Hex &h : line) {
            const QPointF c = regular(g.Centre(h));
            const QPointF ab = b - a;
            // The place along the segment nearest to the hex's centre, as a fraction held to 0..1
            // so that the end hexes are measured from the ends and not from the line prolonged.
            // The division needs two different ends, which the rows above all have.
            const double t = std::clamp(QPointF::dotProduct(c - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            const QPointF off = c - (a + ab * t);
            // This is a necessary condition: a hex that touches the segment cannot have its centre
            // farther off than a corner. The small allowance takes up rounding for lines that run
            // exactly through one.
            QVERIFY2(std::hypot(off.x(), off.y()) <= 1.0 + 1e-9, qPrintable(HexRules::HexNumber(h)));
        }
    }

    void markersOnTheExampleGridAreTheDirectionTable()
    {
        // The example map's hexes, 32 by 38⅔ pixels at 15 twips a pixel.
        const double columns = 32 * 15.0, rows = 116.0 / 3.0 * 15.0;
        for (int d = 0; d <= 7; ++d) {
            const auto fixed = PieceRules::DirectionPosition(810, 1810, d);
            const auto onGrid = HexRules::DirectionPosition(810, 1810, d, columns, rows);
            QCOMPARE(onGrid.Left, fixed.Left);
            QCOMPARE(onGrid.Top, fixed.Top);
        }
        // Hexes half as large again put the markers half as far out again.
        const auto wide = HexRules::DirectionPosition(810, 1810, 2, 720, 870);
        // 720 is 1.5 times 480 and 870 is 1.5 times 580. The scaled distance, 723.75, is rounded
        // once to 724 and gives 810 + 67 + 724 = 1601.
        QCOMPARE(wide.Left, 810 + 67 + qRound(482.5 * 1.5));
        QCOMPARE(wide.Top, 1810 - 349);
    }

    void gridFromTwoClickedHexes()
    {
        const HexGrid g = exampleGrid();
        // Clicks a pixel off the centres still give the grid to well under a pixel a hex.
        const auto result = HexRules::GridFromTwoHexes(g.Centre(hex("0302")) + QPointF(0.4, -0.3), hex("0302"),
                                                       g.Centre(hex("5840")) + QPointF(-0.2, 0.5), hex("5840"), true);
        QVERIFY2(result.grid, qPrintable(result.error));
        // The clicks err by 0.6 pixels against each other across 55 columns, about 0.011 a column,
        // which is inside the tolerance.
        QVERIFY(std::abs(result.grid->columnPitch - g.columnPitch) < 0.02);
        // Down the map the clicks err by 0.8 pixels over 38.5 rows, column 58 being lowered by
        // half a row: about 0.021 a row.
        QVERIFY(std::abs(result.grid->rowPitch - g.rowPitch) < 0.03);
        // 0101 and 6541 lie outside the span of the two clicked hexes, so they also show that the
        // error stays small where the grid is extrapolated.
        for (const char *n : {"0101", "2020", "6541", "0240"})
            QCOMPARE(result.grid->HexAt(g.Centre(hex(n))), hex(n));
    }

    void impossibleGridsAreRefused_data()
    {
        QTest::addColumn<Hex>("first");
        QTest::addColumn<QPointF>("firstClick");
        QTest::addColumn<Hex>("second");
        QTest::addColumn<QPointF>("secondClick");
        QTest::addColumn<QString>("message");
        const HexGrid g = exampleGrid();
        // The message column holds a fragment of the expected Japanese text, here "same number".
        // The fragments tell the refusals apart, so a grid refused for another reason fails its
        // row.
        QTest::newRow("one number twice")
            << hex("0303") << g.Centre(hex("0303")) << hex("0303") << g.Centre(hex("1010")) << u"同じ番号"_s;
        // The clicks are 3 and 2 pixels apart while the numbers are 7 columns apart, which would
        // give columns of less than half a pixel.
        QTest::newRow("two clicks in one hex") << hex("0303") << g.Centre(hex("0303")) << hex("1010")
                                               << g.Centre(hex("0303")) + QPointF(3, 2) << u"同じヘクスの中"_s;
        // With no column between the two, there is nothing to divide the horizontal distance by.
        QTest::newRow("one column") << hex("0303") << g.Centre(hex("0303")) << hex("0310") << g.Centre(hex("0310"))
                                    << u"同じ列"_s;
        // Columns 3 and 9 are both odd and the row is the same, so the vertical distance is 0 and
        // says nothing about the row pitch.
        QTest::newRow("centres level") << hex("0303") << g.Centre(hex("0303")) << hex("0903") << g.Centre(hex("0903"))
                                       << u"同じ高さ"_s;
        // The second click is to the right of the first while its column number is 7 lower, so the
        // pitch would come out negative, -32 pixels.
        QTest::newRow("numbers swapped") << hex("1010") << g.Centre(hex("0303")) << hex("0303") << g.Centre(hex("1010"))
                                         << u"合いません"_s;
        QTest::newRow("rows typed for columns")
            << hex("0303") << g.Centre(hex("0303")) << hex("0330") << g.Centre(hex("3003")) << u"同じ列"_s;
        // The clicks are 17 columns apart, 544 pixels, but the numbers differ by one column. The
        // rows still fit at 38⅔ pixels, so the hex would be some fourteen times as wide as it
        // should be: the fragment is "the shape of a hex".
        QTest::newRow("numbers far from the clicks")
            << hex("0303") << g.Centre(hex("0303")) << hex("0409") << g.Centre(hex("2009")) << u"ヘクスの形"_s;
    }
    void impossibleGridsAreRefused()
    {
        QFETCH(Hex, first);
        QFETCH(QPointF, firstClick);
        QFETCH(Hex, second);
        QFETCH(QPointF, secondClick);
        QFETCH(QString, message);
        const auto result = HexRules::GridFromTwoHexes(firstClick, first, secondClick, second, true);
        QVERIFY(!result.grid);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    void gridFileRoundTrip()
    {
        const HexGrid g = exampleGrid();
        const QStringList lines = HexRules::GridLines(g);
        QCOMPARE(lines.first(), u"hex=0101"_s);
        const auto back = HexRules::ParseGridLines(lines);
        QVERIFY2(back.grid, qPrintable(back.error));
        // Thirds have no exact decimal form, so the numbers read back are compared with a
        // tolerance. Ten decimals, as in the example file, are off by about 3e-11.
        QVERIFY(std::abs(back.grid->centre.x() - g.centre.x()) < 1e-9);
        QVERIFY(std::abs(back.grid->rowPitch - g.rowPitch) < 1e-9);
        QCOMPARE(back.grid->reference, g.reference);
        QCOMPARE(back.grid->evenColumnsLow, true);
        // The suffix is added to the whole name with its extension kept, so pictures that differ
        // only in extension do not share a grid file.
        QCOMPARE(HexRules::GridPathFor(u"maps/forest.jpg"_s), u"maps/forest.jpg.grid"_s);
    }

    void badGridFilesAreRefused_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QStringList good{u"hex=0101"_s, u"centre=45.3,47.3"_s, u"pitch=32,38.6"_s, u"low=even"_s};
        QTest::newRow("empty") << QStringList() << u"足りない"_s;
        // A missing key has no line to point at, so its fragment is just "missing"; the malformed
        // lines below are expected with their line number, counted from 1.
        QTest::newRow("a line missing") << good.mid(0, 3) << u"足りない"_s;
        QStringList t = good;
        t[1] = u"centre=45.3"_s;
        QTest::newRow("one number for two") << t << u"2 行目"_s;
        t = good;
        t[2] = u"pitch=x,38"_s;
        QTest::newRow("not a number") << t << u"3 行目"_s;
        t = good;
        t[3] = u"low=both"_s;
        QTest::newRow("unknown parity") << t << u"4 行目"_s;
        QTest::newRow("a key twice") << (QStringList(good) << u"hex=0202"_s) << u"5 行目"_s;
        QTest::newRow("an unknown key") << (QStringList(good) << u"zoom=2"_s) << u"5 行目"_s;
        t = good;
        t[2] = u"pitch=2,2"_s;
        QTest::newRow("hexes too small") << t << u"小さすぎます"_s;
        t = good;
        // Unlike x above, inf can be read as a floating-point value, so it needs a check of its
        // own; it is expected to be refused as "not a number".
        t[2] = u"pitch=inf,38"_s;
        QTest::newRow("infinite pitch") << t << u"数ではありません"_s;
        t = good;
        t[0] = u"hex=101"_s;
        QTest::newRow("three-digit number") << t << u"1 行目"_s;
    }
    void badGridFilesAreRefused()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        const auto result = HexRules::ParseGridLines(lines);
        QVERIFY(!result.grid);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    // A grid file's numbers are bounded by the picture it is for; a refusal names the line
    // and the key, and says what is wrong with the value.
    void gridFileBounds_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<QSizeF>>("picture"); // nothing: the largest picture
        QTest::addColumn<QStringList>("message");           // empty: the grid is taken
        // The bounds follow from this size: a centre may lie up to four widths or heights beyond
        // an edge, so x runs from -4 × 1600 = -6400 to 1600 + 6400 = 8000, and y from -4800 to
        // 6000.
        const QSizeF map(1600, 1200);
        const auto centre = [](const char *value) {
            return withLine(kGoodLines, 1, u"centre="_s + QLatin1String(value));
        };
        const auto pitch = [](const char *value) {
            return withLine(kGoodLines, 2, u"pitch="_s + QLatin1String(value));
        };
        QTest::newRow("good, on its map") << kGoodLines << std::optional(map) << QStringList();
        QTest::newRow("good, no picture") << kGoodLines << std::optional<QSizeF>() << QStringList();
        // Exactly on the bound is still accepted, and half a pixel beyond it is refused in the
        // rows below.
        QTest::newRow("centre four widths left and above")
            << centre("-6400,-4800") << std::optional(map) << QStringList();
        QTest::newRow("centre four widths right and below")
            << centre("8000,6000") << std::optional(map) << QStringList();
        QTest::newRow("centre beyond, left")
            << centre("-6400.5,300") << std::optional(map)
            << QStringList{u"2 行目（centre）"_s, u"離れすぎています"_s, u"-6400.5, 300 px"_s, u"1600 × 1200"_s};
        QTest::newRow("centre beyond, below")
            << centre("300,6000.5") << std::optional(map) << QStringList{u"2 行目（centre）"_s, u"離れすぎています"_s};
        QTest::newRow("centre far beyond, as found") << centre("-68719476288,300") << std::optional(map)
                                                     << QStringList{u"centre"_s, u"-68719476288, 300 px"_s, u"4 倍"_s};
        QTest::newRow("centre far beyond, no picture")
            << centre("-68719476288,300") << std::optional<QSizeF>() << QStringList{u"2 行目（centre）"_s};
        QTest::newRow("centre not a number")
            << centre("nan,300") << std::optional(map) << QStringList{u"2 行目（centre）"_s, u"数ではありません"_s};
        QTest::newRow("centre infinite") << centre("45,-inf") << std::optional(map)
                                         << QStringList{u"2 行目（centre）"_s, u"数ではありません"_s};
        QTest::newRow("pitch the map's size") << pitch("1200,1200") << std::optional(map) << QStringList();
        QTest::newRow("pitch larger than the map")
            << pitch("1300,1500") << std::optional(map)
            << QStringList{u"3 行目（pitch）"_s, u"大きすぎます"_s, u"1600 × 1200"_s};
        QTest::newRow("pitch too small") << pitch("5.9,6.5") << std::optional(map)
                                         << QStringList{u"3 行目（pitch）"_s, u"小さすぎます"_s, u"6 px"_s};
        QTest::newRow("pitch not a number")
            << pitch("32,nan") << std::optional(map) << QStringList{u"3 行目（pitch）"_s, u"数ではありません"_s};
        // Both numbers are within the size limits on their own; it is their ratio, 32 to 80, that
        // no hex comes near.
        QTest::newRow("pitch of no hex's shape")
            << pitch("32,80") << std::optional(map) << QStringList{u"3 行目（pitch）"_s, u"ヘクスの形"_s};
        QTest::newRow("pitch past the largest picture")
            << pitch("1100000,1200000") << std::optional<QSizeF>() << QStringList{u"3 行目（pitch）"_s};
        QTest::newRow("the key's own line, in another order")
            << QStringList{u"pitch=2,2"_s, u"low=odd"_s, u""_s, u"hex=0101"_s, u"centre=1,1"_s} << std::optional(map)
            << QStringList{u"1 行目（pitch）"_s, u"小さすぎます"_s};
    }
    void gridFileBounds()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::optional<QSizeF>, picture);
        QFETCH(QStringList, message);
        // Leaving the picture out takes the other form of the call, which falls back on the limits
        // of the largest picture.
        const auto result = picture ? HexRules::ParseGridLines(lines, *picture) : HexRules::ParseGridLines(lines);
        if (message.isEmpty()) {
            QVERIFY2(result.grid, qPrintable(result.error));
            // The same grid passes the dialog's checks for the same picture.
            QVERIFY(picture ? HexRules::CheckGrid(*result.grid, *picture).grid
                            : HexRules::CheckGrid(*result.grid).grid);
            // Ends this row of the table; what follows is for rows that expect a refusal.
            return;
        }
        QVERIFY(!result.grid);
        QVERIFY2(result.error.startsWith(u"グリッドファイルの "_s), qPrintable(result.error));
        for (const QString &part : message)
            QVERIFY2(result.error.contains(part), qPrintable(result.error));
    }

    // The file rules: what lies at a grid file's name before anything is read.
    void gridFileRules()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"map.jpg.grid"_s);
        // ReadGridFile has three outcomes: no value when there is no file, a value with a grid, or
        // a value with an error and no grid. The tests below therefore check the outer optional
        // before they look inside it.
        QVERIFY(!HexRules::ReadGridFile(path, kExampleMap)); // no file: no grid, nothing to say
        // The target was never made, so the link itself exists while what it points to does not.
        // It counts as no file, not as an error.
        QVERIFY(QFile::link(dir.filePath(u"gone"_s), path));
        QVERIFY(!HexRules::ReadGridFile(path, kExampleMap)); // a link that leads nowhere
        QVERIFY(QFile::remove(path));

        QVERIFY(QDir(dir.path()).mkdir(u"map.jpg.grid"_s));
        auto read = HexRules::ReadGridFile(path, kExampleMap);
        QVERIFY(read && !read->grid);
        QVERIFY2(read->error.contains(u"通常のファイルではありません"_s), qPrintable(read->error));
        QVERIFY(QDir(dir.path()).rmdir(u"map.jpg.grid"_s));

        // Opening a named pipe for reading normally blocks until something opens it for writing,
        // and nothing here does. The kind of file has to be found out before the open, or the test
        // would hang instead of reaching its time check.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QElapsedTimer since;
        since.start();
        read = HexRules::ReadGridFile(path, kExampleMap); // never opened: no writer needed
        QVERIFY(read && !read->grid);
        QVERIFY2(read->error.contains(u"通常のファイルではありません"_s), qPrintable(read->error));
        QVERIFY(since.elapsed() < 1000);
        QVERIFY(QFile::remove(path));

        // Up to the limit the file is read; one byte more, and it is refused unread.
        QByteArray bytes = TextFile::EncodeLines(kGoodLines);
        // Padding with line ends brings the file to exactly the limit without changing the grid,
        // because blank lines are passed over. It relies on the good lines being shorter than the
        // limit.
        bytes += QByteArray(FileLimits::kGridBytes - bytes.size(), '\n');
        QVERIFY(TextFile::WriteBytes(path, bytes));
        read = HexRules::ReadGridFile(path, kExampleMap);
        QVERIFY(read && read->grid);
        QVERIFY(TextFile::WriteBytes(path, bytes + '\n'));
        read = HexRules::ReadGridFile(path, kExampleMap);
        QVERIFY(read && !read->grid);
        QVERIFY2(read->error.contains(FileLimits::SizeText(FileLimits::kGridBytes)), qPrintable(read->error));
        {
            // Resizing gives the file its length without writing its content, so this is quick. 2
            // << 30 is 2147483648, one more than a 32-bit int holds, so a size kept in an int
            // would go wrong here. The inner block closes the file before it is read.
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(qint64(2) << 30));
        }
        since.restart();
        read = HexRules::ReadGridFile(path, kExampleMap);
        QVERIFY(read && !read->grid);
        // The limit is spelled out here, so a change to it, or to how sizes are worded, shows up
        // in this test and not just in the constant.
        QVERIFY2(read->error.contains(u"4 KB"_s), qPrintable(read->error));
        QVERIFY(since.elapsed() < 1000);
    }

    // A grid file that was good reads as it always did: the example map's, byte for byte as
    // the program writes it, and the good lines of these tests.
    void oldGridFilesReadAsBefore()
    {
        // These are the ten-decimal values as the file has them, not the exact thirds of
        // exampleGrid, because the comparison below is between whole grids without a tolerance.
        const HexGrid want{{1, 1}, {45.3333333333, 47.3333333333}, 32, 38.6666666667, true};
        const auto read = HexRules::ReadGridFile(kExampleGridFile, kExampleMap);
        QVERIFY(read);
        QVERIFY2(read->grid, qPrintable(read->error));
        QCOMPARE(*read->grid, want);
        QCOMPARE(*read->grid, *HexRules::ParseGridLines(TextFile::ReadLines(kExampleGridFile).lines).grid);
        QFile file(kExampleGridFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Writing the grid out again must give the very bytes of the file, so loading and saving
        // an unchanged grid leaves it as it was.
        QCOMPARE(TextFile::EncodeLines(HexRules::GridLines(*read->grid)), file.readAll());
        // Read with no picture, with the example map and with a smaller one: while the values are
        // within the bounds, the size may refuse a grid but must not alter it.
        for (const std::optional<QSizeF> picture :
             {std::optional<QSizeF>(), std::optional(kExampleMap), std::optional(QSizeF(1600, 1200))}) {
            const auto good =
                picture ? HexRules::ParseGridLines(kGoodLines, *picture) : HexRules::ParseGridLines(kGoodLines);
            QVERIFY2(good.grid, qPrintable(good.error));
            // The extra parentheses keep the preprocessor from taking the commas inside the braces
            // for separate macro arguments.
            QCOMPARE(*good.grid, (HexGrid{{1, 1}, {45.3, 47.3}, 32, 38.6, true}));
        }
    }

    // Points and hexes at any distance: the numbers stay within their bound, nothing
    // overflows, and a walk through a box stays in the box however far its ends lie.
    void geometryAtAnyDistance_data()
    {
        QTest::addColumn<QPointF>("point");
        const double huge = 1e300, far = 68719476288.0;
        QTest::newRow("far left") << QPointF(-far, 300);
        QTest::newRow("far right, below") << QPointF(far, far);
        QTest::newRow("huge") << QPointF(huge, -huge);
        // Converting an infinite or not-a-number double to an int is undefined in C++, so HexAt
        // has to bound the value before it converts it.
        QTest::newRow("infinite") << QPointF(std::numeric_limits<double>::infinity(), 0);
        QTest::newRow("not a number") << QPointF(std::nan(""), std::nan(""));
        // 3.4e38 is close to the largest float; divided by 15 twips a pixel it is the farthest a
        // float position in twips can come out in pixels.
        QTest::newRow("a float counter's farthest") << QPointF(3.4e38 / 15, 3.4e38 / 15);
    }
    void geometryAtAnyDistance()
    {
        QFETCH(QPointF, point);
        // The second grid makes the numbers large: the hexes are tiny, the reference number is
        // high, its centre is millions of pixels away, and the odd columns are the low ones.
        for (const HexGrid &g : {exampleGrid(), HexGrid{{999, 999}, {-4e6, 5e6}, 6, 6.9, false}}) {
            const Hex h = g.HexAt(point);
            // Widened to 64 bits first, because the absolute value of INT_MIN does not fit in an
            // int.
            QVERIFY(std::abs(qint64(h.column)) <= HexRules::kFarthestHex);
            QVERIFY(std::abs(qint64(h.row)) <= HexRules::kFarthestHex);
            const Hex origin = g.HexAt(g.centre);
            // An int that overflowed in the sum would typically show as a negative distance.
            QVERIFY(HexRules::Distance(origin, h, g.evenColumnsLow) >= 0);
            QElapsedTimer since;
            since.start();
            const HexBox box{-5, -5, 60, 45};
            // The far end may be an enormous number of hexes away, so the walk must skip to the
            // box and not step there. The time limit below would catch one that does.
            const QList<Hex> line = HexRules::Trace(Hex{3, 4}, h, g.evenColumnsLow, box);
            QVERIFY(since.elapsed() < 1000);
            // The box has 66 columns and 51 rows, both edges included. A straight line meets a few
            // hexes per column or row, so its length goes with the sum of the sides, at most 468
            // here, and not with their product.
            QVERIFY(line.size() <= 4 * (66 + 51));
            for (const Hex &k : line)
                QVERIFY(box.Contains(k));
            // The rectangle may start at an infinite or not-a-number position; its box must still
            // have a count that is not negative.
            const HexBox view = HexRules::BoxIn(g, QRectF(point, QSizeF(700, 500)));
            QVERIFY(view.Count() >= 0);
        }
        // The farthest hexes an int holds, either way.
        const Hex low{INT_MIN, INT_MIN}, high{INT_MAX, INT_MAX};
        // The true distance is more than 2^32 steps, so the result is held at the largest int and
        // does not wrap round.
        QCOMPARE(HexRules::Distance(low, high, true), INT_MAX);
        QVERIFY(HexRules::Trace(low, high, true, HexBox{0, 0, 30, 30}).size() <= 4 * 62);
        // Both ends are the same hex and it lies outside the box, so even a line of one hex comes
        // back empty.
        QVERIFY(HexRules::Trace(low, low, true, HexBox{0, 0, 30, 30}).isEmpty());
        QCOMPARE((HexBox{INT_MIN, INT_MIN, INT_MAX, INT_MAX}.Count()), LLONG_MAX); // 2^64, counted up to the most
        // Both edges count, so this is 2^32 columns by one row. It fits in 64 bits and must be
        // exact, where the count above is held at the maximum.
        QCOMPARE((HexBox{INT_MIN, 0, INT_MAX, 0}.Count()), qint64(1) << 32);
    }

    // Through a box, a line's hexes are those of the whole line that lie in the box, in the
    // same order.
    void traceThroughABox_data()
    {
        QTest::addColumn<Hex>("from");
        QTest::addColumn<Hex>("to");
        QTest::addColumn<HexBox>("box");
        QTest::newRow("both ends inside") << hex("0303") << hex("2015") << HexBox{1, 1, 30, 30};
        QTest::newRow("entering from the left") << hex("0110") << hex("4111") << HexBox{10, 5, 30, 20};
        QTest::newRow("passing through") << hex("0340") << hex("4002") << HexBox{12, 12, 25, 25};
        // The box takes in row 0, so the pairs on both sides of the line are kept here as well,
        // and in the same order as on the whole line.
        QTest::newRow("along the sides, across a row") << hex("0101") << hex("3101") << HexBox{5, 0, 12, 3};
        QTest::newRow("down a column, from above the box") << hex("0701") << hex("0740") << HexBox{3, 10, 9, 20};
        // The line stays in column 1 and the box starts at column 5: both lists are empty, and so
        // are the strings compared.
        QTest::newRow("missing it") << hex("0101") << hex("0140") << HexBox{5, 5, 9, 9};
        QTest::newRow("right to left") << hex("5012") << hex("0433") << HexBox{20, 15, 35, 30};
        QTest::newRow("odd box edges") << hex("0202") << hex("3329") << HexBox{7, 3, 21, 14};
    }
    void traceThroughABox()
    {
        QFETCH(Hex, from);
        QFETCH(Hex, to);
        QFETCH(HexBox, box);
        // The same numbers with the other parity make a different line across the sheet, so each
        // row checks two walks.
        for (const bool evenLow : {true, false}) {
            QList<Hex> want;
            for (const Hex &h : HexRules::Trace(from, to, evenLow))
                if (box.Contains(h))
                    want.append(h);
            // Not sorted, unlike in traces: where two hexes lie side by side across the line, the
            // walk through the box must put them in the same order as the full walk.
            QCOMPARE(numbers(HexRules::Trace(from, to, evenLow, box)), numbers(want));
        }
    }

    // Grids beyond the old file's: turned, in rows, of several sheets. Each key comes only where
    // it is needed, and the lines read back to the same grid.
    void newGridFiles_data()
    {
        QTest::addColumn<HexGrid>("grid");
        QTest::addColumn<QStringList>("lines");
        // The pitches, centres and angles here are binary fractions such as .5, .25 and .75, so
        // they survive the trip through decimal text exactly and the grids can be compared without
        // a tolerance.
        HexGrid turned{{3, 2}, {120.5, 80.25}, 53.75, 62, false};
        turned.angle = -0.5;
        QTest::newRow("turned") << turned
                                << QStringList{u"hex=0302"_s, u"centre=120.5,80.25"_s, u"pitch=53.75,62"_s,
                                               u"low=odd"_s, u"angle=-0.5"_s};
        HexGrid rows{{1, 1}, {40, 40}, 62, 53.75, true};
        // With hexes in rows the shift is sideways, so the file says right where a grid in columns
        // says low; the flag behind both keys is the same one.
        rows.inRows = true;
        QTest::newRow("in rows") << rows
                                 << QStringList{u"hex=0101"_s, u"centre=40,40"_s, u"pitch=62,53.75"_s, u"right=even"_s};
        HexGrid board = turned;
        // The grid itself is sheet A and the list holds the sheets after it, so one entry makes a
        // map of two. The hexes key is written for a map of several sheets, and not for the single
        // grids above.
        board.hexes = {1, 1, 16, 22};
        board.sheets = {{{1, 1}, {980.5, 70}, 53.5, 62.25, true, 0.25, {1, 1, 16, 22}}};
        QTest::newRow("two sheets") << board << QStringList{u"sheet=A"_s,         u"hexes=0101,1622"_s,
                                                            u"hex=0302"_s,        u"centre=120.5,80.25"_s,
                                                            u"pitch=53.75,62"_s,  u"low=odd"_s,
                                                            u"angle=-0.5"_s,      u"sheet=B"_s,
                                                            u"hexes=0101,1622"_s, u"hex=0101"_s,
                                                            u"centre=980.5,70"_s, u"pitch=53.5,62.25"_s,
                                                            u"low=even"_s,        u"angle=0.25"_s};
    }
    void newGridFiles()
    {
        QFETCH(HexGrid, grid);
        QFETCH(QStringList, lines);
        // Writing, reading back and the dialog's check are tested on the same grid, so the three
        // have to agree on what is allowed.
        QCOMPARE(HexRules::GridLines(grid), lines);
        const auto back = HexRules::ParseGridLines(lines, QSizeF(3000, 2200));
        QVERIFY2(back.grid, qPrintable(back.error));
        QCOMPARE(*back.grid, grid);
        QVERIFY(HexRules::CheckGrid(grid, QSizeF(3000, 2200)).grid);
    }

    void badNewGridFilesAreRefused_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QStringList a{u"sheet=A"_s,      u"hexes=0101,1622"_s, u"hex=0101"_s,
                            u"centre=40,40"_s, u"pitch=53.75,62"_s,  u"low=even"_s};
        QStringList b = a;
        // Still a complete set of lines for one sheet; the letter alone is wrong.
        b[0] = u"sheet=B"_s;
        QTest::newRow("sheets out of order") << QStringList(a) + QStringList{u"sheet=C"_s} << u"7 行目が読めません"_s;
        QTest::newRow("first sheet not A") << b << u"1 行目が読めません"_s;
        QTest::newRow("a key before the sheets") << QStringList{u"hex=0101"_s} + a << u"2 行目が読めません"_s;
        // mid(2) leaves out both the sheet line and the hexes line of A, so sheet B has everything
        // but its hexes.
        QTest::newRow("a sheet's hexes missing")
            << QStringList(a) + QStringList{u"sheet=B"_s} + a.mid(2) << u"足りない行があります"_s;
        QTest::newRow("hexes on a map of one sheet")
            << (QStringList(kGoodLines) << u"hexes=0101,1622"_s) << u"5 行目が読めません"_s;
        QTest::newRow("a sheet's letter in hex") << withLine(kGoodLines, 0, u"hex=B0101"_s) << u"1 行目が読めません"_s;
        // Sheet A is in columns and B says right, which means rows. The sheets of a map must
        // agree, and the fault is B's sixth line, the twelfth of the file.
        QTest::newRow("columns and rows mixed")
            << QStringList(a) + QStringList{u"sheet=B"_s,       u"hexes=0101,1622"_s, u"hex=0101"_s,
                                            u"centre=900,40"_s, u"pitch=53.75,62"_s,  u"right=even"_s}
            << u"12 行目が読めません"_s;
        QTest::newRow("both low and right") << (QStringList(kGoodLines) << u"right=even"_s) << u"5 行目が読めません"_s;
        // A number that is read but out of bounds is reported with its key in brackets, while text
        // that is no number, as in the next row, is a line that can't be read.
        QTest::newRow("turned too far") << (QStringList(kGoodLines) << u"angle=20"_s) << u"5 行目（angle）"_s;
        QTest::newRow("turn not a number") << (QStringList(kGoodLines) << u"angle=half"_s) << u"5 行目が読めません"_s;
        QTest::newRow("hexes backwards") << withLine(a, 1, u"hexes=1622,0101"_s) + QStringList{u"sheet=B"_s} + a.mid(1)
                                         << u"2 行目（hexes）"_s;
    }
    void badNewGridFilesAreRefused()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        const auto result = HexRules::ParseGridLines(lines);
        QVERIFY(!result.grid);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    // Hexes in rows: neighbours one hex apart in every direction, the shifted rows half a hex
    // further right; a turned grid keeps its hexes' shape.
    void hexesInRows_data()
    {
        QTest::addColumn<bool>("evenRight");
        QTest::addColumn<double>("angle");
        QTest::newRow("even rows right") << true << 0.0;
        QTest::newRow("odd rows right, turned") << false << 1.5;
    }
    void hexesInRows()
    {
        QFETCH(bool, evenRight);
        QFETCH(double, angle);
        // A regular hex 62 wide standing on a corner has rows 62 × √3 / 2, about 53.69, apart.
        // Here the first pitch is the one along the row.
        HexGrid g{{1, 1}, {50, 50}, 62, 53.69, evenRight};
        g.inRows = true;
        g.angle = angle;
        const QPointF c = g.Centre({5, 5}), right = g.Centre({6, 5});
        // Turning the grid moves the centres but keeps lengths, so the neighbour is 62 pixels away
        // at either angle.
        QVERIFY(std::abs(QLineF(c, right).length() - 62) < 1e-9);
        // The row below is half a hex to one side: its two hexes under 0505 are one away.
        const bool fiveShifted = !evenRight; // row 5 is odd
        // If row 5 is not shifted, row 6 is half a hex to the right, and 0406 and 0506 lie under
        // 0505. If row 5 is the shifted one, they are 0506 and 0606.
        const Hex belowLeft{fiveShifted ? 5 : 4, 6}, belowRight{fiveShifted ? 6 : 5, 6};
        QCOMPARE(g.Range({5, 5}, belowLeft), std::optional<int>(1));
        QCOMPARE(g.Range({5, 5}, belowRight), std::optional<int>(1));
        QCOMPARE(g.Range({5, 5}, {5, 7}), std::optional<int>(2));
        // The two hexes below lie symmetrically under the centre, which would fail if the shift
        // went the wrong way or were not half a hex.
        QVERIFY(std::abs(QLineF(c, g.Centre(belowLeft)).length() - QLineF(c, g.Centre(belowRight)).length()) < 1e-9);
        for (const Hex h : {Hex{5, 5}, belowLeft, belowRight, Hex{1, 9}, Hex{20, 14}}) {
            QCOMPARE(g.HexAt(g.Centre(h)), h);
            // 20 across and 12 down is well away from the centre but inside the hex, whose half
            // width is 31, and it remains inside at 1.5 degrees.
            QCOMPARE(g.HexAt(g.Centre(h) + QPointF(20, 12)), h);
        }
        // Along a row the line goes through the middles of the hexes, so there are no pairs beside
        // it: 5 hexes for 4 steps, where the same line across columns has 7.
        QCOMPARE(g.Line({5, 5}, {9, 5}).size(), 5);
    }

    void sheetNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Hex>("hex");
        // The third number is the sheet, with A as 1, so B is 2 and Z is 26. A number without a
        // letter leaves it at its default.
        QTest::newRow("sheet B") << u"B0805"_s << true << Hex{8, 5, 2};
        QTest::newRow("lower case") << u"c1517"_s << true << Hex{15, 17, 3};
        QTest::newRow("sheet Z, six digits") << u"Z101099"_s << true << Hex{101, 99, 26};
        QTest::newRow("two letters") << u"AB0805"_s << false << Hex{};
        QTest::newRow("letter last") << u"0805B"_s << false << Hex{};
        // The full-width letter looks like B but is another character; only plain Latin letters
        // are taken.
        QTest::newRow("full-width letter") << u"Ｂ0805"_s << false << Hex{};
    }
    void sheetNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(Hex, hex);
        const auto parsed = HexRules::ParseHexNumber(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, hex);
            // Numbers are written with a capital letter, so the lower-case input is expected back
            // in upper case.
            QCOMPARE(HexRules::HexNumber(hex), text.toUpper());
        }
    }

    void hexNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("four digits") << u"0805"_s << true << 8 << 5;
        // Six digits are split in the middle like four: 101 and 099. That is the form for a column
        // or row past 99.
        QTest::newRow("six digits") << u"101099"_s << true << 101 << 99;
        // Blanks at the ends are ignored, so a number typed or pasted with a space is still
        // accepted.
        QTest::newRow("blanks around") << u" 1517 "_s << true << 15 << 17;
        QTest::newRow("three digits") << u"805"_s << false << 0 << 0;
        QTest::newRow("five digits") << u"08051"_s << false << 0 << 0;
        QTest::newRow("sign") << u"-805"_s << false << 0 << 0;
        // These count as digits in Unicode, so a general digit test would let them through; the
        // parser must want the ASCII ones.
        QTest::newRow("full-width digits") << u"０８０５"_s << false << 0 << 0;
    }
    void hexNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, column);
        QFETCH(int, row);
        const auto parsed = HexRules::ParseHexNumber(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, (Hex{column, row}));
            // Compares optionals, so it also fails if the written number can't be read back at
            // all.
            QCOMPARE(HexRules::ParseHexNumber(HexRules::HexNumber(*parsed)), parsed);
        }
    }
};

// Makes a main function without a window system, so the tests run without a display. The moc file
// has to be included after it because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(HexGrid_test)
#include "HexGrid_test.moc"
