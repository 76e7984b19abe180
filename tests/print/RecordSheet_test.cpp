/*
 * Checks that a board's piece is turned into the right texts and numbers for a record sheet, and a
 * map name, date and lines into the right record document. The sheet tests that need a registered
 * piece start from a board filled through the real catalogue loader, change single fields, call
 * RecordSheet::Build and compare the plain result; nothing is drawn or printed. Expected names,
 * weights and box counts therefore depend on the example catalogue file, and a change to that file
 * can break these tests.
 */
#include "core/board/Board.h"
#include "core/print/RecordPrint.h"
#include "core/print/RecordSheet.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/Registration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A board with catalogue design `design` of the example catalogue registered to `piece`.
Board registered(int piece, int design)
{
    // The folder and the copy in it are removed when the function returns, so the catalogue has to
    // be read and the piece registered before then.
    QTemporaryDir folder;
    QStringList catalog;
    if (!QFile::copy(QStringLiteral(GH_EXAMPLES) + u"/GHUD.txt"_s, folder.filePath(u"GHUD.txt"_s)))
        qFatal("cannot copy the example catalogue");
    Catalog::LoadCatalog(catalog, folder.path());
    Board board;
    // qFatal ends the whole run. QVERIFY cannot be used here because on failure it returns without
    // a value, and this function must return a Board.
    if (!Registration::RegisterFromCatalog(board, catalog, piece, design).registered)
        qFatal("cannot register the example design");
    return board;
}

} // namespace

class RecordSheet_test : public QObject {
    Q_OBJECT
private slots:
    void registeredPiece()
    {
        Board board = registered(4, 4);
        board.names[4] = u"青5"_s;
        board.turn = 3;
        PieceState &p = board.state.pieces.edit(4);
        p.Caption = u"A"_s;
        // The colour is expected as eight hexadecimal digits between &H and &, so the leading
        // zeros must be kept.
        p.BackColor = 0x00FF8000;
        const RecordSheet::Sheet s = RecordSheet::Build(board, 4);
        QCOMPARE(s.title, u"記録用紙：青5"_s);
        QCOMPARE(s.pieceName, u"青5"_s);
        QCOMPARE(s.mark, u"A"_s);
        QCOMPARE(s.colorText, u"&H00FF8000&"_s);
        QCOMPARE(s.turn, u"3R"_s);
        QCOMPARE(s.design, u"GHX-40M Marrowfen"_s);
        QCOMPARE(s.status, u"良好"_s);
        QCOMPARE(s.weight, qint16(40));
        QCOMPARE(RecordSheet::MovementText(s), u"歩行 5 / 走行 8 / 跳躍 0"_s);
        QCOMPARE(s.heatSinks, qint16(11));
        // Armour has more rows than structure: armour row 2 is the back of the centre torso. One
        // index therefore need not mean the same place in both lists.
        QCOMPARE(s.armor.size(), 11);
        QCOMPARE(s.structure.size(), 8);
        QCOMPARE(s.armor[1].label, u"胴中央"_s);
        QCOMPARE(s.armor[1].Figures(), u"29 / 29"_s);
        QCOMPARE(s.armor[2].label, u"胴中央背面"_s);
        QCOMPARE(s.structure[1].label, u"胴中央"_s);
        QCOMPARE(s.structure[6].label, u"右脚"_s);
        QCOMPARE(s.structure[1].Figures(), u"13 / 13"_s);
        for (const RecordSheet::Boxes &b : s.armor + s.structure)
            QCOMPARE(b.Lost(), 0);
        QCOMPARE(s.equipment.size(), 6);
        QCOMPARE(s.equipment[1].name, u"Ammo(LRM5)"_s);
        QCOMPARE(s.equipment[1].location, u"右胴"_s);
        QCOMPARE(s.equipment[1].amount, u"1"_s);
        QCOMPARE(s.equipment[0].amount, QString()); // "0" is no amount
        QCOMPARE(s.ammo.size(), 2);
        QCOMPARE(s.ammo[0].name, u"Ammo(LRM5)"_s);
        // Shots are counted apart from the equipment amount: the same ammunition shows amount 1 in
        // its equipment row but 24 shots here.
        QCOMPARE(s.ammo[0].shots, 24);
        QCOMPARE(s.ammo[1].shots, 20);
    }

    void lostBoxes_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("lost");
        QTest::addColumn<QString>("figures");
        QTest::newRow("whole") << 16 << 16 << 0 << u"16 / 16"_s;
        // Lost boxes are max minus current, held between 0 and max: 16 - 12 gives 4, -2 of 5 gives
        // 5 and not 7, and 7 of 5 gives 0 and not -2. The figures still show the current value
        // unclamped.
        QTest::newRow("some lost") << 16 << 12 << 4 << u"12 / 16"_s;
        QTest::newRow("all lost") << 5 << 0 << 5 << u"0 / 5"_s;
        // A current value past the row's ends fills the row within it.
        QTest::newRow("below zero") << 5 << -2 << 5 << u"-2 / 5"_s;
        QTest::newRow("above max") << 5 << 7 << 0 << u"7 / 5"_s;
        QTest::newRow("no boxes") << 0 << 0 << 0 << u"0 / 0"_s;
    }
    void lostBoxes()
    {
        QFETCH(int, max);
        QFETCH(int, current);
        QFETCH(int, lost);
        QFETCH(QString, figures);
        Board board = registered(0, 0);
        MechRecord &m = board.gMech.edit(0);
        // Both values of row 3 are overwritten, so the result does not depend on the design
        // registered.
        m.iArmorMax[3] = qint16(max);
        m.iArmor[3] = qint16(current);
        const RecordSheet::Sheet s = RecordSheet::Build(board, 0);
        QCOMPARE(s.armor[3].max, max);
        QCOMPARE(s.armor[3].Lost(), lost);
        QCOMPARE(s.armor[3].Figures(), figures);
    }

    void damagedPiece()
    {
        Board board = registered(2, 4);
        MechRecord &m = board.gMech.edit(2);
        // The same design has 29 boxes in this row when whole, so 25 leaves 4 lost.
        m.iArmor[1] = 25;
        m.iStruct[2] = 4;
        m.sStatus = u"大破"_s;
        board.giAmmo.edit(2)[0] = 19;
        const RecordSheet::Sheet s = RecordSheet::Build(board, 2);
        QCOMPARE(s.armor[1].Lost(), 4);
        QCOMPARE(s.structure[2].Lost(), s.structure[2].max - 4);
        QCOMPARE(s.status, u"大破"_s);
        QCOMPARE(s.ammo[0].shots, 19);
    }

    void unregisteredPiece()
    {
        // An untouched piece is named and marked by its index plus one, so piece 7 shows 8.
        const RecordSheet::Sheet s = RecordSheet::Build(Board(), 7);
        QCOMPARE(s.title, u"記録用紙：未設定8"_s);
        QCOMPARE(s.mark, u"8"_s);
        QCOMPARE(s.turn, u"Start"_s);
        QVERIFY(s.design.isEmpty());
        QVERIFY(s.armor.isEmpty());
        QVERIFY(s.equipment.isEmpty());
    }

    void registeredOnly()
    {
        Board board = registered(5, 1);
        const Board other = registered(17, 3);
        // Copying this one record is enough to make piece 17 count as registered; the sheets are
        // then expected in piece order.
        board.gMech.edit(17) = other.gMech[17];
        const QList<RecordSheet::Sheet> sheets = RecordSheet::BuildRegistered(board);
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets[0].piece, 5);
        QCOMPARE(sheets[1].piece, 17);
        QVERIFY(RecordSheet::BuildRegistered(Board()).isEmpty());
    }

    void pdfFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << u"青5"_s << u"記録用紙_青5.pdf"_s;
        QTest::newRow("folders") << u"../../etc/x"_s << u"記録用紙_.._.._etc_x.pdf"_s;
        // Each reserved character becomes one underscore and runs are not shortened: the six
        // between c and d give six underscores. Dots are kept, as the row above shows.
        QTest::newRow("reserved") << u"a:b*c?\"<>|\\d"_s << u"記録用紙_a_b_c______d.pdf"_s;
        QTest::newRow("control") << u"a\tb\nc"_s << u"記録用紙_a_b_c.pdf"_s;
    }
    void pdfFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(RecordSheet::PdfFileName(name), file);
    }

    void recordDocument_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("mapLine");
        QTest::newRow("full path") << u"/maps/forest.jpg"_s << u"マップ：forest.jpg"_s;
        QTest::newRow("bare name") << u"forest.jpg"_s << u"マップ：forest.jpg"_s;
        QTest::newRow("none") << QString() << u"マップ：（未選択）"_s;
    }
    void recordDocument()
    {
        QFETCH(QString, map);
        QFETCH(QString, mapLine);
        const RecordPrint::Document d = RecordPrint::Build(map, QDate(2026, 12, 21), {u"a"_s, u"b"_s});
        QCOMPARE(d.title, u"行動記録"_s);
        QCOMPARE(d.mapLine, mapLine);
        QCOMPARE(d.dateLine, u"日付：2026/12/21"_s);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(d.lines, (QStringList{u"a"_s, u"b"_s}));
    }
};

QTEST_GUILESS_MAIN(RecordSheet_test)
#include "RecordSheet_test.moc"
