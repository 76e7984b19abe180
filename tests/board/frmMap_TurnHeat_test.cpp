/*
 * Drives the board window through real clicks and key presses and checks what the turn field and
 * the heat pointer show afterwards. Qt Test runs the private slots one by one, and a slot with a
 * matching "_data" function runs once for each row that function adds. Test functions build their
 * own Board, so turn and heat start afresh, and the heat tests reach their starting heat by
 * pressing Up. The tests that depend on keyboard focus first show the window and wait until it is
 * active.
 */
#include "core/board/HeatTable.h"
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/HeatScale.h"
#include "ui/board/frmMap.h"
#include "ui/widgets/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class frmMap_TurnHeat_test : public QObject {
    Q_OBJECT
private:
    // One directory serves the whole test object and is removed with it, so whatever a board
    // writes there is still present when the next test builds its board.
    QTemporaryDir m_prog;

    // Adds to the driver the widgets these tests use, found by object name. The window owns them,
    // so the pointers last only as long as this struct. Inside the test class its name hides the
    // game's own Board type, which is why that one is written ::Board below.
    struct Board : BoardDriver {
        explicit Board(const QString &prog) : BoardDriver(prog)
        {
            txtR = window.findChild<QLineEdit *>(u"txtR"_s);
            cmdPlus = window.findChild<QPushButton *>(u"cmdPlus"_s);
            cmdMinus = window.findChild<QPushButton *>(u"cmdMinus"_s);
            picSlider = window.findChild<HeatScale *>(u"picSlider"_s);
            cmdSlider = window.findChild<QPushButton *>(u"cmdSlider"_s);
        }
        // Bound before the constructor body runs, so the lookups there can already use it.
        frmMap &window = board;
        QLineEdit *txtR;
        QPushButton *cmdPlus;
        QPushButton *cmdMinus;
        HeatScale *picSlider;
        QPushButton *cmdSlider;
    };

    // The pointer shows a heat by its place and by its tooltip.
    static void verifyHeat(const Board &board, int heat)
    {
        // One heat point is 120 twips and a hotter pointer stands higher: heat 0 is at 3600, heat
        // 14 at 3600 - 1680 = 1920, heat 30 at 0.
        const float top = 3600.0f - 120.0f * float(heat);
        QCOMPARE(board.cmdSlider->toolTip(), HeatTable::ToolTip(top));
        // Checks the number apart from HeatTable, whose text is the expected value above. The "点/"
        // after the number keeps heat 1 from matching a text for 14.
        QVERIFY(board.cmdSlider->toolTip().startsWith(u"熱状態："_s + QString::number(heat) + u"点/"_s));
        QCOMPARE(board.cmdSlider->y(), Twips::ToPixels(top));
    }

private slots:
    void startState()
    {
        Board board(m_prog.path());
        // findChild returns null when no child has that name and type, so this comes before the
        // pointers are used.
        QVERIFY(board.picSlider && board.cmdSlider);
        QCOMPARE(board.txtR->text(), u"Start"_s);
        QVERIFY(!board.cmdMinus->isEnabled());
        QCOMPARE(board.picSlider->toolTip(), u"熱状態表"_s);
        QCOMPARE(board.cmdSlider->text(), u"→"_s);
        QCOMPARE(board.cmdSlider->toolTip(), u"熱状態：0点/ペナルティなし"_s);
        // The top of 3600 is the place verifyHeat works out for heat 0.
        QCOMPARE(board.cmdSlider->geometry(), Twips::ToPixelRect(120, 3600, 495, 260));
        QCOMPARE(board.picSlider->geometry(), Twips::ToPixelRect(12720, 4440, 1095, 3975));
        QVERIFY(!board.window.findChild<QLabel *>(u"lblHeat"_s)->autoFillBackground());
    }

    void plusThenMinus()
    {
        Board board(m_prog.path());
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(board.cmdPlus, Qt::LeftButton);
            shown << board.txtR->text();
            QVERIFY(board.cmdMinus->isEnabled());
        }
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(board.cmdMinus, Qt::LeftButton);
            shown << board.txtR->text();
        }
        // Three steps up, then three down. Turn 0 reads "Start", not "0R", so the sixth text
        // closes the circle.
        QCOMPARE(shown, (QStringList{u"1R"_s, u"2R"_s, u"3R"_s, u"2R"_s, u"1R"_s, u"Start"_s}));
        QVERIFY(!board.cmdMinus->isEnabled());
        // A disabled "－" cannot take the turn below 0.
        QTest::mouseClick(board.cmdMinus, Qt::LeftButton);
        QCOMPARE(board.txtR->text(), u"Start"_s);
    }

    // The turn is 16 bits: at its top "＋" keeps it rather than wrapping to a negative turn.
    void turnStaysAtTheTop()
    {
        Board board(m_prog.path());
        // The turn's own rules pin the top; here the button only has to stop there, so the
        // game starts a few turns below it.
        EditBoard(board.base, [](::Board &b) { b.turn = 32764; });
        // The field follows the edited board without a button press.
        QCOMPARE(board.txtR->text(), u"32764R"_s);
        // 32764 + 3 = 32767, the largest signed 16-bit value. The click after these must change
        // nothing.
        for (int i = 0; i < 3; ++i)
            board.cmdPlus->click();
        QCOMPARE(board.txtR->text(), u"32767R"_s);
        board.cmdPlus->click();
        QCOMPARE(board.txtR->text(), u"32767R"_s);
        QVERIFY(board.cmdMinus->isEnabled());
        // Stopping at the top must not block the way back down.
        board.cmdMinus->click();
        QCOMPARE(board.txtR->text(), u"32766R"_s);
    }

    void heatKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("startHeat");
        QTest::addColumn<int>("heat");
        QTest::newRow("up") << int(Qt::Key_Up) << false << 1 << 0 << 1;
        QTest::newRow("up to the top") << int(Qt::Key_Up) << false << 30 << 0 << 30;
        // Starts at the upper limit, so both presses must leave 30 as it is.
        QTest::newRow("up at 30 stays") << int(Qt::Key_Up) << false << 2 << 30 << 30;
        QTest::newRow("keypad 7") << int(Qt::Key_7) << true << 14 << 0 << 14;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 3 << 0 << 3;
        QTest::newRow("down") << int(Qt::Key_Down) << false << 1 << 14 << 13;
        QTest::newRow("down at 0 stays") << int(Qt::Key_Down) << false << 2 << 0 << 0;
        // Keypad 8 lowers the heat, although it lies beside the 7 that raises it: 19 - 5 = 14.
        QTest::newRow("keypad 8") << int(Qt::Key_8) << true << 5 << 19 << 14;
        // One press more than there is heat: thirty reach 0 and the last must stay there.
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << 31 << 30 << 0;
    }
    void heatKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, presses);
        QFETCH(int, startHeat);
        QFETCH(int, heat);
        Board board(m_prog.path());
        for (int i = 0; i < startHeat; ++i)
            QTest::keyClick(board.picSlider, Qt::Key_Up);
        // Confirms the starting heat first, so that a fault in the Up steps is not taken for one
        // in the key under test.
        verifyHeat(board, startHeat);
        // The keypad and the main row share key codes, and only this modifier tells them apart.
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(board.picSlider, Qt::Key(key), modifiers);
        verifyHeat(board, heat);
    }

    // While the heat pointer has the focus its keys win, Ctrl or not: Ctrl with keypad plus
    // and minus steps the heat. The zoom keeps Ctrl with the main keyboard's plus and minus,
    // and the keypad's where the heat pointer is not focused.
    void ctrlAndKeypadOnTheFocusedHeat_data()
    {
        QTest::addColumn<bool>("onHeat"); // the heat scale has the focus, else the map
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("heat");
        QTest::addColumn<double>("zoom");
        // Every row begins at heat 2 and zoom 1.0. An expected heat of 2 or zoom of 1.0 therefore
        // means that side must ignore the key.
        QTest::newRow("keypad plus on the heat") << true << int(Qt::Key_Plus) << true << 3 << 1.0;
        QTest::newRow("keypad minus on the heat") << true << int(Qt::Key_Minus) << true << 1 << 1.0;
        QTest::newRow("main plus on the heat zooms") << true << int(Qt::Key_Plus) << false << 2 << 1.5;
        QTest::newRow("keypad plus on the map zooms") << false << int(Qt::Key_Plus) << true << 2 << 1.5;
    }
    void ctrlAndKeypadOnTheFocusedHeat()
    {
        QFETCH(bool, onHeat);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, heat);
        QFETCH(double, zoom);
        Board board(m_prog.path());
        board.window.show();
        board.window.activateWindow();
        // A widget holds the keyboard focus only in an active window, and the focus decides here
        // whether heat or zoom takes the key.
        QVERIFY(QTest::qWaitForWindowActive(&board.window));
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(board.picSlider, Qt::Key_Up);
        QWidget *target =
            onHeat ? static_cast<QWidget *>(board.picSlider) : board.window.findChild<QWidget *>(u"picMap"_s);
        target->setFocus();
        const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | (keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        verifyHeat(board, heat);
        QCOMPARE(board.window.Zoom(), zoom);
    }

    void keyThatDoesNotMoveRewritesTheTooltip_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("heat");
        // Home is no jump to either end of the scale: heat 14 stays 14.
        QTest::newRow("home at 14") << int(Qt::Key_Home) << 14;
        QTest::newRow("up at 30") << int(Qt::Key_Up) << 30;
        QTest::newRow("down at 0") << int(Qt::Key_Down) << 0;
    }
    void keyThatDoesNotMoveRewritesTheTooltip()
    {
        QFETCH(int, key);
        QFETCH(int, heat);
        Board board(m_prog.path());
        for (int i = 0; i < heat; ++i)
            QTest::keyClick(board.picSlider, Qt::Key_Up);
        // Without this marker the old tooltip would already be the expected one, and the test
        // would pass even if the key did nothing.
        board.cmdSlider->setToolTip(u"stale"_s);
        QTest::keyClick(board.picSlider, Qt::Key(key));
        verifyHeat(board, heat);
    }

    void tooltipTexts_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("0") << 0 << u"熱状態：0点/ペナルティなし"_s;
        QTest::newRow("14") << 14 << u"熱状態：14点/移動力－２　射撃修正＋２　エンジン停止（回避値４）"_s;
        QTest::newRow("18") << 18 << u"熱状態：18点/移動力－３　射撃修正＋３　エンジン停止（回避値６）"_s;
        // Between 18 and 19 the ammunition explosion appears and the engine shutdown number drops
        // from 6 to 4, so an off-by-one in the table shows here.
        QTest::newRow("19")
            << 19 << u"熱状態：19点/移動力－３　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"_s;
        QTest::newRow("30") << 30
                            << u"熱状態：30点/移動力－５　射撃修正＋４　エンジン停止（不可能）　弾薬爆発（回避値８）"_s;
    }
    void tooltipTexts()
    {
        QFETCH(int, heat);
        QFETCH(QString, toolTip);
        Board board(m_prog.path());
        for (int i = 0; i < heat; ++i)
            QTest::keyClick(board.picSlider, Qt::Key_Up);
        QCOMPARE(board.cmdSlider->toolTip(), toolTip);
    }

    // A click on the pointer hands the keys to the scale.
    void pointerClickGivesTheScaleTheFocus()
    {
        Board board(m_prog.path());
        board.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&board.window));
        QTest::mouseClick(board.cmdSlider, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), board.picSlider);
        // Sent to whichever widget has the focus, so the step up shows that the key arrives by way
        // of the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        verifyHeat(board, 1);
    }

    // Keypad 7 on the map raises the heat one step and the map keeps the focus.
    void keypadSevenOnTheMap()
    {
        Board board(m_prog.path());
        board.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&board.window));
        auto *picMap = board.window.findChild<QWidget *>(u"picMap"_s);
        QVERIFY(picMap);
        picMap->setFocus();
        QCOMPARE(QApplication::focusWidget(), picMap);
        QTest::keyClick(picMap, Qt::Key_7, Qt::KeypadModifier);
        // Compared again after the key, since raising the heat must not move the focus to the
        // scale.
        QCOMPARE(QApplication::focusWidget(), picMap);
        QCOMPARE(board.cmdSlider->toolTip(), u"熱状態：1点/ペナルティなし"_s);
    }
};

// Supplies a main function with the QApplication that widgets need. The include after it brings in
// the meta-object code, required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(frmMap_TurnHeat_test)
#include "frmMap_TurnHeat_test.moc"
