/*
 * Checks the caption and the lines that DataView::Build returns for one piece of a board. Each
 * test brings a Board into some state, calls Build with a piece index and a display name, and
 * compares the listing. Registered states come from registered(), which resets a board and
 * registers a one-line catalogue; damage and other changes are then edited straight into the
 * record, because registering again would overwrite them. A full listing runs in a fixed order:
 * six data lines, one line per ammunition slot, the twelve lines of kArmorLines, then the
 * equipment.
 */
#include "core/board/Board.h"
#include "core/unitdata/DataView.h"
#include "core/unitdata/InitMechData.h"
#include "core/unitdata/Registration.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Holds 26 comma-separated fields, and the closing comma lets the equipment text be appended
// directly. Equipment follows in groups of three: code, amount, part. "2,-,7" is therefore code 2,
// no amount, part 7.
const QString kHeader = u"T-50,試験機,50,4,6,0,12,3,16,12,12,8,8,12,12,9,24,8,18,6,18,6,16,16,20,20,"_s;

// A board with the design `equipment` registered to piece `piece`.
Board registered(int piece, const QString &equipment)
{
    Board board;
    InitMechData(board);
    const QStringList catalog{kHeader + equipment};
    // The call stands outside Q_ASSERT because that macro evaluates nothing in release builds;
    // inside it, the registration itself would disappear there. Q_UNUSED then silences the unused
    // variable.
    const bool ok = Registration::RegisterFromCatalog(board, catalog, piece, 0).registered;
    Q_ASSERT(ok);
    Q_UNUSED(ok);
    return board;
}

// The armour block of the test design as registered, unhurt.
const QStringList kArmorLines{
    u"　"_s,
    u"　Armer："_s,
    u"　Head：3 (3) || 9 (9)"_s,
    u"　Center Torso： 16 (16) || 24 (24) / 8 (8)"_s,
    u"　Right Torso ： 12 (12) || 18 (18) / 6 (6)"_s,
    u"　Left Torso  ： 12 (12) || 18 (18) / 6 (6)"_s,
    u"　Right Arm   ： 8 (8) || 16 (16)"_s,
    u"　Left Arm    ： 8 (8) || 16 (16)"_s,
    u"　Right Foot  ： 12 (12) || 20 (20)"_s,
    u"　Left Foot   ： 12 (12) || 20 (20)"_s,
    u"　"_s,
    u"　Weapon："_s,
};

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the table for its
// namesake. Each test builds its own board, so their order does not matter.
class DataView_test : public QObject {
    Q_OBJECT
private slots:
    void registeredPiece()
    {
        Board board = registered(3, u"19,1,3,5,-,3,19,0.5,4,2,-,7"_s);
        // Three current values are moved away from their maxima: front centre torso armour 24 to
        // 20, right torso structure 12 to 10, first ammunition slot 20 to 18. The listing prints
        // the maximum first and the current value in parentheses, so these show as 24 (20), 12
        // (10) and a plain 18.
        MechRecord &m = board.gMech.edit(3);
        m.iArmor[1] = 20;
        m.iStruct[2] = 10;
        board.giAmmo.edit(3)[0] = 18;

        const DataView::Listing listing = DataView::Build(board, 3, u"赤1号"_s);

        QCOMPARE(listing.caption, u"機体データ参照：赤1号/T-50 試験機"_s);
        // The two groups with code 19 appear twice: as rounds in the slot lines, and as tons in
        // the equipment lines. Groups whose amount was "-" print only name and part, as in AC2/右胴.
        const QStringList expected{
            u"\u3000機体データ\uFF1A赤1号 /Status\uFF1A良好"_s,
            u"\u3000"_s,
            u"\u3000ID\uFF1AT-50\u3000Name\uFF1A試験機"_s,
            u"\u3000Weight\uFF1A50"_s,
            u"\u3000WalkMP\uFF1A4  RunMP\uFF1A6  JumpMP\uFF1A0"_s,
            u"\u3000Heat Sink\uFF1A12"_s,
            u"\u3000Ammo(AC5)\uFF1A18"_s,
            u"\u3000Ammo(AC5)\uFF1A10"_s,
            u"\u3000"_s,
            u"\u3000Armer\uFF1A"_s,
            u"\u3000Head\uFF1A3 (3) || 9 (9)"_s,
            u"\u3000Center Torso\uFF1A 16 (16) || 24 (20) / 8 (8)"_s,
            u"\u3000Right Torso \uFF1A 12 (10) || 18 (18) / 6 (6)"_s,
            u"\u3000Left Torso  \uFF1A 12 (12) || 18 (18) / 6 (6)"_s,
            u"\u3000Right Arm   \uFF1A 8 (8) || 16 (16)"_s,
            u"\u3000Left Arm    \uFF1A 8 (8) || 16 (16)"_s,
            u"\u3000Right Foot  \uFF1A 12 (12) || 20 (20)"_s,
            u"\u3000Left Foot   \uFF1A 12 (12) || 20 (20)"_s,
            u"\u3000"_s,
            u"\u3000Weapon\uFF1A"_s,
            u"\u3000Ammo(AC5)/右胴/1"_s,
            u"\u3000AC2/右胴"_s,
            u"\u3000Ammo(AC5)/右胴背面/0.5"_s,
            u"\u3000ML/右腕"_s,
        };
        QCOMPARE(listing.lines, expected);
    }

    void wreckedPieceListsFully()
    {
        Board board = registered(0, u"2,-,7"_s);
        MechRecord &m = board.gMech.edit(0);
        m.sStatus = u"大破"_s;
        m.iStruct[1] = 0;
        m.iArmor[1] = 0;
        m.iArmor[2] = -2; // shown as the record holds it

        const DataView::Listing listing = DataView::Build(board, 0, u"未設定1"_s);

        QCOMPARE(listing.caption, u"機体データ参照：未設定1/T-50 試験機"_s);
        QStringList expected{u"　機体データ：未設定1 /Status：大破"_s,
                             u"　"_s,
                             u"　ID：T-50　Name：試験機"_s,
                             u"　Weight：50"_s,
                             u"　WalkMP：4  RunMP：6  JumpMP：0"_s,
                             u"　Heat Sink：12"_s};
        expected += kArmorLines;
        // Six data lines and no ammunition lines come first, so kArmorLines starts at index 6 and
        // its fourth line, the centre torso, is at 9. Adding a line to the block before it shifts
        // this index.
        expected[9] = u"　Center Torso： 16 (0) || 24 (0) / 8 (-2)"_s;
        expected << u"　ML/右腕"_s;
        QCOMPARE(listing.lines, expected);
    }

    // Without ammunition the heat-sink line is followed straight by the blank line.
    void pieceWithoutAmmunition()
    {
        // No group carries a numeric amount, which leaves the slot count at 0 and the listing
        // without ammunition lines.
        Board board = registered(23, u"3,-,8,29,-,9,29,-,10"_s);
        const DataView::Listing listing = DataView::Build(board, 23, u"青24"_s);
        QStringList expected{u"　機体データ：青24 /Status：良好"_s, u"　"_s,
                             u"　ID：T-50　Name：試験機"_s,         u"　Weight：50"_s,
                             u"　WalkMP：4  RunMP：6  JumpMP：0"_s, u"　Heat Sink：12"_s};
        expected += kArmorLines;
        expected << u"　LL/左腕"_s << u"　JJ/右脚"_s << u"　JJ/左脚"_s;
        QCOMPARE(listing.lines, expected);
    }

    void unregisteredPiece()
    {
        Board board;
        InitMechData(board);
        // A name without an ID does not make a piece registered, so the caption ignores it and the
        // single notice line is returned.
        board.gMech.edit(2).sName = u"名前だけ"_s;
        const DataView::Listing listing = DataView::Build(board, 2, u"未設定3"_s);
        QCOMPARE(listing.caption, u"機体データ参照：未設定3/データ未登録"_s);
        QCOMPARE(listing.lines, QStringList{u"　この機体は機体データが登録されていません。"_s});
    }

    void noPieceSelected()
    {
        const Board board;
        // An index of -1 stands for no selection; the caption then carries neither a piece name
        // nor a design.
        const DataView::Listing listing = DataView::Build(board, -1, QString());
        QCOMPARE(listing.caption, u"GHMW：機体データ参照"_s);
        QCOMPARE(listing.lines, QStringList{u"　機体が選択されていません。"_s});
    }

    void equipmentLines_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QStringList>("lines");
        // Code 99 ends the equipment list. Placed first, it hides the entry behind it, although
        // that entry is a valid code 2.
        QTest::newRow("99 first: nothing after the heading")
            << QList<int>{99, 2} << QStringList{u"0"_s, u"0"_s} << QList<int>{0, 7} << QStringList{};
        // Only the amount "0" drops the third part. An empty amount keeps its separator, which
        // leaves a slash at the end of the line.
        QTest::newRow("empty amount: three parts")
            << QList<int>{2, 99} << QStringList{QString(), u"0"_s} << QList<int>{7, 0} << QStringList{u"　ML/右腕/"_s};
        QTest::newRow("codes without a name show as numbers, never the name before")
            << QList<int>{2, 40, 3, -1, 99} << QStringList{u"0"_s, u"0"_s, u"2"_s, u"0"_s, u"0"_s}
            << QList<int>{7, 8, 11, -3, 0}
            << QStringList{u"　ML/右腕"_s, u"　コード40/左腕"_s, u"　LL/部位コード11/2"_s,
                           u"　コード-1/部位コード-3"_s};
        // Fills entries 0 to 30 with code 30 and no terminator. The listing stops after entry 20,
        // which gives 21 lines.
        QList<int> many(31, 30);
        QStringList manyAmounts(31, u"0"_s);
        QList<int> manyParts(31, 9);
        QTest::newRow("no 99 at all: 21 lines") << many << manyAmounts << manyParts << QStringList(21, u"　HS/右脚"_s);
    }
    void equipmentLines()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, amounts);
        QFETCH(QList<int>, parts);
        QFETCH(QStringList, lines);
        // Registers a minimal design first so the piece has an ID, then overlays the row's values
        // from entry 0. The registration puts 99 in entry 1, and each row supplies at least two
        // entries, so that terminator is always overwritten.
        Board board = registered(5, u"2,-,7"_s);
        MechRecord &m = board.gMech.edit(5);
        for (int i = 0; i < codes.size(); ++i) {
            m.iWeapon[i] = qint16(codes[i]);
            m.sWeaponAmount[i] = amounts[i];
            m.iWeaponPart[i] = qint16(parts[i]);
        }
        const QStringList listed = DataView::Build(board, 5, u"X"_s).lines;
        const qsizetype heading = listed.indexOf(u"　Weapon："_s);
        // Six data lines plus twelve armour lines, with no ammunition between them, put the
        // heading at index 17.
        QCOMPARE(heading, qsizetype(17));
        QCOMPARE(listed.mid(heading + 1), lines);
    }

    // A slot count from outside the registration never reads past the piece's eleven slots.
    void slotCountBeyondTheTable()
    {
        Board board = registered(1, u"2,-,7"_s);
        board.gMech.edit(1).iAmmoCount = 40;
        // Each slot gets its own index as rounds, so the last one reads 10 and can be told apart
        // from the rest.
        for (int s = 0; s < kAmmoSlots; ++s) {
            board.gsAmmoName.edit(1)[s] = u"Ammo(MG)"_s;
            board.giAmmo.edit(1)[s] = qint16(s);
        }
        const QStringList listed = DataView::Build(board, 1, u"X"_s).lines;
        QCOMPARE(listed.count(u"　Ammo(MG)：10"_s), 1);
        // Six data lines, eleven slots, twelve armour lines and one piece of equipment make 30
        // lines, despite the count of 40.
        QCOMPARE(listed.size(), 6 + 11 + 12 + 1);
    }
};

// A core application object is enough, since no widget is created. The .moc include is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(DataView_test)
#include "DataView_test.moc"
