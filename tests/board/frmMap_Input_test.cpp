#include "BoardWorld.h"

#include "ui/board/MapSurface.h"
#include "ui/widgets/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

using namespace Qt::StringLiterals;

// The map, the counters, the viewport and the heat scale as the mouse and the keyboard reach
// them: what each one does with the wheel, Shift, a double click, Tab and Escape.
class frmMap_Input_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_prog;
    QTemporaryDir m_maps;

    static QScrollBar *bar(BoardWorld &w, const QString &name) { return w.control<QScrollBar>(name); }

    static void wheel(QWidget *target, QPointF at, QPoint delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(target, &event);
    }

    // The example map with its grid, shown.
    void showHexMap(BoardWorld &w)
    {
        const QString map = m_maps.filePath(u"map_hex.jpg"_s);
        if (!QFile::exists(map)) {
            QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES "/map_hex.jpg"), map));
            QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES "/map_hex.jpg.grid"), map + u".grid"_s));
        }
        w.selectMap(map);
    }

    // The view pixel of picture twips, in the map's own pixels.
    static QPoint viewPoint(BoardWorld &w, QPointF twips)
    {
        const QPointF at = w.picMap()->View().ToView(twips);
        return QPoint(int(std::lround(at.x())), int(std::lround(at.y())));
    }

private slots:
    void initTestCase() { Twips::SetLogicalDpi(96); }

    // With Shift, or turned sideways, the wheel over the map moves the horizontal bar.
    void shiftWheelScrollsAcross()
    {
        BoardWorld w(m_prog.path());
        w.selectMap(WritePicture(m_maps.path(), u"wide.jpg"_s, 1500, 1200));
        wheel(w.picMap(), QPointF(10, 10), QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(bar(w, u"hsMap"_s)->value(), 1);
        QCOMPARE(bar(w, u"vsMap"_s)->value(), 0);
        wheel(w.picMap(), QPointF(10, 10), QPoint(-120, 0), Qt::NoModifier);
        QCOMPARE(bar(w, u"hsMap"_s)->value(), 2);
        wheel(w.picMap(), QPointF(10, 10), QPoint(0, 120), Qt::NoModifier);
        QCOMPARE(bar(w, u"vsMap"_s)->value(), 0); // at the top already
        QCOMPARE(bar(w, u"hsMap"_s)->value(), 2);
    }

    // The viewport around a small picture takes the wheel as the map does, Ctrl+wheel included.
    void wheelOverTheBareViewport()
    {
        BoardWorld w(m_prog.path());
        w.selectMap(WritePicture(m_maps.path(), u"small.jpg"_s, 200, 150));
        QWidget *frame = w.control<QWidget>(u"picFrame"_s);
        QVERIFY(frame);
        const QPointF bare(frame->width() - 10, frame->height() - 10);
        QVERIFY(!w.picMap()->geometry().contains(bare.toPoint()));
        wheel(frame, bare, QPoint(0, -120), Qt::NoModifier);
        QCOMPARE(bar(w, u"vsMap"_s)->value(), 1);
        wheel(frame, bare, QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(w.board.Zoom(), 1.5);
    }

    // A double click is two presses: its own event places nothing more.
    void doubleClickIsNoPress()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        w.lstMech()->setCurrentRow(0);
        QTest::mouseDClick(w.picMap(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QVERIFY(w.base.board().state.pieces[0].counter.PutAway);
        QCOMPARE(w.base.session.history().Count(), 0);
        w.place(0, QPoint(100, 100));
        QVERIFY(!w.base.board().state.pieces[0].counter.PutAway);
        QCOMPARE(w.base.session.history().Count(), 1);
        QCOMPARE(w.board.focusWidget(), w.picMap());
    }

    // Shift pressed over a map with a grid shows the range to the hex under the mouse, in the
    // map, on a counter or on the heat scale; the mouse leaving the map takes it away.
    void shiftPressShowsTheRange_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("map") << u"picMap"_s;
        QTest::newRow("counter") << u"cmdMech_0"_s;
        QTest::newRow("heat scale") << u"picSlider"_s;
    }
    void shiftPressShowsTheRange()
    {
        QFETCH(QString, focus);
        BoardWorld w(m_prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        showHexMap(w);
        w.place(0, QPoint(200, 200));
        auto *label = w.control<QLabel>(u"lblRange"_s);
        QVERIFY(!label->isVisible());

        QCursor::setPos(w.picMap()->mapToGlobal(QPoint(400, 300)));
        QWidget *target = w.control<QWidget>(focus);
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(label->isVisible());
        QVERIFY2(label->text().endsWith(u"ヘクス"_s), qPrintable(label->text()));
        QTest::keyRelease(target, Qt::Key_Shift);
        QVERIFY(!label->isVisible());

        QTest::keyPress(target, Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(label->isVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.picMap(), &leave);
        QVERIFY(!label->isVisible());
        QTest::keyRelease(target, Qt::Key_Shift);
    }

    // Without a grid, Shift changes nothing on the map and a counter has no tooltip.
    void withoutAGridShiftAndTooltipsAreQuiet()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        w.selectMap(WritePicture(m_maps.path(), u"plain.jpg"_s, 1500, 1200));
        w.place(0, QPoint(200, 200));
        QCursor::setPos(w.picMap()->mapToGlobal(QPoint(400, 300)));
        QTest::keyPress(w.picMap(), Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(!w.control<QLabel>(u"lblRange"_s)->isVisible());
        QTest::keyRelease(w.picMap(), Qt::Key_Shift);

        QToolTip::hideText();
        QPushButton *counter = w.counter(0);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), counter->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(counter, &help);
        QVERIFY(!help.isAccepted());
        QVERIFY(!QToolTip::isVisible());
    }

    // Tab leaves the map and a counter as it leaves any control; the board stays as it was.
    void tabMovesTheFocusOn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("map") << u"picMap"_s;
        QTest::newRow("counter") << u"cmdMech_0"_s;
        QTest::newRow("heat scale") << u"picSlider"_s;
    }
    void tabMovesTheFocusOn()
    {
        QFETCH(QString, from);
        BoardWorld w(m_prog.path());
        w.board.show();
        QApplication::setActiveWindow(&w.board);
        QVERIFY(QTest::qWaitForWindowActive(&w.board));
        w.place(0, QPoint(200, 200));
        const Board before = w.base.board();
        QWidget *target = w.control<QWidget>(from);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != target);
        QVERIFY(w.base.board() == before);
    }

    // Escape on the map or on a counter ends the program, as anywhere in the board window.
    void escapeEndsTheProgram_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("map") << u"picMap"_s;
        QTest::newRow("counter") << u"cmdMech_0"_s;
        QTest::newRow("heat scale") << u"picSlider"_s;
    }
    void escapeEndsTheProgram()
    {
        QFETCH(QString, from);
        BoardWorld w(m_prog.path());
        w.board.show();
        QApplication::setActiveWindow(&w.board);
        QVERIFY(QTest::qWaitForWindowActive(&w.board));
        w.place(0, QPoint(200, 200));
        QWidget *target = w.control<QWidget>(from);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!w.board.isVisible());
    }
};

QTEST_MAIN(frmMap_Input_test)
#include "frmMap_Input_test.moc"
