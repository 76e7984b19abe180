#include "core/board/MapRules.h"
#include "core/board/MapView.h"

#include <QTest>

#include <cmath>

namespace {

MapView viewAt(double scale, QPointF offset = {})
{
    MapView view;
    view.scale = scale;
    view.twipsPerPixel = 15;
    view.offset = offset;
    return view;
}

// The largest map, four sheets at 300 dpi, in the layout's viewport.
const QSize kLargest(13200, 10200);
const QSize kViewport(701, 600);

} // namespace

class MapView_test : public QObject {
    Q_OBJECT
private slots:
    void toView_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QPointF>("twips");
        QTest::addColumn<QPointF>("view");
        QTest::newRow("natural size") << 1.0 << QPointF() << QPointF(1500, 3000) << QPointF(100, 200);
        QTest::newRow("natural size, scrolled")
            << 1.0 << QPointF(-40, -700) << QPointF(1500, 3000) << QPointF(60, -500);
        QTest::newRow("a quarter") << 0.25 << QPointF() << QPointF(6000, 12000) << QPointF(100, 200);
        QTest::newRow("a quarter, scrolled") << 0.25 << QPointF(-20, -33) << QPointF(6000, 12000) << QPointF(80, 167);
        QTest::newRow("a half") << 0.5 << QPointF(-1, -2) << QPointF(3000, 6000) << QPointF(99, 198);
        QTest::newRow("double") << 2.0 << QPointF(-300, 0) << QPointF(750, 1500) << QPointF(-200, 200);
        QTest::newRow("between pixels at double") << 2.0 << QPointF() << QPointF(7.5, 22.5) << QPointF(1, 3);
    }
    void toView()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        QFETCH(QPointF, twips);
        QFETCH(QPointF, view);
        const MapView v = viewAt(scale, offset);
        QCOMPARE(v.ToView(twips), view);
        QCOMPARE(v.ToPicture(view), twips);
    }

    // Every whole view pixel leads to a picture point that leads back to the same pixel, at
    // every zoom and scroll position, the fitted zoom of the largest map included.
    void roundTripAtWholePixels_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        const double fit = MapView::FitScale(kLargest, kViewport);
        for (double scale : {fit, 0.25, 0.5, 1.0, 2.0})
            for (QPointF offset : {QPointF(), QPointF(-1, -1), QPointF(-3257, -11), QPointF(17, 0)})
                QTest::addRow("scale %g, offset %g,%g", scale, offset.x(), offset.y()) << scale << offset;
    }
    void roundTripAtWholePixels()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        const MapView v = viewAt(scale, offset);
        for (int y = -2; y < 620; y += 7) {
            for (int x = -2; x < 720; x += 13) {
                const QPointF back = v.ToView(v.ToPicture(QPointF(x, y)));
                QVERIFY2(
                    std::lround(back.x()) == x && std::lround(back.y()) == y,
                    qPrintable(QStringLiteral("%1,%2 came back as %3,%4").arg(x).arg(y).arg(back.x()).arg(back.y())));
            }
        }
    }

    // Zoomed out, a click names a whole picture pixel: the position a click at natural size
    // could give. At natural size and above it is the exact point.
    void clickPositionsAreWholePixelsZoomedOut()
    {
        const MapView fit = viewAt(MapView::FitScale(kLargest, kViewport), QPointF(0, 0));
        for (int x = 0; x < 701; x += 37) {
            const QPointF t = fit.ToPicture(QPointF(x, x / 2));
            QCOMPARE(std::fmod(t.x(), 15.0), 0.0);
            QCOMPARE(std::fmod(t.y(), 15.0), 0.0);
        }
        QCOMPARE(viewAt(2.0).ToPicture(QPointF(3, 5)), QPointF(22.5, 37.5));
    }

    // A click names a whole picture pixel at every zoom but natural size, where it is the
    // exact point (a whole pixel already).
    void clickAtIsAWholePixel_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("view");
        QTest::addColumn<QPointF>("twips");
        QTest::newRow("200 %, odd pixel") << 2.0 << QPointF(3, 5) << QPointF(30, 45);
        QTest::newRow("200 %, even pixel") << 2.0 << QPointF(4, 6) << QPointF(30, 45);
        QTest::newRow("150 %") << 1.5 << QPointF(10, 20) << QPointF(105, 195);
        QTest::newRow("100 %") << 1.0 << QPointF(3, 5) << QPointF(45, 75);
        QTest::newRow("50 %") << 0.5 << QPointF(3, 5) << QPointF(90, 150);
    }
    void clickAtIsAWholePixel()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, view);
        QFETCH(QPointF, twips);
        QCOMPARE(viewAt(scale).ClickAt(view), twips);
    }

    void zoomed_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<float>("natural");
        QTest::addColumn<float>("zoomed");
        QTest::newRow("natural size keeps the twips as they are") << 1.0 << 10520.f << 10520.f;
        QTest::newRow("a quarter of the largest map") << 0.25 << 198000.f << 49500.f;
        QTest::newRow("a half, rounded to a whole pixel") << 0.5 << 15.f * 2111 << 15.f * 1056;
        QTest::newRow("double") << 2.0 << 9000.f << 18000.f;
    }
    void zoomed()
    {
        QFETCH(double, scale);
        QFETCH(float, natural);
        QFETCH(float, zoomed);
        QCOMPARE(viewAt(scale).ZoomedTwips(natural), zoomed);
    }

    void controlRect_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("side");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QRect>("rect");
        // At natural size: the control's own pixel rectangle, as the layout places it.
        QTest::newRow("counter at natural size") << 1.0 << 810.0 << 1810.0 << 375.0 << 18 << QRect(54, 121, 25, 25);
        QTest::newRow("marker at natural size") << 1.0 << 1360.0 << 1600.0 << 240.0 << 10 << QRect(91, 107, 16, 16);
        QTest::newRow("counter at double") << 2.0 << 810.0 << 1810.0 << 375.0 << 18 << QRect(108, 241, 50, 50);
        // Zoomed out it keeps its least size around its centre, which stays on its point.
        QTest::newRow("counter at a quarter") << 0.25 << 810.0 << 1810.0 << 375.0 << 18 << QRect(8, 24, 18, 18);
        QTest::newRow("marker at a quarter") << 0.25 << 1360.0 << 1600.0 << 240.0 << 10 << QRect(20, 24, 10, 10);
    }
    void controlRect()
    {
        QFETCH(double, scale);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, side);
        QFETCH(int, minimum);
        QFETCH(QRect, rect);
        QCOMPARE(viewAt(scale).ControlRect(left, top, side, minimum), rect);
    }

    void fitAndSteps()
    {
        const double fit = MapView::FitScale(kLargest, kViewport);
        QCOMPARE(fit, 701.0 / 13200.0);
        QCOMPARE(MapView::MinScale(kLargest, kViewport), fit);
        // A small picture fits above natural size, but never above double; the menu's quarter
        // stays reachable.
        QCOMPARE(MapView::FitScale(QSize(200, 100), kViewport), 2.0);
        QCOMPARE(MapView::MinScale(QSize(200, 100), kViewport), 0.25);

        // Stepping out from natural size reaches the fit and stops there; in, double.
        double scale = 1.0;
        QList<double> out;
        for (int i = 0; i < 8; ++i)
            out << (scale = MapView::Step(scale, kLargest, kViewport, -1));
        QCOMPARE(out, (QList<double>{0.75, 0.5, 0.375, 0.25, fit, fit, fit, fit}));
        QCOMPARE(MapView::Step(fit, kLargest, kViewport, +1), 0.25);
        QCOMPARE(MapView::Step(1.5, kLargest, kViewport, +1), 2.0);
        QCOMPARE(MapView::Step(2.0, kLargest, kViewport, +1), 2.0);
        QCOMPARE(MapView::Clamp(0.01, kLargest, kViewport), fit);
        QCOMPARE(MapView::Clamp(5.0, kLargest, kViewport), 2.0);
    }

    // The scroll value found for a point, put through the scroll formula, brings the point
    // within one scroll step of where it was asked for.
    void scrollValueFor_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("pictureTwips");
        QTest::addColumn<double>("viewPixels");
        QTest::newRow("quarter, middle to the centre") << 0.25 << 76500.0 << 300.0;
        QTest::newRow("half, near the top") << 0.5 << 6000.0 << 100.0;
        QTest::newRow("double, far down") << 2.0 << 140000.0 << 120.0;
        QTest::newRow("natural, middle") << 1.0 << 76500.0 << 300.0;
    }
    void scrollValueFor()
    {
        QFETCH(double, scale);
        QFETCH(double, pictureTwips);
        QFETCH(double, viewPixels);
        const MapView v = viewAt(scale);
        const float zoomed = v.ZoomedTwips(10200.f * 15);
        const int value = MapView::ScrollValueFor(pictureTwips, viewPixels, v, zoomed, 9000.f, 100);
        const float top = MapRules::ScrollOffset(zoomed, 9000.f, value, 100);
        const double shown = (top + pictureTwips * scale) / 15;
        const double step = (zoomed - 9000.0) / 100 / 15;
        QVERIFY2(std::abs(shown - viewPixels) <= step / 2 + 1e-9,
                 qPrintable(QStringLiteral("value %1 shows it at %2").arg(value).arg(shown)));
    }
    void scrollValueForIsClamped()
    {
        const MapView v = viewAt(0.5);
        QCOMPARE(MapView::ScrollValueFor(0, 300, v, 76500.f, 9000.f, 100), 0);
        QCOMPARE(MapView::ScrollValueFor(153000, 0, v, 76500.f, 9000.f, 100), 100);
    }
};

QTEST_GUILESS_MAIN(MapView_test)
#include "MapView_test.moc"
