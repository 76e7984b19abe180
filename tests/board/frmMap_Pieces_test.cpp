#include "BoardWorld.h"

#include "ui/board/MapSurface.h"
#include "ui/widgets/GraphicalButton.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(BoardControl)

namespace {

// The colour at a point of the picture box, counters included.
QColor colorAt(BoardDriver &w, QPoint pixel)
{
    return w.picMap()->grab(QRect(pixel, QSize(1, 1))).toImage().pixelColor(0, 0);
}

// A press on counter i at its middle, moved past the drag distance and then to `to` (pixels
// of the picture box) with the button held, as the mouse sends it: to the pressed counter.
// Returns where the mouse is, in the counter's pixels.
QPoint dragCounterTo(BoardDriver &w, int i, QPoint to)
{
    QPushButton *counter = w.counter(i);
    const QPoint start = counter->rect().center();
    QTest::mousePress(counter, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(counter, start + QPoint(QApplication::startDragDistance(), 0));
    const QPoint end = counter->mapFrom(w.picMap(), to);
    QTest::mouseMove(counter, end);
    return end;
}

} // namespace

class frmMap_Pieces_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_prog;
    QTemporaryDir m_maps;

private slots:
    void initTestCase()
    {
        // 10 twips a pixel, so that the clicks of the examples land on whole pixels.
        Twips::SetLogicalDpi(144);
    }

    void countersAtStart()
    {
        BoardWorld w(m_prog.path());
        for (int i = 0; i < 24; ++i) {
            QPushButton *counter = w.counter(i);
            QVERIFY(counter);
            QCOMPARE(counter->parentWidget(), w.picMap());
            QCOMPARE(counter->text(), QString::number(i + 1));
            QCOMPARE(counter->font().pointSizeF(), 11.25);
            QCOMPARE(qobject_cast<GraphicalButton *>(counter)->BackColor(), qint32(0x000000FF));
            QVERIFY(!counter->isVisibleTo(w.picMap()));
            const PieceState &p = w.base.board().state.pieces[i];
            QVERIFY(p.counter.PutAway && p.facing.PutAway && p.twist.PutAway);
        }
    }

    void placingClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left button") << int(Qt::LeftButton);
        QTest::newRow("right button") << int(Qt::RightButton);
        QTest::newRow("middle button") << int(Qt::MiddleButton);
    }
    // Click at (1000, 2000) with piece 3: counter and both markers at (810, 1810), the
    // markers hidden under the counter.
    void placingClick()
    {
        QFETCH(int, button);
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200), Qt::MouseButton(button));
        const PieceState &p = w.base.board().state.pieces[3];
        const BoardControl placed{810, 1810, false};
        QCOMPARE(p.counter, placed);
        QCOMPARE(p.facing, placed);
        QCOMPARE(p.twist, placed);
        QPushButton *counter = w.counter(3);
        QVERIFY(counter->isVisible());
        QCOMPARE(counter->geometry(), QRect(81, 181, 38, 38));
        // Inside the markers' circle, yet the counter's red shows.
        QCOMPARE(colorAt(w, QPoint(88, 188)), QColor(Qt::red));
        QCOMPARE(w.base.board().state.pieces[2], BoardState().pieces[2]);
    }

    void directionKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<bool>("onCounter");
        QTest::addColumn<BoardControl>("facing");
        QTest::addColumn<BoardControl>("twist");
        const BoardControl under{810, 1810, false};
        const BoardControl upperRight{1360, 1600, false};
        const BoardControl down{880, 2460, false};
        const Qt::KeyboardModifiers none;
        QTest::newRow("digit 2") << int(Qt::Key_2) << none << false << upperRight << under;
        QTest::newRow("shift digit 2") << int(Qt::Key_2) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << under
                                       << upperRight;
        QTest::newRow("keypad 4") << int(Qt::Key_4) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << down
                                  << under;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << none << false << under << down;
        QTest::newRow("ctrl digit 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << under
                                      << under;
        QTest::newRow("alt digit 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::AltModifier) << false << under
                                     << under;
        QTest::newRow("up arrow") << int(Qt::Key_Up) << none << false << under << under;
        QTest::newRow("keypad 7 is the heat scale's")
            << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << under << under;
        QTest::newRow("digit 2 on a counter") << int(Qt::Key_2) << none << true << upperRight << under;
        QTest::newRow("left arrow on a counter") << int(Qt::Key_Left) << none << true << under << down;
    }
    void directionKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(bool, onCounter);
        QFETCH(BoardControl, facing);
        QFETCH(BoardControl, twist);
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200));
        // The keys act on the piece selected in the list, whichever counter has them.
        QWidget *target = onCounter ? static_cast<QWidget *>(w.counter(3)) : w.picMap();
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), mods);
        const PieceState &p = w.base.board().state.pieces[3];
        QCOMPARE(p.counter, (BoardControl{810, 1810, false}));
        QCOMPARE(p.facing, facing);
        QCOMPARE(p.twist, twist);
        QCOMPARE(w.board.focusWidget(), w.picMap());
    }

    // The markers are drawn on the map, the twist marker above the facing marker.
    void markersDrawn()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200));
        QTest::keyClick(w.picMap(), Qt::Key_2);    // facing to (1360, 1600)
        QTest::keyClick(w.picMap(), Qt::Key_Left); // twist to (880, 2460)
        const QColor window = w.picMap()->palette().color(QPalette::Base);
        const QColor paleBlue(0xC0, 0xC0, 0xFF);
        QCOMPARE(colorAt(w, QPoint(148, 172)), window);
        QCOMPARE(colorAt(w, QPoint(100, 258)), paleBlue);
        QTest::keyClick(w.picMap(), Qt::Key_2, Qt::ShiftModifier); // twist onto the facing side
        QCOMPARE(colorAt(w, QPoint(148, 172)), paleBlue);
        QVERIFY(colorAt(w, QPoint(100, 258)) != paleBlue);
        w.board.findChild<QPushButton *>(u"cmdMill"_s)->click();
        QCOMPARE(colorAt(w, QPoint(148, 172)), window);
        w.board.findChild<QPushButton *>(u"cmdPoint"_s)->click();
        QVERIFY(colorAt(w, QPoint(148, 172)) != window);
    }

    // cmdErase with piece 5: its counter at Top 30000, its markers at (1200, 30000); no other
    // piece moves.
    void eraseSelected()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(4, QPoint(300, 300));
        w.place(5, QPoint(100, 200));
        const PieceState before4 = w.base.board().state.pieces[4];
        w.board.findChild<QPushButton *>(u"cmdErase"_s)->click();
        const PieceState &p = w.base.board().state.pieces[5];
        QCOMPARE(p.counter, (BoardControl{810, 30000, true}));
        QCOMPARE(p.facing, (BoardControl{1200, 30000, true}));
        QCOMPARE(p.twist, (BoardControl{1200, 30000, true}));
        QVERIFY(!w.counter(5)->isVisible());
        QCOMPARE(w.base.board().state.pieces[4], before4);
        QVERIFY(w.counter(4)->isVisible());
    }

    void clearAll()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(23, QPoint(100, 200));
        QTest::keyClick(w.picMap(), Qt::Key_3);
        w.board.findChild<QPushButton *>(u"cmdClear"_s)->click();
        const PieceState &p = w.base.board().state.pieces[23];
        for (const BoardControl &c : {p.counter, p.facing, p.twist})
            QCOMPARE(c, (BoardControl{5520, 30000, true}));
        QVERIFY(!w.counter(23)->isVisible());
    }

    void menuItemsRunTheirButtons_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("button");
        QTest::newRow("mnuErase") << u"mnuErase"_s << u"cmdErase"_s;
        QTest::newRow("mnuClear") << u"mnuClear"_s << u"cmdClear"_s;
        QTest::newRow("mnuMill") << u"mnuMill"_s << u"cmdMill"_s;
        QTest::newRow("mnuPoint") << u"mnuPoint"_s << u"cmdPoint"_s;
    }
    void menuItemsRunTheirButtons()
    {
        QFETCH(QString, menu);
        QFETCH(QString, button);
        BoardState results[2];
        for (int pass = 0; pass < 2; ++pass) {
            BoardWorld w(m_prog.path());
            for (int i : {0, 5}) {
                w.place(i, QPoint(100 + 60 * i, 200));
                QTest::keyClick(w.picMap(), Qt::Key_1);
                QTest::keyClick(w.picMap(), Qt::Key_End);
            }
            const BoardState before = w.base.board().state;
            if (pass == 0)
                w.board.findChild<QAction *>(menu)->trigger();
            else
                w.board.findChild<QPushButton *>(button)->click();
            QVERIFY(w.base.board().state != before);
            results[pass] = w.base.board().state;
        }
        QCOMPARE(results[0], results[1]);
    }

    void doubleClick_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("click"); // pixel of the placing click; (-1, -1): never placed
        QTest::addColumn<int>("value");    // vsMap afterwards, from 7
        QTest::newRow("put away") << QSize(600, 900) << QPoint(-1, -1) << 7;
        QTest::newRow("Top 4500 of 9000") << QSize(600, 900) << QPoint(100, 469) << 50;
        QTest::newRow("near the top edge clamps to 0") << QSize(600, 900) << QPoint(5, 5) << 0;
        QTest::newRow("low on a tall map") << QSize(600, 3500) << QPoint(100, 3200) << 91;
    }
    void doubleClick()
    {
        QFETCH(QSize, picture);
        QFETCH(QPoint, click);
        QFETCH(int, value);
        BoardWorld w(m_prog.path());
        w.board.show();
        w.selectMap(WritePicture(m_maps.path(), u"d.jpg"_s, picture.width(), picture.height()));
        QScrollBar *vsMap = w.board.findChild<QScrollBar *>(u"vsMap"_s);
        vsMap->setValue(7);
        if (click.x() >= 0)
            w.place(2, click);
        QListWidget *list = w.lstMech();
        list->setCurrentRow(2);
        list->setFocus();
        // A real double-click: the first press selects, the second comes as a double-click.
        const QPoint entry = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
        QCOMPARE(vsMap->value(), value);
        QCOMPARE(w.board.focusWidget() == w.counter(2), click.x() >= 0);
        QCOMPARE(w.picMap()->Top, float(-(w.picMap()->Height - 9000.f) * (double(value) / 100.0)));
    }

    // On a map taller than 30000 twips a piece placed low stays on the board: shown, its
    // markers turned and drawn.
    void lowOnATallMap()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.selectMap(WritePicture(m_maps.path(), u"tall.jpg"_s, 600, 3500));
        w.place(0, QPoint(100, 3200));
        QTest::keyClick(w.picMap(), Qt::Key_4);
        const PieceState &p = w.base.board().state.pieces[0];
        QCOMPARE(p.counter, (BoardControl{810, 31810, false}));
        QCOMPARE(p.facing, (BoardControl{880, 32460, false}));
        QVERIFY(w.counter(0)->isVisibleTo(&w.board));
        QCOMPARE(colorAt(w, QPoint(100, 3258)), w.picMap()->palette().color(QPalette::Base));
        w.board.findChild<QPushButton *>(u"cmdErase"_s)->click();
        QVERIFY(w.base.board().state.pieces[0].counter.PutAway);
        QVERIFY(!w.counter(0)->isVisibleTo(&w.board));
    }

    // Beyond 32767 twips the direction keys still compute right.
    void farCornerOfAWideMap()
    {
        BoardWorld w(m_prog.path());
        w.selectMap(WritePicture(m_maps.path(), u"wide.jpg"_s, 3600, 3600));
        w.place(1, QPoint(3400, 3300));
        QTest::keyClick(w.picMap(), Qt::Key_3);
        QCOMPARE(w.base.board().state.pieces[1].facing, (BoardControl{34360, 33160, false}));
    }

    // A click within 190 twips of the picture's edge gives a negative Top and Left.
    void clickNearTheEdge()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(0, QPoint(5, 10));
        QCOMPARE(w.base.board().state.pieces[0].counter, (BoardControl{-140, -90, false}));
        QCOMPARE(w.counter(0)->pos(), QPoint(-14, -9));
    }

    // Clicking a counter selects its piece and places nothing.
    void counterClickSelects()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200));
        w.lstMech()->setCurrentRow(0);
        const BoardState before = w.base.board().state;
        QTest::mouseClick(w.counter(3), Qt::LeftButton);
        QCOMPARE(w.lstMech()->currentRow(), 3);
        QCOMPARE(w.base.board().state, before);
        // Clicking on the map places the selected piece, even on top of another piece.
        w.lstMech()->setCurrentRow(0);
        QTest::mouseClick(w.picMap(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
        QCOMPARE(w.base.board().state.pieces[0].counter, w.base.board().state.pieces[3].counter);
    }

    // A counter dragged over the map and let go moves there: the placing step of that piece, one
    // step that one undo takes back, and the piece is then the chosen one.
    void dragMovesThePiece()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200));
        QTest::keyClick(w.picMap(), Qt::Key_2);
        w.lstMech()->setCurrentRow(0);
        const Board before = w.base.board();
        const qsizetype lines = w.base.session.record().size();
        const QPoint end = dragCounterTo(w, 3, QPoint(300, 250));
        // While the drag goes on, the map shows where the counter will land; nothing has moved.
        QVERIFY(w.picMap()->LandingShown());
        QCOMPARE(w.picMap()->LandingShown()->corner, QPointF(2810, 2310));
        QCOMPARE(w.base.board(), before);
        QTest::mouseRelease(w.counter(3), Qt::LeftButton, Qt::NoModifier, end);
        QVERIFY(!w.picMap()->LandingShown());
        const BoardControl placed{2810, 2310, false};
        const PieceState &p = w.base.board().state.pieces[3];
        QCOMPARE(p.counter, placed);
        QCOMPARE(p.facing, placed); // as a placing click gathers them
        QCOMPARE(p.twist, placed);
        QCOMPARE(w.counter(3)->geometry(), QRect(281, 231, 38, 38));
        QCOMPARE(w.lstMech()->currentRow(), 3);
        QCOMPARE(w.base.session.record().size(), lines + 1);
        QCOMPARE(RecordTexts(w.base.session.record()).last(), u"Start 未設定4を配置"_s);
        QCOMPARE(w.action(u"mnuUndo"_s)->text(), u"元に戻す：未設定4の配置"_s);
        w.action(u"mnuUndo"_s)->trigger();
        QCOMPARE(w.base.board(), before);
        QCOMPARE(w.counter(3)->geometry(), QRect(81, 181, 38, 38));
    }

    // A press and release on a counter that moves less than the drag distance is the click
    // that selects its piece, and moves nothing.
    void aShortMoveIsStillAClick()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200));
        w.lstMech()->setCurrentRow(0);
        const Board before = w.base.board();
        QPushButton *counter = w.counter(3);
        const QPoint start = counter->rect().center();
        const int shortOf = QApplication::startDragDistance() - 1;
        QTest::mousePress(counter, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(counter, start + QPoint(shortOf / 2, shortOf - shortOf / 2));
        QVERIFY(!w.picMap()->LandingShown());
        QTest::mouseRelease(counter, Qt::LeftButton, Qt::NoModifier,
                            start + QPoint(shortOf / 2, shortOf - shortOf / 2));
        QCOMPARE(w.lstMech()->currentRow(), 3);
        QCOMPARE(w.base.board(), before);
    }

    // A drag let go outside the map, or ended by Escape, moves nothing and selects nothing;
    // Escape then ends the drag, not the program.
    void aDragOffTheMapOrEscapedMovesNothing()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        // Active, so that Escape would reach the window's shortcut that ends the program.
        w.board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.board));
        w.place(3, QPoint(100, 200));
        w.lstMech()->setCurrentRow(0);
        const Board before = w.base.board();
        QPushButton *counter = w.counter(3);

        // Over the piece list, beside the map.
        QPoint end = dragCounterTo(w, 3, QPoint(300, 250));
        end = counter->mapFromGlobal(w.lstMech()->mapToGlobal(w.lstMech()->rect().center()));
        QTest::mouseMove(counter, end);
        QVERIFY(!w.picMap()->LandingShown());
        QTest::mouseRelease(counter, Qt::LeftButton, Qt::NoModifier, end);
        QCOMPARE(w.base.board(), before);
        QCOMPARE(w.lstMech()->currentRow(), 0);

        // Escape during the drag; the release afterwards, over the map, is no drop either.
        end = dragCounterTo(w, 3, QPoint(300, 250));
        QVERIFY(w.picMap()->LandingShown());
        QTest::keyClick(counter, Qt::Key_Escape);
        QVERIFY(!w.picMap()->LandingShown());
        QVERIFY(w.board.isVisible());
        QTest::mouseMove(counter, end + QPoint(5, 5));
        QVERIFY(!w.picMap()->LandingShown());
        QTest::mouseRelease(counter, Qt::LeftButton, Qt::NoModifier, end + QPoint(5, 5));
        QCOMPARE(w.base.board(), before);
        QCOMPARE(w.lstMech()->currentRow(), 0);

        // The next press is a click again.
        QTest::mouseClick(counter, Qt::LeftButton);
        QCOMPARE(w.lstMech()->currentRow(), 3);
        QCOMPARE(w.base.board(), before);
    }

    // Without a grid the markers stay where the keys put them, under the counters: a counter
    // placed on a marker hides it.
    void withoutAGridACounterHidesAMarker()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.place(3, QPoint(100, 200));
        QTest::keyClick(w.picMap(), Qt::Key_2); // facing to (1360, 1600): its middle at (148, 172)
        QCOMPARE(colorAt(w, QPoint(148, 172)), w.picMap()->palette().color(QPalette::Base));
        w.place(5, QPoint(148, 172));
        QCOMPARE(colorAt(w, QPoint(142, 168)), QColor(Qt::red));
        QVERIFY(!w.picMap()->findChild<QWidget *>(u"picMapAbove"_s) ||
                w.picMap()->findChild<QWidget *>(u"picMapAbove"_s)->isHidden());
    }

    void listAlwaysShowsItsPiece_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+click") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+click") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("plain click") << Qt::KeyboardModifiers(Qt::NoModifier);
    }
    // A click on the selected piece's entry, with any modifier, leaves it chosen and shown as
    // chosen: the next map click places the piece the list highlights.
    void listAlwaysShowsItsPiece()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        BoardWorld w(m_prog.path());
        w.board.show();
        QListWidget *list = w.lstMech();
        list->setCurrentRow(2);
        const QRect entry = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, entry.center());
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(2)});
        // The keyboard's Ctrl+Space, which toggles an entry, keeps it too.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(2)});
    }
};

QTEST_MAIN(frmMap_Pieces_test)
#include "frmMap_Pieces_test.moc"
