#include "BoardWorld.h"

#include "ui/board/MapSurface.h"
#include "ui/board/frmOverview.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

MapSurface *picMapOf(frmMap &board)
{
    return board.findChild<MapSurface *>(u"picMap"_s);
}

QScrollBar *bar(frmMap &board, const QString &name)
{
    return board.findChild<QScrollBar *>(name);
}

void selectMap(BoardWorld &w, const QString &path)
{
    w.seams.fileDialog.choices.append(path);
    w.board.findChild<QPushButton *>(u"cmdMap"_s)->click();
    auto *surface = picMapOf(w.board);
    QTRY_VERIFY_WITH_TIMEOUT(!surface->IsLoading(), 20000);
}

void trigger(frmMap &board, const QString &item)
{
    QAction *action = board.findChild<QAction *>(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
}

QString zoomItem(double scale)
{
    return u"mnuZoom%1"_s.arg(int(std::lround(scale * 100)));
}

// Selects piece i and clicks on the map where the picture point `twips` is shown now.
void clickPicturePoint(frmMap &board, int i, QPointF twips)
{
    board.findChild<QListWidget *>(u"lstMech"_s)->setCurrentRow(i);
    MapSurface *surface = picMapOf(board);
    const QPointF at = surface->View().ToView(twips);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(std::lround(at.x())), int(std::lround(at.y()))));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class frmMap_Zoom_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_maps;
    QString m_map; ///< 1600 × 1200 pixels

private slots:
    void initTestCase()
    {
        // 10 twips a pixel, so that the picture points of the examples land on whole pixels.
        Twips::SetLogicalDpi(144);
        m_map = WritePicture(m_maps.path(), u"map.jpg"_s, 1600, 1200);
    }

    // The view menu comes after the menus of the layout, with the zoom's items; 100 % is the
    // start and shows the picture at its natural size.
    void viewMenu()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        QList<QAction *> menus = w.board.menuBar()->actions();
        // Only the help comes after it.
        QCOMPARE(menus.takeLast()->text(), u"ヘルプ"_s);
        QCOMPARE(menus.last()->text(), u"表示"_s);
        QCOMPARE(menus.first()->text(), u"メニュー"_s);
        const QList<std::pair<QString, QString>> items{
            {u"mnuZoom25"_s, u"25%"_s},   {u"mnuZoom50"_s, u"50%"_s},       {u"mnuZoom100"_s, u"100%"_s},
            {u"mnuZoom200"_s, u"200%"_s}, {u"mnuZoomFit"_s, u"全体表示"_s}, {u"mnuOverview"_s, u"全体図"_s}};
        const QList<QAction *> shown = menus.last()->menu()->actions();
        QList<QString> captions;
        for (QAction *a : shown)
            if (!a->isSeparator())
                captions << a->text();
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(captions.value(i), items[i].second);
            QVERIFY(w.board.findChild<QAction *>(items[i].first));
        }
        QCOMPARE(w.board.Zoom(), 1.0);
        QVERIFY(w.board.findChild<QAction *>(u"mnuZoom100"_s)->isChecked());
        QCOMPARE(w.board.findChild<QAction *>(u"mnuZoom100"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    }

    // A click at any zoom places the counter where a click at 100 % on the same point of
    // the picture does.
    void clickAtAZoom_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("vs");
        QTest::addColumn<int>("hs");
        QTest::newRow("25 %") << 0.25 << 0 << 0;
        QTest::newRow("50 %") << 0.5 << 0 << 0;
        QTest::newRow("50 %, scrolled") << 0.5 << 40 << 30;
        QTest::newRow("200 %") << 2.0 << 0 << 0;
        QTest::newRow("200 %, scrolled") << 2.0 << 10 << 20;
    }
    void clickAtAZoom()
    {
        QFETCH(double, scale);
        QFETCH(int, vs);
        QFETCH(int, hs);
        const QPointF point(4000, 3200); // picture pixel (400, 320)
        QTemporaryDir prog;
        BoardWorld natural(prog.path());
        natural.board.show();
        selectMap(natural, m_map);
        clickPicturePoint(natural.board, 3, point);
        const PieceState expected = natural.base.board().state.pieces[3];
        QCOMPARE(expected.counter, (BoardControl{3810, 3010, false}));

        QTemporaryDir prog2;
        BoardWorld zoomed(prog2.path());
        zoomed.board.show();
        selectMap(zoomed, m_map);
        trigger(zoomed.board, zoomItem(scale));
        QCOMPARE(zoomed.board.Zoom(), scale);
        bar(zoomed.board, u"vsMap"_s)->setValue(vs);
        bar(zoomed.board, u"hsMap"_s)->setValue(hs);
        clickPicturePoint(zoomed.board, 3, point);
        QCOMPARE(zoomed.base.board().state.pieces[3], expected);
        // The counter is shown over that point, at the zoom's size or its least.
        const QRect counter = zoomed.board.findChild<QPushButton *>(u"cmdMech_3"_s)->geometry();
        const QPointF shownAt = picMapOf(zoomed.board)->View().ToView(point - QPointF(2.5, 2.5));
        QVERIFY(std::abs(QRectF(counter).center().x() - shownAt.x()) <= 1);
        QVERIFY(std::abs(QRectF(counter).center().y() - shownAt.y()) <= 1);
        QVERIFY(counter.width() >= 18 && std::abs(counter.width() - std::max(18.0, 37.5 * scale)) <= 1);
    }

    // Above natural size too a click names a whole picture pixel, so that what is saved reads
    // back exactly: save, restore and save again give the same bytes.
    void clickAboveNaturalSizeIsAWholePixel_data()
    {
        QTest::addColumn<int>("ctrlPlus"); // presses of Ctrl++ from 100 %
        QTest::addColumn<double>("scale");
        QTest::newRow("150 %") << 1 << 1.5;
        QTest::newRow("200 %") << 2 << 2.0;
    }
    void clickAboveNaturalSizeIsAWholePixel()
    {
        QFETCH(int, ctrlPlus);
        QFETCH(double, scale);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, m_map);
        for (int i = 0; i < ctrlPlus; ++i)
            QTest::keyClick(&w.board, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(w.board.Zoom(), scale);
        MapSurface *surface = picMapOf(w.board);
        const QPoint clicks[] = {{301, 201}, {77, 333}, {500, 125}};
        for (int i = 0; i < 3; ++i) {
            w.board.findChild<QListWidget *>(u"lstMech"_s)->setCurrentRow(i);
            QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, clicks[i]);
            const BoardControl &counter = w.base.board().state.pieces[i].counter;
            // The counter's corner is 190 twips from the click, on a whole picture pixel.
            const double pixel = Twips::TwipsPerPixel();
            QCOMPARE(std::fmod(counter.Left + 190.0, pixel), 0.0);
            QCOMPARE(std::fmod(counter.Top + 190.0, pixel), 0.0);
        }
        const QString first = m_maps.filePath(u"zoomed-%1.log"_s.arg(ctrlPlus));
        w.seams.fileDialog.choices.append(first);
        w.board.findChild<QPushButton *>(u"cmdSave"_s)->click();

        QTemporaryDir prog2;
        BoardWorld again(prog2.path());
        again.restore(first);
        const QString second = m_maps.filePath(u"again-%1.log"_s.arg(ctrlPlus));
        again.seams.fileDialog.choices.append(second);
        again.board.findChild<QPushButton *>(u"cmdSave"_s)->click();
        QVERIFY(!contentOf(first).isEmpty());
        QCOMPARE(contentOf(second), contentOf(first));
    }

    // The list's double-click sets the vertical scroll value as at natural size: a piece in
    // the middle of the map comes to the middle of the viewport at 50 % too.
    void doubleClickAtHalf()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        const QString tall = WritePicture(m_maps.path(), u"tall.jpg"_s, 1600, 4002);
        selectMap(w, tall);
        trigger(w.board, u"mnuZoom50"_s);
        // A counter whose Top is half the picture's height.
        clickPicturePoint(w.board, 2, QPointF(8000, 20200));
        QCOMPARE(w.base.board().state.pieces[2].counter.Top, 20010.f);
        QScrollBar *vsMap = bar(w.board, u"vsMap"_s);
        vsMap->setValue(3);
        QListWidget *list = w.board.findChild<QListWidget *>(u"lstMech"_s);
        list->setFocus();
        // A real double-click: the first press selects, the second comes as a double-click.
        const QPoint entry = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
        QCOMPARE(vsMap->value(), 50);
        QPushButton *counter = w.board.findChild<QPushButton *>(u"cmdMech_2"_s);
        QCOMPARE(w.board.focusWidget(), counter);
        const QWidget *frame = picMapOf(w.board)->parentWidget();
        const QRect inFrame(counter->mapTo(frame, QPoint(0, 0)), counter->size());
        QVERIFY2(inFrame.top() <= frame->height() / 2 && inFrame.bottom() >= frame->height() / 2,
                 qPrintable(QString::number(inFrame.top())));
    }

    // The same moves give the same board log at 50 % as at 100 %.
    void logAtHalfIsTheSame()
    {
        QByteArray logs[2];
        for (int pass = 0; pass < 2; ++pass) {
            QTemporaryDir prog;
            BoardWorld w(prog.path());
            w.board.show();
            selectMap(w, m_map);
            if (pass == 1)
                trigger(w.board, u"mnuZoom50"_s);
            clickPicturePoint(w.board, 0, QPointF(2000, 3000));
            QTest::keyClick(picMapOf(w.board), Qt::Key_2);
            QTest::keyClick(picMapOf(w.board), Qt::Key_5, Qt::ShiftModifier);
            clickPicturePoint(w.board, 5, QPointF(9000, 7000));
            QTest::keyClick(picMapOf(w.board), Qt::Key_4);
            clickPicturePoint(w.board, 7, QPointF(12000, 1000));
            w.board.findChild<QPushButton *>(u"cmdErase"_s)->click();
            clickPicturePoint(w.board, 9, QPointF(15000, 11000));
            const QString path = m_maps.filePath(u"pass%1.log"_s.arg(pass));
            w.seams.fileDialog.choices.append(path);
            w.board.findChild<QPushButton *>(u"cmdSave"_s)->click();
            logs[pass] = contentOf(path);
        }
        QVERIFY(!logs[0].isEmpty());
        QCOMPARE(logs[1], logs[0]);
    }

    // Ctrl+wheel zooms in and out around the mouse: the picture point under it stays there,
    // as near as the scroll bars' steps allow.
    void ctrlWheelAroundTheMouse()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, m_map);
        MapSurface *surface = picMapOf(w.board);
        const QPointF mouse(300, 200); // in the viewport
        const auto pointUnderMouse = [&] {
            MapView view = surface->View();
            view.offset = surface->pos();
            return view.ToPicture(mouse);
        };
        const QPointF before = pointUnderMouse();
        const auto wheel = [&](int delta) {
            QWheelEvent event(surface->mapFromParent(mouse), surface->mapToGlobal(surface->mapFromParent(mouse)),
                              QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(surface, &event);
        };
        wheel(120);
        QCOMPARE(w.board.Zoom(), 1.5);
        // One scroll step of the zoomed picture is (2400 − 1052) / 100 ≈ 13.5 pixels wide.
        QVERIFY(std::abs(pointUnderMouse().x() - before.x()) <= 14 * 10 / 1.5);
        QVERIFY(std::abs(pointUnderMouse().y() - before.y()) <= 14 * 10 / 1.5);
        wheel(-60); // half a notch: nothing yet
        QCOMPARE(w.board.Zoom(), 1.5);
        wheel(-60);
        wheel(-120);
        QCOMPARE(w.board.Zoom(), 0.75);
        QVERIFY(!w.board.findChild<QAction *>(u"mnuZoom100"_s)->isChecked());
        // Without Ctrl the wheel still scrolls by the small change.
        const int v = bar(w.board, u"vsMap"_s)->value();
        QWheelEvent plain(QPointF(10, 10), surface->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &plain);
        QCOMPARE(bar(w.board, u"vsMap"_s)->value(), v + 1);
        QCOMPARE(w.board.Zoom(), 0.75);
    }

    void keys()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        QApplication::setActiveWindow(&w.board);
        QVERIFY(QTest::qWaitForWindowActive(&w.board));
        selectMap(w, m_map);
        QTest::keyClick(&w.board, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w.board.Zoom(), 0.75);
        QTest::keyClick(&w.board, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&w.board, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(w.board.Zoom(), 1.5);
        QTest::keyClick(&w.board, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(w.board.Zoom(), 1.0);
        QCOMPARE(picMapOf(w.board)->size(), QSize(1600, 1200));
    }

    // Fit shows the whole map in the middle of the view, with nothing to scroll, and fits
    // again a map of another size.
    void fit()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, m_map);
        bar(w.board, u"vsMap"_s)->setValue(60);
        trigger(w.board, u"mnuZoomFit"_s);
        MapSurface *surface = picMapOf(w.board);
        const QSize frame = surface->parentWidget()->size();
        QCOMPARE(surface->width(), frame.width());
        QVERIFY(surface->height() <= frame.height());
        QCOMPARE(surface->pos(), QPoint(0, (frame.height() - surface->height()) / 2));
        QCOMPARE(bar(w.board, u"vsMap"_s)->value(), 0);
        QVERIFY(w.board.findChild<QAction *>(u"mnuZoomFit"_s)->isChecked());
        selectMap(w, WritePicture(m_maps.path(), u"tall2.jpg"_s, 800, 2400));
        QCOMPARE(surface->height(), frame.height());
        QVERIFY(surface->width() <= frame.width());
        // Positions stay twips of the picture at natural size.
        QCOMPARE(surface->Height, 24000.f);
    }

    // The window grows: the map view takes the room, the panel keeps its layout at the right
    // edge; it never gets smaller than its layout.
    void resizing()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        const QSize start = w.board.size();
        QCOMPARE(w.board.minimumSize(), start);
        QWidget *client = w.board.centralWidget();
        QCOMPARE(client->size(), QSize(1391, 960));
        auto *cmdEnd = w.board.findChild<QPushButton *>(u"cmdEnd"_s);
        auto *list = w.board.findChild<QListWidget *>(u"lstMech"_s);
        QWidget *frame = picMapOf(w.board)->parentWidget();
        const QRect endBefore = cmdEnd->geometry();
        const QRect listBefore = list->geometry();
        const QRect frameBefore = frame->geometry();
        const QRect vsBefore = bar(w.board, u"vsMap"_s)->geometry();
        const QRect hsBefore = bar(w.board, u"hsMap"_s)->geometry();

        w.board.resize(start + QSize(300, 200));
        QTRY_COMPARE(client->width(), 1391 + 300);
        QCOMPARE(cmdEnd->geometry(), endBefore.translated(300, 0));
        QCOMPARE(list->geometry(), listBefore.translated(300, 0));
        QCOMPARE(frame->geometry(), frameBefore.adjusted(0, 0, 300, 200));
        QCOMPARE(bar(w.board, u"vsMap"_s)->geometry(), vsBefore.translated(300, 0).adjusted(0, 0, 0, 200));
        QCOMPARE(bar(w.board, u"hsMap"_s)->geometry(), hsBefore.translated(0, 200).adjusted(0, 0, 300, 0));

        // The scroll formula takes the viewport's new size.
        selectMap(w, m_map);
        bar(w.board, u"vsMap"_s)->setValue(100);
        QCOMPARE(picMapOf(w.board)->Top, -(12000.f - 11000.f));

        w.board.resize(start - QSize(100, 100));
        QCOMPARE(w.board.size(), start);
    }

    // Size, place and zoom come back at the next start; a first start has the layout's.
    void settingsComeBack()
    {
        QTemporaryDir prog;
        QSize grown;
        {
            BoardWorld w(prog.path());
            w.board.show();
            grown = w.board.size() + QSize(120, 80);
            w.board.resize(grown);
            QTRY_COMPARE(w.board.size(), grown);
            trigger(w.board, u"mnuZoom50"_s);
            w.board.close();
        }
        {
            BoardWorld w(prog.path());
            QCOMPARE(w.board.size(), grown);
            QCOMPARE(w.board.Zoom(), 0.5);
            QVERIFY(w.board.findChild<QAction *>(u"mnuZoom50"_s)->isChecked());
            trigger(w.board, u"mnuZoomFit"_s);
            w.board.close();
        }
        {
            BoardWorld w(prog.path());
            w.board.show();
            selectMap(w, m_map);
            QVERIFY(w.board.findChild<QAction *>(u"mnuZoomFit"_s)->isChecked());
            QCOMPARE(picMapOf(w.board)->width(), picMapOf(w.board)->parentWidget()->width());
        }
        QTemporaryDir fresh;
        BoardWorld first(fresh.path());
        QCOMPARE(first.board.Zoom(), 1.0);
        QCOMPARE(first.board.size(), first.board.minimumSize());
    }

    // The first map at a zoom kept from the last run shows as it does once that zoom is
    // chosen from the menu: from its top-left corner, the scroll bars where the picture is.
    void keptZoomFirstMap_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("25 %") << 0.25;
        QTest::newRow("50 %") << 0.5;
        QTest::newRow("200 %") << 2.0;
    }
    void keptZoomFirstMap()
    {
        QFETCH(double, scale);
        // Larger than the viewport (1052 × 900 pixels) at every zoom of the table.
        static const QString large = WritePicture(m_maps.path(), u"large.jpg"_s, 4800, 4000);
        QTemporaryDir prog;
        {
            BoardWorld last(prog.path());
            last.board.show();
            trigger(last.board, zoomItem(scale));
            last.board.close();
        }
        BoardWorld w(prog.path());
        w.board.show();
        QCOMPARE(w.board.Zoom(), scale);
        selectMap(w, large);
        MapSurface *surface = picMapOf(w.board);
        struct Placement {
            QRect geometry;
            float Left, Top;
            int v, h;
            bool operator==(const Placement &) const = default;
        };
        const auto placement = [&] {
            return Placement{surface->geometry(), surface->Left, surface->Top, bar(w.board, u"vsMap"_s)->value(),
                             bar(w.board, u"hsMap"_s)->value()};
        };
        const auto text = [](const Placement &p) {
            return u"at (%1, %2) %3 × %4, Left %5 Top %6, bars %7 / %8"_s.arg(p.geometry.x())
                .arg(p.geometry.y())
                .arg(p.geometry.width())
                .arg(p.geometry.height())
                .arg(p.Left)
                .arg(p.Top)
                .arg(p.v)
                .arg(p.h);
        };
        QWidget *viewport = surface->parentWidget();
        const Placement first = placement();
        const QImage firstShown = viewport->grab().toImage();
        trigger(w.board, zoomItem(scale));
        const Placement chosen = placement();
        QVERIFY2(first == chosen, qPrintable(text(first) + u", then "_s + text(chosen)));
        QVERIFY2(first.geometry.topLeft() == QPoint(0, 0), qPrintable(text(first)));
        QCOMPARE(first.geometry.size(), QSize(int(std::lround(4800 * scale)), int(std::lround(4000 * scale))));
        // What the viewport shows is the same too: no grey beside the picture.
        QCOMPARE(viewport->grab().toImage(), firstShown);
    }

    // Counters shrink with the map down to their least size, and grow above natural size.
    void countersScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("side");
        QTest::newRow("200 %") << 2.0 << 75;
        QTest::newRow("100 %") << 1.0 << 38;
        QTest::newRow("50 %") << 0.5 << 19;
        QTest::newRow("25 %: the least") << 0.25 << 18;
    }
    void countersScale()
    {
        QFETCH(double, scale);
        QFETCH(int, side);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, m_map);
        clickPicturePoint(w.board, 0, QPointF(4000, 4000));
        trigger(w.board, zoomItem(scale));
        auto *counter = w.board.findChild<QPushButton *>(u"cmdMech_0"_s);
        QVERIFY(std::abs(counter->width() - side) <= 1);
        QCOMPARE(counter->width(), counter->height());
        QVERIFY(counter->font().pointSizeF() >= 7.0);
        // Saved positions do not change with the zoom.
        QCOMPARE(w.base.board().state.pieces[0].counter, (BoardControl{3810, 3810, false}));
    }

    // The overview shows each piece as a dot of its colour, follows the board at once and
    // moves the view where it is clicked.
    void overview()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, m_map);
        trigger(w.board, u"mnuOverview"_s);
        auto *overview = w.board.findChild<frmOverview *>(u"frmOverview"_s);
        QVERIFY(overview);
        QVERIFY(overview->isVisible());
        QVERIFY(!overview->isModal());
        QCOMPARE(overview->windowTitle(), u"全体図"_s);
        QCOMPARE(overview->size(), QSize(320, 240));

        clickPicturePoint(w.board, 4, QPointF(10000, 6000));
        QApplication::processEvents();
        // The counter's centre, (10000 − 2.5, 6000 − 2.5) twips, is at a fifth of a pixel a twip.
        const QPoint dot(int(std::lround(9997.5 / 10 * 0.2)), int(std::lround(5997.5 / 10 * 0.2)));
        QImage shot = overview->grab().toImage();
        QCOMPARE(shot.pixelColor(dot + QPoint(3, 3)), QColor(Qt::red));

        // The view's rectangle follows the scroll bars: at the right end its left edge stands at
        // (1600 − 1052) × 0.2 ≈ 110 pixels.
        const auto yellowNear = [&](int x, int y) {
            const QImage now = overview->grab().toImage();
            for (int dx = -3; dx <= 3; ++dx)
                if (now.pixelColor(x + dx, y) == QColor(0xFF, 0xFF, 0x00))
                    return true;
            return false;
        };
        QVERIFY(!yellowNear(110, 90));
        bar(w.board, u"hsMap"_s)->setValue(100);
        QApplication::processEvents();
        QVERIFY(yellowNear(110, 90));

        QTest::mouseClick(overview, Qt::LeftButton, Qt::NoModifier, QPoint(160, 120));
        // The viewport's centre goes as near as the scroll bars allow to picture pixel (800, 600).
        MapView view = picMapOf(w.board)->View();
        view.offset = picMapOf(w.board)->pos();
        const QWidget *frame = picMapOf(w.board)->parentWidget();
        const QPointF centre = view.ToPicture(QPointF(frame->width() / 2.0, frame->height() / 2.0));
        QVERIFY2(std::abs(centre.x() - 8000) <= 60 && std::abs(centre.y() - 6000) <= 60,
                 qPrintable(u"%1, %2"_s.arg(centre.x()).arg(centre.y())));
    }
};

QTEST_MAIN(frmMap_Zoom_test)
#include "frmMap_Zoom_test.moc"
