/*
 * Checks where a piece's facing and twist markers go, which key moves which marker, and how pieces
 * are put away. A key code first becomes a KeyAction, and ApplyKey then moves one marker to a
 * position counted from the counter's corner, so the tests cover the position, the key table and
 * the combined step in turn. Place has to come before ApplyKey in tests that expect board
 * positions, because it sets the corner the markers are counted from. Each test builds its own
 * piece or board, so nothing carries over between rows.
 */
#include "core/board/PieceRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test stores columns by meta-type, so the type has to be declared before the first addColumn
// or QFETCH that names it.
Q_DECLARE_METATYPE(BoardControl)
using PieceRules::KeyAction;
using PieceRules::KeyEffect;

Q_DECLARE_METATYPE(PieceRules::KeyAction)

class PieceRules_test : public QObject {
    Q_OBJECT
private slots:
    void directionPosition_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("top");
        // Directions run clockwise from straight up, and each adds a fixed offset to the corner
        // (b, c): 1 is (+70, -510), 2 is (+550, -210), 3 is (+550, +350), 4 is (+70, +650), 5 is
        // (-410, +350), 6 is (-410, -210). The six lie symmetrically around (+70, +70). For
        // direction 2, 810 + 550 = 1360 and 1810 - 210 = 1600.
        QTest::newRow("1 straight up") << 810 << 1810 << 1 << qint64(880) << qint64(1300);
        QTest::newRow("2 upper right") << 810 << 1810 << 2 << qint64(1360) << qint64(1600);
        QTest::newRow("3 lower right") << 810 << 1810 << 3 << qint64(1360) << qint64(2160);
        QTest::newRow("4 straight down") << 810 << 1810 << 4 << qint64(880) << qint64(2460);
        QTest::newRow("5 lower left") << 810 << 1810 << 5 << qint64(400) << qint64(2160);
        QTest::newRow("6 upper left") << 810 << 1810 << 6 << qint64(400) << qint64(1600);
        // Beyond the 16-bit range, as on a map wider or taller than about 2180 pixels.
        QTest::newRow("wide map, lower right") << 33810 << 32500 << 3 << qint64(34360) << qint64(32850);
        // Adding 70 to the largest int needs 64-bit arithmetic, which is why the position columns
        // are qint64. The smallest int is written as a subtraction because 2147483648 does not fit
        // an int literal; 650 above it is -2147482998.
        QTest::newRow("32-bit edge does not wrap")
            << 2147483647 << -2147483647 - 1 << 4 << qint64(2147483717) << qint64(-2147482998);
    }
    void directionPosition()
    {
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, direction);
        QFETCH(qint64, left);
        QFETCH(qint64, top);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(PieceRules::DirectionPosition(b, c, direction), (PieceRules::MarkerPosition{left, top}));
    }

    void actionForKey_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<KeyAction>("action");
        const auto facing = [](int d) { return KeyAction{KeyEffect::Facing, d, 0}; };
        const auto twist = [](int d) { return KeyAction{KeyEffect::Twist, d, 0}; };
        const KeyAction nothing;
        // The cursor codes turn the twist marker under any shift state.
        for (int shift : {0, 1, 2, 4, 7}) {
            const QByteArray s = "/shift " + QByteArray::number(shift);
            // The directions are those of the keypad keys that send these codes without Num Lock:
            // End is on 1, Down on 2, Page Down on 3, Left on 4, Clear on 5 and Right on 6. Home,
            // Up and Page Up, on 7, 8 and 9, do nothing.
            QTest::newRow("clear" + s) << 12 << shift << twist(5);
            QTest::newRow("page down" + s) << 34 << shift << twist(3);
            QTest::newRow("end" + s) << 35 << shift << twist(1);
            QTest::newRow("left" + s) << 37 << shift << twist(4);
            QTest::newRow("right" + s) << 39 << shift << twist(6);
            QTest::newRow("down" + s) << 40 << shift << twist(2);
            QTest::newRow("keypad 1" + s) << 97 << shift << facing(1);
            QTest::newRow("keypad 6" + s) << 102 << shift << facing(6);
            // A heat key has no direction; it hands on its own key code in the third field, which
            // tells 103 from 104.
            QTest::newRow("keypad 7" + s) << 103 << shift << KeyAction{KeyEffect::HeatScale, 0, 103};
            QTest::newRow("keypad 8" + s) << 104 << shift << KeyAction{KeyEffect::HeatScale, 0, 104};
            QTest::newRow("up" + s) << 38 << shift << nothing;
            QTest::newRow("home" + s) << 36 << shift << nothing;
            QTest::newRow("page up" + s) << 33 << shift << nothing;
            QTest::newRow("keypad 9" + s) << 105 << shift << nothing;
            QTest::newRow("digit 7" + s) << 55 << shift << nothing;
            QTest::newRow("digit 0" + s) << 48 << shift << nothing;
        }
        for (int d = 1; d <= 6; ++d) {
            const QByteArray n = QByteArray::number(d);
            // The row of digits does depend on the shift state, a bit mask with 1 for Shift, 2 for
            // Ctrl and 4 for Alt. Only 0 and exactly 1 act: key 51 is facing 3 alone and twist 3
            // with Shift, but Shift with Ctrl makes 3 and does nothing.
            QTest::newRow("digit " + n) << 48 + d << 0 << facing(d);
            QTest::newRow("shift digit " + n) << 48 + d << 1 << twist(d);
            QTest::newRow("ctrl digit " + n) << 48 + d << 2 << nothing;
            QTest::newRow("alt digit " + n) << 48 + d << 4 << nothing;
            QTest::newRow("shift ctrl digit " + n) << 48 + d << 3 << nothing;
            QTest::newRow("keypad " + n) << 96 + d << 0 << facing(d);
        }
        QTest::newRow("keypad 0") << 96 << 0 << nothing;
        QTest::newRow("letter A") << 65 << 0 << nothing;
    }
    void actionForKey()
    {
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        QFETCH(KeyAction, action);
        QCOMPARE(PieceRules::ActionForKey(keyCode, shift), action);
    }

    void place()
    {
        PieceState piece;
        // Place takes a point 190 right of and below the corner: 1000 - 190 = 810 and 2000 - 190 =
        // 1810. Both markers go to the counter's own corner.
        PieceRules::Place(piece, 1000, 2000);
        for (const BoardControl &c : {piece.counter, piece.facing, piece.twist})
            QCOMPARE(c, (BoardControl{810, 1810, false}));
    }

    void applyKey_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("direction");
        QTest::addColumn<BoardControl>("facing");
        QTest::addColumn<BoardControl>("twist");
        const BoardControl under{810, 1810, false};
        QTest::newRow("facing 2") << 810.f << 1810.f << int(KeyEffect::Facing) << 2 << BoardControl{1360, 1600, false}
                                  << under;
        QTest::newRow("twist 4") << 810.f << 1810.f << int(KeyEffect::Twist) << 4 << under
                                 << BoardControl{880, 2460, false};
        QTest::newRow("heat key moves nothing") << 810.f << 1810.f << int(KeyEffect::HeatScale) << 0 << under << under;
        // The counter's corner is rounded to a whole twip, halves to the even neighbour.
        QTest::newRow("half rounds down to even")
            << 810.5f << 1810.5f << int(KeyEffect::Facing) << 1 << BoardControl{880, 1300, false}
            << BoardControl{810.5f, 1810.5f, false};
        // 811.5 becomes 812, so the marker lands at 812 + 70 = 882 and 1812 - 510 = 1302.
        QTest::newRow("half rounds up to even")
            << 811.5f << 1811.5f << int(KeyEffect::Facing) << 1 << BoardControl{882, 1302, false}
            << BoardControl{811.5f, 1811.5f, false};
    }
    void applyKey()
    {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(int, effect);
        QFETCH(int, direction);
        QFETCH(BoardControl, facing);
        QFETCH(BoardControl, twist);
        PieceState piece;
        // Adding the 190 that Place takes off puts the corner exactly at the row's left and top.
        PieceRules::Place(piece, left + 190, top + 190);
        const bool moved = PieceRules::ApplyKey(piece, {KeyEffect(effect), direction, 0});
        QCOMPARE(moved, KeyEffect(effect) != KeyEffect::HeatScale);
        QCOMPARE(piece.facing, facing);
        QCOMPARE(piece.twist, twist);
    }

    // A put-away counter still answers the keys; the moved marker is then on the board.
    void keyOnPutAwayCounter()
    {
        BoardState board;
        // The expected (550, 29490) is the put-away corner (480, 30000) plus the offset of
        // direction 1. Only the turned marker loses its PutAway flag.
        PieceRules::ApplyKey(board.pieces.edit(2), {KeyEffect::Facing, 1, 0});
        QCOMPARE(board.pieces[2].facing, (BoardControl{550, 29490, false}));
        QVERIFY(board.pieces[2].counter.PutAway);
        QVERIFY(board.pieces[2].twist.PutAway);
    }

    void putAway_data()
    {
        QTest::addColumn<int>("handler");
        QTest::addColumn<int>("piece");
        QTest::addColumn<BoardControl>("counter");
        QTest::addColumn<BoardControl>("facing");
        QTest::addColumn<BoardControl>("twist");
        const BoardControl placed{1810, 810, false};   // placed at (2000, 1000)
        // Counted from the corner (1810, 810): direction 2 gives 1810 + 550 and 810 - 210,
        // direction 4 gives 1810 + 70 and 810 + 650.
        const BoardControl turned{2360, 600, false};   // facing turned to 2
        const BoardControl twisted{1880, 1460, false}; // twist turned to 4
        // A control that is put away goes to top 30000 and to a left of 240 times the piece's
        // index: 5 * 240 = 1200 here, 23 * 240 = 5520 for the last piece. Erasing a counter takes
        // both of its markers along.
        QTest::newRow("erase, the selected piece")
            << 0 << 5 << BoardControl{1810, 30000, true} << BoardControl{1200, 30000, true}
            << BoardControl{1200, 30000, true};
        QTest::newRow("erase, another piece") << 0 << 4 << placed << turned << twisted;
        QTest::newRow("clear, piece 23") << 1 << 23 << BoardControl{5520, 30000, true}
                                         << BoardControl{5520, 30000, true} << BoardControl{5520, 30000, true};
        QTest::newRow("clear, piece 5") << 1 << 5 << BoardControl{1200, 30000, true} << BoardControl{1200, 30000, true}
                                        << BoardControl{1200, 30000, true};
        QTest::newRow("twists") << 2 << 23 << placed << turned << BoardControl{5520, 30000, true};
        QTest::newRow("facings") << 3 << 23 << placed << BoardControl{5520, 30000, true} << twisted;
    }
    void putAway()
    {
        QFETCH(int, handler);
        QFETCH(int, piece);
        QFETCH(BoardControl, counter);
        QFETCH(BoardControl, facing);
        QFETCH(BoardControl, twist);
        BoardState board;
        // Every piece starts on the board with both markers turned, so a control that a handler
        // wrongly moves or leaves behind shows up as a difference.
        for (int i = 0; i < int(board.pieces.size()); ++i) {
            PieceState &p = board.pieces.edit(i);
            PieceRules::Place(p, 2000, 1000);
            PieceRules::ApplyKey(p, {KeyEffect::Facing, 2, 0});
            PieceRules::ApplyKey(p, {KeyEffect::Twist, 4, 0});
        }
        switch (handler) {
        case 0:
            PieceRules::EraseOne(board, 5);
            break;
        case 1:
            PieceRules::ClearAll(board);
            break;
        case 2:
            PieceRules::PutAwayTwists(board);
            break;
        case 3:
            PieceRules::PutAwayFacings(board);
            break;
        }
        QCOMPARE(board.pieces[piece].counter, counter);
        QCOMPARE(board.pieces[piece].facing, facing);
        QCOMPARE(board.pieces[piece].twist, twist);
    }

    // The start layout counts as put away, whatever Left the controls have.
    void startLayout()
    {
        const BoardState board;
        for (int i = 0; i < 24; ++i) {
            QVERIFY(board.pieces[i].counter.PutAway && board.pieces[i].facing.PutAway && board.pieces[i].twist.PutAway);
            // Captions count from 1 while the index counts from 0.
            QCOMPARE(board.pieces[i].Caption, QString::number(i + 1));
            QCOMPARE(board.pieces[i].BackColor, 0x000000FF);
        }
    }
};

QTEST_GUILESS_MAIN(PieceRules_test)
#include "PieceRules_test.moc"
