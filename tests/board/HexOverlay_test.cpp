#include "ui/grid/HexOverlay.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

const HexGrid kExample{{1, 1}, {24 + 64.0 / 3.0, 28 + 58.0 / 3.0}, 32.0, 116.0 / 3.0, true};

// The hex under the middle of view pixel (x, y) of a view at `scale`.
Hex hexAtPixel(const HexGrid &grid, double scale, QPoint origin, int x, int y)
{
    return grid.HexAt(QPointF(origin.x() + x + 0.5, origin.y() + y + 0.5) / scale);
}

} // namespace

class HexOverlay_test : public QObject {
    Q_OBJECT
private slots:
    void everyHexOfTheViewIsOutlined_data()
    {
        QTest::addColumn<QRectF>("view");
        QTest::newRow("top left of the sheet") << QRectF(0, 0, 701, 600);
        QTest::newRow("inside, off the grid's lines") << QRectF(333.3, 517.7, 400, 250);
        QTest::newRow("a sliver") << QRectF(1000, 1000, 3, 900);
    }
    void everyHexOfTheViewIsOutlined()
    {
        QFETCH(QRectF, view);
        const QList<Hex> hexes = HexOverlay::HexesIn(kExample, view);
        for (double y = view.top(); y <= view.bottom(); y += 3.7)
            for (double x = view.left(); x <= view.right(); x += 3.1)
                QVERIFY(hexes.contains(kExample.HexAt({x, y})));
    }

    // However far the view lies from the grid's hexes, or however large it is, the hexes in
    // it are counted without overflow and listed only when there are few enough.
    void hexesInAnyRectangle_data()
    {
        QTest::addColumn<HexGrid>("grid");
        QTest::addColumn<QRectF>("view");
        QTest::addColumn<bool>("listed");
        const HexGrid far{{1, 1}, {-68719476288.0, 300}, 32, 38.6666666667, true};
        QTest::newRow("the example's view") << kExample << QRectF(0, 0, 701, 600) << true;
        QTest::newRow("a centre far off the map") << far << QRectF(0, 0, 701, 600) << true;
        QTest::newRow("a rectangle to the ends of the numbers")
            << kExample << QRectF(-1e300, -1e300, 2e300, 2e300) << false;
        QTest::newRow("a rectangle of no number") << kExample << QRectF(std::nan(""), 0, 10, 10) << true;
        QTest::newRow("the finest grid on the largest map")
            << HexGrid{{1, 1}, {4, 3.5}, 6, 6.9282, true} << QRectF(0, 0, 13200, 10200) << true;
    }
    void hexesInAnyRectangle()
    {
        QFETCH(HexGrid, grid);
        QFETCH(QRectF, view);
        QFETCH(bool, listed);
        QElapsedTimer since;
        since.start();
        const QList<Hex> hexes = HexOverlay::HexesIn(grid, view);
        QVERIFY2(since.elapsed() < 2000, qPrintable(QString::number(since.elapsed())));
        QCOMPARE(!hexes.isEmpty(), listed);
        QVERIFY(hexes.size() <= 4'000'000);
        QCOMPARE(hexes.size(), listed ? HexRules::BoxIn(grid, view).Count() : 0);
    }

    // The outline as an image of a part of the view: a line wherever the hexes change between
    // neighbouring pixels, none inside a hex. Large hexes are drawn side by side; small ones
    // found pixel by pixel, alike.
    void outlineImageShowsTheSides_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %, drawn hex by hex") << 1.0;
        QTest::newRow("50 %") << 0.5;
        QTest::newRow("15 %, found pixel by pixel") << 0.15;
        QTest::newRow("6 %, finer than the pixels") << 0.06;
    }
    void outlineImageShowsTheSides()
    {
        QFETCH(double, scale);
        const QPoint origin(512, 256);
        const QImage image = HexOverlay::OutlineImage(kExample, scale, QRect(origin, QSize(256, 256)));
        QCOMPARE(image.size(), QSize(256, 256));
        const auto drawn = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 256 && y < 256 && qAlpha(image.pixel(x, y)) > 0;
        };
        int changes = 0;
        for (int y = 1; y < 255; ++y) {
            for (int x = 1; x < 255; ++x) {
                const Hex here = hexAtPixel(kExample, scale, origin, x, y);
                if (!(here == hexAtPixel(kExample, scale, origin, x + 1, y))) {
                    ++changes;
                    // Drawn within a pixel of where the hexes change.
                    bool near = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 2; ++dx)
                            near = near || drawn(x + dx, y + dy);
                    QVERIFY2(near, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                }
                // A pixel whose neighbours two pixels round all lie in its hex is inside it.
                bool inside = true;
                for (int dy = -2; dy <= 2 && inside; ++dy)
                    for (int dx = -2; dx <= 2 && inside; ++dx)
                        inside = hexAtPixel(kExample, scale, origin, x + dx, y + dy) == here;
                if (inside)
                    QVERIFY2(!drawn(x, y), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        QVERIFY(changes > 0);
    }

    // A range line painted through a rectangle is the same, inside it, as painted whole, and
    // lies within its bounds.
    void rangeThroughARectangle()
    {
        const Hex from{3, 4}, to{40, 22};
        QImage whole(1400, 1000, QImage::Format_RGB32), part(whole.size(), whole.format());
        whole.fill(Qt::white);
        part.fill(Qt::white);
        const QRect clip(300, 200, 400, 300);
        {
            QPainter painter(&whole);
            HexOverlay::PaintRange(painter, kExample, from, to);
        }
        {
            QPainter painter(&part);
            painter.setClipRect(clip);
            HexOverlay::PaintRange(painter, kExample, from, to, QRectF(clip));
        }
        // Alike to the rounding of smoothed edges at the clip.
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            for (int x = clip.left(); x <= clip.right(); ++x) {
                const QRgb a = whole.pixel(x, y), b = part.pixel(x, y);
                QVERIFY2(std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
                             std::abs(qBlue(a) - qBlue(b)) <= 1,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        const QRect bounds = HexOverlay::RangeBounds(kExample, from, to).toAlignedRect();
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (whole.pixel(x, y) != qRgb(255, 255, 255))
                    QVERIFY2(bounds.contains(x, y), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        // Ends far off the rectangle: only what shows there is traced.
        QElapsedTimer since;
        since.start();
        QPainter painter(&part);
        HexOverlay::PaintRange(painter, kExample, {-100000000, 5}, {100000000, 7}, QRectF(clip));
        QVERIFY(since.elapsed() < 1000);
    }

    void polygonHoldsItsHexOnly()
    {
        const Hex h{8, 5};
        const QPolygonF p = HexOverlay::HexPolygon(kExample, h);
        const QPointF c = kExample.Centre(h);
        QVERIFY(p.containsPoint(c, Qt::OddEvenFill));
        // Inside the outline, the points are the hex's; just outside, a neighbour's.
        for (const QPointF d : {QPointF(0, -18), QPointF(20, 0), QPointF(-10, 15)})
            QCOMPARE(kExample.HexAt(c + d), h);
        for (const QPointF d : {QPointF(0, -20), QPointF(22, 0), QPointF(-12, 19.5)}) {
            QVERIFY(!p.containsPoint(c + d, Qt::OddEvenFill));
            QVERIFY(!(kExample.HexAt(c + d) == h));
        }
    }

    void rangeLightsTheTracedHexes()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        HexOverlay::PaintRange(painter, kExample, {1, 1}, {9, 5});
        painter.end();
        // A hex on the line is lit, one far from it is not.
        const QPoint lit = kExample.Centre(HexRules::Trace({1, 1}, {9, 5}, true).at(3)).toPoint() + QPoint(0, 8);
        QVERIFY(image.pixelColor(lit) != QColor(Qt::white));
        QCOMPARE(image.pixelColor(kExample.Centre({2, 6}).toPoint()), QColor(Qt::white));
    }
};

QTEST_MAIN(HexOverlay_test)
#include "HexOverlay_test.moc"
