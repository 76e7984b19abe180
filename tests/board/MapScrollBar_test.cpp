#include "ui/board/MapScrollBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The rectangles a widget was asked to paint.
struct PaintedRects : QObject {
    QList<QRect> rects;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};

// The map's scroll bar at its size in the board window, in a window of its own.
struct Bar {
    QWidget window;
    MapScrollBar *bar;
    PaintedRects painted;
    explicit Bar(Qt::Orientation orientation, QStyle *style = nullptr) : bar(new MapScrollBar(orientation, &window))
    {
        if (style)
            bar->setStyle(style);
        const QSize size = orientation == Qt::Vertical ? QSize(17, 601) : QSize(705, 17);
        bar->setGeometry(QRect(QPoint(0, 0), size));
        bar->setRange(0, 100);
        bar->setPageStep(5);
        window.resize(size);
        window.show();
        bar->installEventFilter(&painted);
    }
    void Paint() { QApplication::processEvents(); }
    // Where the style puts the slider of this vertical bar at `value`, worked out apart from the bar.
    QRect SliderAt(int value) const
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = 5;
        option.sliderPosition = option.sliderValue = value;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    }
    // What the window's backing store holds: what the screen shows.
    QImage Shown() { return window.screen()->grabWindow(window.winId()).toImage(); }
};

} // namespace

class MapScrollBar_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(u"fusion"_s); }

    // However the values come, the bar ends up as a whole repaint at its last value shows it.
    void showsWhatAWholePaintShows_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<QList<int>>>("values"); // each inner list is set before one paint
        QTest::newRow("a step down") << Qt::Vertical << 50 << QList<QList<int>>{{51}};
        QTest::newRow("a step up") << Qt::Vertical << 50 << QList<QList<int>>{{49}};
        QTest::newRow("steps in a row") << Qt::Vertical << 10 << QList<QList<int>>{{11}, {12}, {13}, {14}};
        QTest::newRow("values with no paint between") << Qt::Vertical << 20 << QList<QList<int>>{{21, 30, 45}};
        QTest::newRow("a page, far from the last paint") << Qt::Vertical << 50 << QList<QList<int>>{{55}, {90}};
        QTest::newRow("to the end and back") << Qt::Vertical << 98 << QList<QList<int>>{{99}, {100}, {99}, {98}};
        QTest::newRow("from the start") << Qt::Vertical << 0 << QList<QList<int>>{{1}, {2}, {1}, {0}};
        QTest::newRow("horizontal steps") << Qt::Horizontal << 40 << QList<QList<int>>{{41}, {42}, {60}};
    }
    void showsWhatAWholePaintShows()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, start);
        QFETCH(QList<QList<int>>, values);
        Bar b(orientation);
        b.bar->setValue(start);
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        b.Paint();
        for (const QList<int> &beforePaint : values) {
            for (const int value : beforePaint)
                b.bar->setValue(value);
            b.Paint();
        }
        const QImage stepped = b.Shown();
        b.bar->update();
        b.Paint();
        const QImage whole = b.Shown();
        QCOMPARE(stepped, whole);
    }

    // Dragging the slider moves it sunken; what is left behind is the groove.
    void showsTheDraggedSlider()
    {
        Bar b(Qt::Vertical);
        b.bar->setValue(30);
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        b.Paint();
        const QPoint grip = b.SliderAt(30).center();
        QTest::mousePress(b.bar, Qt::LeftButton, {}, grip);
        for (int dy = 6; dy <= 60; dy += 6) {
            QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, dy)),
                             b.bar->mapToGlobal(QPointF(grip + QPoint(0, dy))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(b.bar, &move);
            b.Paint();
        }
        QVERIFY(b.bar->isSliderDown());
        QVERIFY(b.bar->value() > 35);
        const QImage dragged = b.Shown();
        b.bar->update();
        b.Paint();
        QCOMPARE(dragged, b.Shown());
        QTest::mouseRelease(b.bar, Qt::LeftButton, {}, grip + QPoint(0, 60));
    }

    // A step between the ends paints the slider's two places, a small part of the bar.
    void aStepPaintsOnlyTheSlider()
    {
        Bar b(Qt::Vertical);
        b.bar->setValue(50);
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        b.Paint();
        b.painted.rects.clear();
        b.bar->setValue(51);
        b.Paint();
        QCOMPARE(b.painted.rects.size(), 1);
        const QRect step = b.painted.rects.first();
        QVERIFY2(step.height() < b.bar->height() / 4,
                 qPrintable(u"painted %1 of %2 rows"_s.arg(step.height()).arg(b.bar->height())));
        QVERIFY(step.contains(b.SliderAt(51)));
    }

    // At the ends, for a new range and in another style the bar repaints whole.
    void otherwiseTheWholeBar_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("newRange");
        QTest::newRow("to the end") << u"fusion"_s << 99 << 100 << false;
        QTest::newRow("from the start") << u"fusion"_s << 0 << 1 << false;
        QTest::newRow("a new range") << u"fusion"_s << 50 << 50 << true;
        QTest::newRow("windows style") << u"windows"_s << 50 << 51 << false;
    }
    void otherwiseTheWholeBar()
    {
        QFETCH(QString, style);
        QFETCH(int, start);
        QFETCH(int, value);
        QFETCH(bool, newRange);
        std::unique_ptr<QStyle> own(style == u"fusion"_s ? nullptr : QStyleFactory::create(style));
        if (style != u"fusion"_s && !own)
            QSKIP("this Qt has no such style");
        Bar b(Qt::Vertical, own.get());
        b.bar->setValue(start);
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        b.Paint();
        b.painted.rects.clear();
        if (newRange)
            b.bar->setRange(0, 200);
        else
            b.bar->setValue(value);
        b.Paint();
        QCOMPARE(b.painted.rects.size(), 1);
        QCOMPARE(b.painted.rects.first(), b.bar->rect());
    }
};

QTEST_MAIN(MapScrollBar_test)
#include "MapScrollBar_test.moc"
