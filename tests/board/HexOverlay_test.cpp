#include "ui/grid/HexOverlay.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const HexGrid kExample{{1, 1}, {24 + 64.0 / 3.0, 28 + 58.0 / 3.0}, 32.0, 116.0 / 3.0, true};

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
