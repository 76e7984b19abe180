/*
 * Checks that a board can be written as text lines and read back without loss, and that faulty
 * input is refused whole. BuildFile turns a Board into a header line plus one line for each piece
 * standing on it, ParseLines or ParseBytes turns text into headers and pieces, and ApplyPieces
 * lays those pieces over a Board. The cases run each direction alone and then chained: build,
 * parse, apply to a fresh World, build again and compare bytes. ApplyPieces takes care of pieces,
 * so the round trips copy the map and turn from the parsed header themselves.
 */
#include "core/board/Board.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/unitdata/InitMechData.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BoardLogFormat;

// QTest's addColumn and QFETCH carry values through Qt's meta-type system, so the type has to be
// declared before the first column of it. The macro has to stand at global scope, which is why it
// comes before the anonymous namespace.
Q_DECLARE_METATYPE(BoardControl)

namespace {

// The world right after startup: start names, every piece put away, unit data reset.
struct World {
    Board board;

    // Resetting in the constructor gives each test its own startup board, so cases share no state
    // and may run in any order. A round trip uses a second World as the blank target, and a plain
    // copy of a World serves as the snapshot to compare against.
    World() { InitMechData(board); }
};

// The text begins with the comma that closes the colour field, so it can be appended directly to
// the first ten fields. It ends with a comma too, behind which the empty status stands. Of the 31
// equipment entries, 21 hold the amount "0" and the last 10 an empty amount, so the two repeats
// can't be merged into one.
QString startUnitFields()
{
    // sID, sName, weight, heat sinks, 3 + 11 + 8 + 11 + 8 values, ammunition count 0, then the
    // 31 equipment entries as startup leaves them, and an empty status.
    return u",,,0,0,"_s + u"0,"_s.repeated(3 + 11 + 8 + 11 + 8) + u"0,"_s + u"0,0,0,"_s.repeated(21) +
           u"0,,0,"_s.repeated(10);
}

// Collects the parts of piece p from the separate tables of the board, all under the same index.
// It goes round BuildFile, so the result has no header and no line end.
QString pieceLine(const World &w, int p)
{
    return BuildPieceLine(p, w.board.state.pieces[p], w.board.names[p], w.board.gMech[p], w.board.giAmmo[p],
                          w.board.gsAmmoName[p]);
}

// A valid line of piece 3 with its fields as a list, for the malformed cases.
QStringList validFields(int ammoCount = 0)
{
    // The line comes from the builder instead of being typed out, so the malformed cases differ
    // from a readable line just in the field they spoil. The ammunition count sits in field 56 and
    // each slot adds two fields behind it: with 0 the equipment starts at field 57, with 2 at
    // field 61.
    World w;
    w.board.state.pieces.edit(3).counter = {410, 610, false};
    w.board.gMech.edit(3).iAmmoCount = qint16(ammoCount);
    return pieceLine(w, 3).split(u',');
}

// Takes the field number counted from 1, as the error messages count, and lowers it by one for the
// list. The number must lie between 1 and 150 plus twice ammoCount, because the list is indexed
// without a check.
QString withField(int field, const QString &text, int ammoCount = 0)
{
    QStringList f = validFields(ammoCount);
    f[field - 1] = text;
    return f.join(u',');
}

// Joining leaves no comma at the end, so the line really stops after the given field. This
// separates a missing status from an empty one: 149 fields lack it, while the full line ends in a
// comma followed by an empty 150th field.
QString firstFields(int count)
{
    return validFields().mid(0, count).join(u',');
}

QByteArray readFixture(const QString &name)
{
    // GH_TEST_DATA must be a string literal supplied by the build, because it is joined to "/" at
    // compile time. A file that can't be opened gives empty bytes, so the caller has to check for
    // that before parsing.
    QFile file(QStringLiteral(GH_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. QFETCH looks columns up by name and
// type, so a renamed or retyped column must change in both slots.
class BoardLogFormat_test : public QObject {
    Q_OBJECT
private slots:
    // The board's own example: piece 3 with its start name, mark and colour.
    void examplePieceLine()
    {
        World w;
        PieceState &p = w.board.state.pieces.edit(3);
        // Positions are held as Left, Top and a put-away flag but written Top first, so 410, 610
        // becomes "610,410". The twist marker is left as startup put it, put away, and is written
        // as "0,0". The piece index counts from 0 while the start name and mark count from 1,
        // hence 3 beside 未設定4 and 4.
        p.counter = {410, 610, false};
        p.facing = {960, 400, false};
        QCOMPARE(pieceLine(w, 3), u"3,610,410,400,960,0,0,未設定4,4,255"_s + startUnitFields());
    }

    void exampleEmptyBoard()
    {
        World w;
        const BuildResult r = BuildFile(w.board);
        // With no counter on the board the file is still valid: it consists of the header, with
        // the placeholder for the map and turn 0. The last line gets its CR LF as well, which the
        // byte comparison pins down.
        QVERIFY(r.ok);
        QCOMPARE(r.lines, QStringList{u"NO_MAP_FILE,0"_s});
        QCOMPARE(r.bytes, QByteArray("NO_MAP_FILE,0\r\n"));
    }

    void headerLine_data()
    {
        QTest::addColumn<QString>("map");
        // The builder is given the turn as displayed, such as "12R" or "Start", whereas the reader
        // returns a number. Both forms are therefore columns: "12R" is written as 12, and "Start"
        // as 0.
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint16>("turn");
        QTest::newRow("no map, Start") << QString() << u"Start"_s << u"NO_MAP_FILE,0"_s << qint16(0);
        QTest::newRow("turn 12") << u"/maps/森林.jpg"_s << u"12R"_s << u"/maps/森林.jpg,12"_s << qint16(12);
        QTest::newRow("Windows path") << u"C:\\maps\\x.jpg"_s << u"3R"_s << u"C:\\maps\\x.jpg,3"_s << qint16(3);
        // Commas are allowed in a map path because the header is divided at its last one:
        // "/home/a,b/map,2.jpg,5" gives the map "/home/a,b/map,2.jpg" and turn 5. Dividing at the
        // first comma would lose most of the path.
        QTest::newRow("comma in map path")
            << u"/home/a,b/map,2.jpg"_s << u"5R"_s << u"/home/a,b/map,2.jpg,5"_s << qint16(5);
    }
    // The header is built and cut back to the same map and turn.
    void headerLine()
    {
        QFETCH(QString, map);
        QFETCH(QString, display);
        QFETCH(QString, line);
        QFETCH(qint16, turn);
        QCOMPARE(BuildHeaderLine(map, display), line);
        const HeaderResult r = CutHeaderLine(line, 1);
        QVERIFY(r.ok);
        // An unset map doesn't come back empty; the reader hands on the placeholder text, and
        // whoever uses the header has to recognise it through NoMapFile().
        QCOMPARE(r.header.map, map.isEmpty() ? NoMapFile() : map);
        QCOMPARE(r.header.turn, turn);
    }

    void cutHeader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("map");
        QTest::addColumn<qint16>("turn");
        // Reading the header is lenient where piece lines are strict: a missing, empty or
        // non-numeric turn counts as 0 and the line is still accepted. A number that doesn't fit
        // 16 bits is the exception and is refused, as the malformed cases show. Fractions are
        // rounded with halves going to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("no comma") << u"C:\\maps\\x.jpg"_s << u"C:\\maps\\x.jpg"_s << qint16(0);
        QTest::newRow("turn no number") << u"x.jpg,abc"_s << u"x.jpg"_s << qint16(0);
        QTest::newRow("empty turn") << u"x.jpg,"_s << u"x.jpg"_s << qint16(0);
        QTest::newRow("half to even 2.5") << u"x.jpg,2.5"_s << u"x.jpg"_s << qint16(2);
        QTest::newRow("half to even 3.5") << u"x.jpg,3.5"_s << u"x.jpg"_s << qint16(4);
        QTest::newRow("blanks around turn") << u"x.jpg, 8 "_s << u"x.jpg"_s << qint16(8);
    }
    void cutHeader()
    {
        QFETCH(QString, line);
        QFETCH(QString, map);
        QFETCH(qint16, turn);
        const HeaderResult r = CutHeaderLine(line, 1);
        QVERIFY(r.ok);
        QCOMPARE(r.header.map, map);
        QCOMPARE(r.header.turn, turn);
    }

    void pieceLineCases_data()
    {
        QTest::addColumn<BoardControl>("counter");
        QTest::addColumn<BoardControl>("facing");
        QTest::addColumn<BoardControl>("twist");
        QTest::addColumn<int>("ammoCount");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("positions"); // fields 2..7 as written
        QTest::addColumn<int>("fieldCount");    // counted with the status as one field
        QTest::addColumn<BoardControl>("counterBack");
        QTest::addColumn<BoardControl>("facingBack");
        QTest::addColumn<BoardControl>("twistBack");
        const BoardControl away5{1200, 30000, true}; // piece 5 parks at Left 5 × 240
        // The 150 fields are 10 for number, positions, name, mark and colour, 4 for sID, sName,
        // weight and heat sinks, 41 values, the ammunition count, 31 × 3 for equipment and the
        // status. Each ammunition slot adds two, a count of rounds and a name, so 11 slots make
        // 172 and 2 slots make 154.
        QTest::newRow("both markers put away")
            << BoardControl{410, 610, false} << away5 << away5 << 0 << QString() << u"610,410,0,0,0,0"_s << 150
            << BoardControl{410, 610, false} << away5 << away5;
        QTest::newRow("markers placed") << BoardControl{410, 610, false} << BoardControl{960, 400, false}
                                        << BoardControl{650, 850, false} << 0 << u"良好"_s
                                        << u"610,410,400,960,850,650"_s << 150 << BoardControl{410, 610, false}
                                        << BoardControl{960, 400, false} << BoardControl{650, 850, false};
        QTest::newRow("11 ammunition slots")
            << BoardControl{410, 610, false} << away5 << away5 << 11 << u"良好"_s << u"610,410,0,0,0,0"_s << 172
            << BoardControl{410, 610, false} << away5 << away5;
        // The status may hold commas because it is the last field: everything behind the comma
        // that ends the equipment belongs to it. Any field added after the status would break
        // this.
        QTest::newRow("status with commas")
            << BoardControl{410, 610, false} << away5 << away5 << 2 << u"大破,右腕喪失,要修理"_s << u"610,410,0,0,0,0"_s
            << 154 << BoardControl{410, 610, false} << away5 << away5;
        QTest::newRow("negative positions")
            << BoardControl{-120, -45, false} << BoardControl{-360, -285, false} << BoardControl{15, -1, false} << 0
            << QString() << u"-45,-120,-285,-360,-1,15"_s << 150 << BoardControl{-120, -45, false}
            << BoardControl{-360, -285, false} << BoardControl{15, -1, false};
        // Fractions are written as they are and rounded when read. Left 410.5 comes back as 410
        // and Top 611.5 as 612, each half going to the even number, while 1234.568 becomes 1235
        // and 0.25 becomes 0. The facing marker then has Top 0 but stays placed, since its Left
        // isn't 0.
        QTest::newRow("fractional positions round half to even")
            << BoardControl{410.5f, 611.5f, false} << BoardControl{1234.568f, 0.25f, false} << away5 << 0 << QString()
            << u"611.5,410.5,0.25,1234.568,0,0"_s << 150 << BoardControl{410, 612, false}
            << BoardControl{1235, 0, false} << away5;
        // The format has no flag for a marker that is put away; "0,0" stands for it. A marker
        // truly at that spot can't be told apart, so it returns parked at Left 1200, Top 30000,
        // and this loss is the expected result.
        QTest::newRow("marker really at 0,0 comes back put away")
            << BoardControl{410, 610, false} << BoardControl{0, 0, false} << away5 << 0 << QString()
            << u"610,410,0,0,0,0"_s << 150 << BoardControl{410, 610, false} << away5 << away5;
        QTest::newRow("Top 40000 on a tall map")
            << BoardControl{410, 40000, false} << BoardControl{960, 39790, false} << away5 << 0 << QString()
            << u"40000,410,39790,960,0,0"_s << 150 << BoardControl{410, 40000, false} << BoardControl{960, 39790, false}
            << away5;
        // Put-away pieces are parked at Top 30000, but the position doesn't decide whether a piece
        // is in play. Counters on either side of that value, 29999 here and 40000 in the row
        // above, must come back as placed.
        QTest::newRow("Top 29999 just above the old limit")
            << BoardControl{0, 29999, false} << away5 << away5 << 0 << QString() << u"29999,0,0,0,0,0"_s << 150
            << BoardControl{0, 29999, false} << away5 << away5;
    }
    // Built as the board stands, then cut back to what the restore lays over the piece.
    void pieceLineCases()
    {
        QFETCH(BoardControl, counter);
        QFETCH(BoardControl, facing);
        QFETCH(BoardControl, twist);
        QFETCH(int, ammoCount);
        QFETCH(QString, status);
        QFETCH(QString, positions);
        QFETCH(int, fieldCount);
        QFETCH(BoardControl, counterBack);
        QFETCH(BoardControl, facingBack);
        QFETCH(BoardControl, twistBack);

        World w;
        const int p = 5;
        PieceState &piece = w.board.state.pieces.edit(p);
        piece.counter = counter;
        piece.facing = facing;
        piece.twist = twist;
        MechRecord &m = w.board.gMech.edit(p);
        m.sID = u"AS7-D"_s;
        m.sName = u"アトラス"_s;
        m.iAmmoCount = qint16(ammoCount);
        m.sStatus = status;
        for (int k = 0; k < ammoCount; ++k) {
            // Each slot gets its own number of rounds and its own name, so slots that were swapped
            // or shifted on the way would show up in the comparison at the end.
            w.board.giAmmo.edit(p)[k] = qint16(10 + k);
            w.board.gsAmmoName.edit(p)[k] = u"Ammo(AC%1)"_s.arg(k);
        }

        const QString line = pieceLine(w, p);
        // QString::section counts from 0, so sections 1 to 6 are fields 2 to 7.
        QCOMPARE(line.section(u',', 1, 6), positions);
        // Commas inside the status aren't separators and are taken off first. With two slots and
        // the status "大破,右腕喪失,要修理" the line has 155 commas; less 2, plus 1, that makes 154 fields.
        QCOMPARE(int(line.count(u',') - status.count(u',')) + 1, fieldCount);
        QVERIFY(line.endsWith(u',' + status));

        const PieceResult r = CutPieceLine(line, 2);
        QVERIFY2(r.ok, qPrintable(r.errorString));
        QCOMPARE(r.piece.piece, p);
        QCOMPARE(r.piece.lineNumber, 2);
        QCOMPARE(r.piece.state.counter, counterBack);
        QCOMPARE(r.piece.state.facing, facingBack);
        QCOMPARE(r.piece.state.twist, twistBack);
        QCOMPARE(r.piece.state.Caption, piece.Caption);
        QCOMPARE(r.piece.state.BackColor, piece.BackColor);
        QCOMPARE(r.piece.name, w.board.names[p]);
        QCOMPARE(r.piece.record, m);
        for (int k = 0; k < ammoCount; ++k) {
            QCOMPARE(r.piece.ammo[k], w.board.giAmmo[p][k]);
            QCOMPARE(r.piece.ammoName[k], w.board.gsAmmoName[p][k]);
        }
    }

    // Only pieces whose counter stands on the board get a line, in piece order.
    void onlyPiecesOnTheBoard()
    {
        World w;
        // The pieces are set up out of order to show that the lines follow the index. Piece 4 has
        // an ordinary position but its flag is set, so it is skipped; piece 7 lies below the
        // parking row at Top 40000 but its flag is clear, so it is written. That leaves the header
        // and two lines.
        w.board.state.pieces.edit(7).counter = {100, 40000, false};
        w.board.state.pieces.edit(2).counter = {100, 200, false};
        w.board.state.pieces.edit(4).counter = {100, 200, true};
        w.board.mapFile = u"/m.jpg"_s;
        w.board.turn = 3;
        const BuildResult r = BuildFile(w.board);
        QVERIFY(r.ok);
        QCOMPARE(r.lines.size(), 3);
        QCOMPARE(r.lines[0], u"/m.jpg,3"_s);
        QVERIFY(r.lines[1].startsWith(u"2,200,100,0,0,0,0,未設定3,3,255,"_s));
        QVERIFY(r.lines[2].startsWith(u"7,40000,100,0,0,0,0,未設定8,8,255,"_s));
    }

    // The files users already have: CP932 with CR LF, Japanese names, a tall-map piece.
    void fixtureReadsAndBuildsBack()
    {
        const QByteArray bytes = readFixture(u"board_cp932.log"_s);
        QVERIFY(!bytes.isEmpty());
        const ParseResult parsed = ParseBytes(bytes);
        QVERIFY2(parsed.ok, qPrintable(parsed.errorString));
        QCOMPARE(parsed.log.headers.size(), 1);
        QCOMPARE(parsed.log.headers[0].map, u"C:\\Users\\田中\\Documents\\マップ\\森林地帯.jpg"_s);
        QCOMPARE(parsed.log.headers[0].turn, qint16(7));
        QCOMPARE(parsed.log.pieces.size(), 3);
        const Piece &first = parsed.log.pieces[0];
        QCOMPARE(first.name, u"アトラス隊長"_s);
        QCOMPARE(first.state.Caption, u"隊"_s);
        QCOMPARE(first.record.sName, u"アトラス"_s);
        QCOMPARE(first.record.iArmor[1], qint16(40));
        QCOMPARE(first.record.iArmorMax[1], qint16(47));
        const Piece &last = parsed.log.pieces[2];
        QCOMPARE(last.piece, 23);
        // The name mixes half-width kana with a circled digit and a full-width minus, characters
        // on which CP932 and plain Shift_JIS differ. A codec of the wrong kind would fail here or
        // in the byte comparison below.
        QCOMPARE(last.name, u"ﾊﾞｰﾆﾝｸﾞ・ﾏﾝ①－改"_s);
        QCOMPARE(last.state.counter, (BoardControl{-120, 40000, false}));
        QCOMPARE(last.state.twist, (BoardControl{23 * 240, 30000, true}));
        QCOMPARE(last.record.iAmmoCount, qint16(11));
        QCOMPARE(last.ammoName[10], u"Ammo(SRM6)"_s);
        QCOMPARE(last.record.sStatus, u"大破,右腕喪失,要修理"_s);

        // The target has to be a fresh World: its other pieces are put away and so add no lines,
        // which lets the rebuilt file match the fixture byte for byte with just its three pieces.
        World w;
        ApplyPieces(parsed.log, w.board);
        const Header &h = parsed.log.headers[0];
        w.board.mapFile = h.map;
        w.board.turn = h.turn;
        const BuildResult rebuilt = BuildFile(w.board);
        QVERIFY(rebuilt.ok);
        QCOMPARE(rebuilt.bytes, bytes);
    }

    // A full board of 24 registered, damaged pieces survives build, parse and build unchanged.
    void fullBoardRoundTrip()
    {
        World w;
        for (int p = 0; p < kPieceCount; ++p) {
            PieceState &piece = w.board.state.pieces.edit(p);
            // Whole numbers are used because reading rounds positions, and the put-away markers
            // below use exactly the spot the reader parks them at, Left p × 240 and Top 30000.
            // Other values would make the comparison of the whole state fail even though the file
            // was right.
            piece.counter = {float(p * 421 - 300), float(p * 1777), false};
            piece.facing = p % 3 == 0 ? BoardControl{float(p * 240), 30000, true}
                                      : BoardControl{float(p * 421 + 285), float(p * 1777 - 165), false};
            piece.twist = p % 4 == 0 ? BoardControl{float(p * 240), 30000, true}
                                     : BoardControl{float(p * 421 - 135), float(p * 1777 + 240), false};
            piece.BackColor = qint32(0x00010203 * (p + 1));
            piece.Caption = u"機%1"_s.arg(p);
            w.board.names[p] = u"第%1小隊・アトラス"_s.arg(p + 1);
            MechRecord &m = w.board.gMech.edit(p);
            m.sID = u"AS7-D-%1"_s.arg(p);
            m.sName = u"アトラス%1型"_s.arg(p);
            m.iWeight = qint16(20 + 5 * (p % 17));
            m.iHeatSink = qint16(10 + p);
            m.iMP = {qint16(3 + p % 3), qint16(5 + p % 3), qint16(p % 2 * 3)};
            for (int a = 0; a < kArmorLocations; ++a) {
                m.iArmorMax[a] = qint16(9 + a * 3 + p);
                // The damage is at most 6 and the smallest maximum is 9, so current and maximum
                // values differ for most locations without going below zero. An exchange of the
                // two groups of fields would be noticed.
                m.iArmor[a] = qint16(m.iArmorMax[a] - (a + p) % 7); // damaged
            }
            for (int s = 0; s < kStructLocations; ++s) {
                m.iStructMax[s] = qint16(3 + s * 2 + p);
                m.iStruct[s] = qint16(m.iStructMax[s] - (s * p) % 3);
            }
            // Over 24 pieces the remainder runs through each permitted count from 0 to 11 twice.
            m.iAmmoCount = qint16(p % 12);
            // All slots are filled, including those at or beyond the count, which the file doesn't
            // carry. The ammunition tables are therefore not compared directly afterwards; the
            // second build covers the slots that were written.
            for (int k = 0; k < kAmmoSlots; ++k) {
                w.board.giAmmo.edit(p)[k] = qint16(k * 7 + p);
                w.board.gsAmmoName.edit(p)[k] = u"Ammo(LRM%1)"_s.arg(k);
            }
            for (int k = 0; k < kEquipmentEntries; ++k) {
                // The end mark stands at entry 20 while entries 21 to 30 still hold values. Those
                // are written and restored too, so neither direction may stop at the mark.
                m.iWeapon[k] = qint16(k == 20 ? kEquipmentEnd : (k + p) % 33);
                m.sWeaponAmount[k] = k % 5 == 0 ? u"1.5"_s : u"0"_s;
                m.iWeaponPart[k] = qint16((k + p) % kArmorLocations);
            }
            m.sStatus = p % 2 ? u"大破"_s : u"良好,右腕損傷"_s;
        }
        w.board.mapFile = u"/home/u/マップ/平原.jpg"_s;
        w.board.turn = 12;
        const BuildResult first = BuildFile(w.board);
        QVERIFY(first.ok);
        QCOMPARE(first.lines.size(), 25);

        const ParseResult parsed = ParseBytes(first.bytes);
        QVERIFY2(parsed.ok, qPrintable(parsed.errorString));
        World back;
        QCOMPARE(ApplyPieces(parsed.log, back.board).size(), kPieceCount);
        const Header &h = parsed.log.headers[0];
        back.board.mapFile = h.map;
        back.board.turn = h.turn;
        const BuildResult second = BuildFile(back.board);
        QVERIFY(second.ok);
        // Equal bytes alone could hide a value that the builder leaves out both times, so the
        // state, names and unit records are compared with the original board as well.
        QCOMPARE(second.bytes, first.bytes);
        QCOMPARE(back.board.state, w.board.state);
        QCOMPARE(back.board.names, w.board.names);
        for (int p = 0; p < kPieceCount; ++p)
            QCOMPARE(back.board.gMech[p], w.board.gMech[p]);
    }

    void malformed_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<QString>("errorString");
        const QString header = u"/m.jpg,3"_s;
        const QString good = validFields().join(u',');
        QTest::newRow("piece number no number")
            << QStringList{header, withField(1, u"3x"_s)} << 2
            << u"盤面ログファイルの2行目の第1項目「駒番号」が数値ではありません（「3x」）。"_s;
        // The piece number in the file counts from 0, so 23 is the highest and 24 the first one
        // refused.
        QTest::newRow("piece number 24")
            << QStringList{header, withField(1, u"24"_s)} << 2
            << u"盤面ログファイルの2行目の第1項目「駒番号」が範囲外です（「24」、0～23）。"_s;
        QTest::newRow("position no number")
            << QStringList{header, withField(2, u"abc"_s)} << 2
            << u"盤面ログファイルの2行目の第2項目「駒の位置（上）」が数値ではありません（「abc」）。"_s;
        // "1e10" is accepted as a number and fails on its range, so the message differs from the
        // one for "abc".
        QTest::newRow("position beyond 32 bits")
            << QStringList{header, withField(5, u"1e10"_s)} << 2
            << u"盤面ログファイルの2行目の第5項目「向きマーカーの位置（左）」が範囲外です（「1e10」、-9999999～9999999）。"_s;
        // A float holds 16777217 as 16777216, and seven digits write it as 16777220.
        QTest::newRow("position beyond seven digits")
            << QStringList{header, withField(2, u"16777217"_s)} << 2
            << u"盤面ログファイルの2行目の第2項目「駒の位置（上）」が範囲外です（「16777217」、-9999999～9999999）。"_s;
        QTest::newRow("colour beyond 32 bits")
            << QStringList{header, withField(10, u"4294967295"_s)} << 2
            << u"盤面ログファイルの2行目の第10項目「駒の色」が範囲外です（「4294967295」、-2147483648～2147483647）。"_s;
        QTest::newRow("weight beyond 16 bits")
            << QStringList{header, withField(13, u"40000"_s)} << 2
            << u"盤面ログファイルの2行目の第13項目「重量」が範囲外です（「40000」、-32768～32767）。"_s;
        QTest::newRow("armour no number")
            << QStringList{header, withField(19, u""_s)} << 2
            << u"盤面ログファイルの2行目の第19項目「装甲値（胴中央）」が数値ではありません（「」）。"_s;
        QTest::newRow("structure maximum no number")
            << QStringList{header, withField(55, u"七"_s)} << 2
            << u"盤面ログファイルの2行目の第55項目「最大中枢値（左脚）」が数値ではありません（「七」）。"_s;
        QTest::newRow("ammunition count 12")
            << QStringList{header, withField(56, u"12"_s)} << 2
            << u"盤面ログファイルの2行目の第56項目「弾薬数」が範囲外です（「12」、0～11）。"_s;
        QTest::newRow("ammunition count negative")
            << QStringList{header, withField(56, u"-1"_s)} << 2
            << u"盤面ログファイルの2行目の第56項目「弾薬数」が範囲外です（「-1」、0～11）。"_s;
        QTest::newRow("rounds no number")
            << QStringList{header, withField(59, u"many"_s, 2)} << 2
            << u"盤面ログファイルの2行目の第59項目「弾薬2の残弾数」が数値ではありません（「many」）。"_s;
        QTest::newRow("equipment code no number")
            << QStringList{header, withField(57, u"MG"_s)} << 2
            << u"盤面ログファイルの2行目の第57項目「装備1のコード」が数値ではありません（「MG」）。"_s;
        // With no ammunition the equipment starts at field 57 with three fields per entry: code,
        // amount and part. Field 101 is 44 further on, which is 14 whole entries and 2 fields,
        // hence the part of entry 15.
        QTest::newRow("too few fields")
            << QStringList{header, firstFields(100)} << 2
            << u"盤面ログファイルの2行目は項目が足りません：第101項目「装備15の部位」がありません。"_s;
        QTest::newRow("status missing")
            << QStringList{header, firstFields(149)} << 2
            << u"盤面ログファイルの2行目は項目が足りません：第150項目「状態」がありません。"_s;
        // Field 56 promises two slots and field 57 gives the rounds of the first, so the first
        // thing missing is its name in field 58. The promised count decides what a field means,
        // even when the line is too short for it.
        QTest::newRow("slots promised, line ends")
            << QStringList{header, firstFields(55) + u",2,30"_s} << 2
            << u"盤面ログファイルの2行目は項目が足りません：第58項目「弾薬1の名前」がありません。"_s;
        QTest::newRow("turn beyond 16 bits")
            << QStringList{u"/m.jpg,99999"_s, good} << 1
            << u"盤面ログファイルの1行目の第2項目「ターン数」が範囲外です（「99999」、-32768～32767）。"_s;
        // The faulty line is the fourth in the file but the second piece line; empty lines count
        // so that the number matches what a text editor shows. A good piece precedes it, which
        // also proves that pieces already read are dropped.
        QTest::newRow("line number counts empty lines")
            << QStringList{header, QString(), good, withField(14, u"x"_s)} << 4
            << u"盤面ログファイルの4行目の第14項目「放熱器数」が数値ではありません（「x」）。"_s;
    }
    // A faulty file is refused as a whole, naming the line and the field; nothing is kept.
    void malformed()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, errorLine);
        QFETCH(QString, errorString);
        const ParseResult r = ParseLines(lines);
        QVERIFY(!r.ok);
        QCOMPARE(r.errorLine, errorLine);
        // Only the start of the message is compared, so text may follow the part that names the
        // line and the field.
        QVERIFY2(r.errorString.startsWith(errorString), qPrintable(r.errorString));
        QVERIFY(r.log.headers.isEmpty());
        QVERIFY(r.log.pieces.isEmpty());
    }

    // A refused file leaves the board, the names and the unit data exactly as they were.
    void refusedFileChangesNothing()
    {
        World w;
        w.board.state.pieces.edit(3).counter = {1, 2, false};
        w.board.gMech.edit(3).sID = u"OLD"_s;
        const World before = w;
        // Both piece lines are for piece 3, whose position and sID were changed above. If the good
        // first line were applied before the second one failed, the comparisons with the snapshot
        // would show it.
        const QStringList lines{u"/m.jpg,3"_s, validFields().join(u','), withField(20, u"?"_s)};
        const ParseResult r = ParseLines(lines);
        QVERIFY(!r.ok);
        QVERIFY(ApplyPieces(r.log, w.board).isEmpty());
        QCOMPARE(w.board.state, before.board.state);
        QCOMPARE(w.board.names, before.board.names);
        QCOMPARE(w.board.gMech, before.board.gMech);
        QCOMPARE(w.board.giAmmo, before.board.giAmmo);
    }

    // Lines are told apart by their first character; every header line is kept in order.
    void classifiesLines()
    {
        const QString piece = validFields().join(u',');
        const ParseResult r =
            ParseLines({QString(), u"/a.jpg,2"_s, piece, QString(), u"NO_MAP_FILE,0"_s, u"３,全角数字は見出し"_s});
        QVERIFY2(r.ok, qPrintable(r.errorString));
        QCOMPARE(r.log.pieces.size(), 1);
        QCOMPARE(r.log.pieces[0].lineNumber, 3);
        QCOMPARE(r.log.headers.size(), 3);
        QCOMPARE(r.log.headers[0].lineNumber, 2);
        QCOMPARE(r.log.headers[1].map, NoMapFile());
        QCOMPARE(r.log.headers[2].map, u"３"_s);
    }

    // Applying lays only the logged pieces over the board; other pieces and ammunition slots at
    // or beyond the restored count keep their values.
    void applyKeepsTheRest()
    {
        World saved;
        saved.board.state.pieces.edit(3).counter = {410, 610, false};
        // A count of 1 means the line carries slot 0 and nothing about slot 1. On the target, slot
        // 0 therefore goes from 99 to 20, while slot 1 keeps its 98 and its name.
        saved.board.gMech.edit(3).iAmmoCount = 1;
        saved.board.giAmmo.edit(3)[0] = 20;
        saved.board.gsAmmoName.edit(3)[0] = u"Ammo(AC5)"_s;
        const ParseResult r = ParseLines({u"/m.jpg,3"_s, pieceLine(saved, 3)});
        QVERIFY(r.ok);

        World now;
        now.board.state.pieces.edit(3).counter = {0, 30000, true};
        now.board.state.pieces.edit(3).facing = {5, 6, false};
        now.board.state.pieces.edit(9).counter = {7, 8, false};
        now.board.names[9] = u"残る駒"_s;
        now.board.gMech.edit(9).sID = u"STAY"_s;
        now.board.giAmmo.edit(3)[0] = 99;
        now.board.giAmmo.edit(3)[1] = 98;
        now.board.gsAmmoName.edit(3)[1] = u"Ammo(MG)"_s;
        const World before = now;
        QCOMPARE(ApplyPieces(r.log, now.board), QList<int>{3});
        QCOMPARE(now.board.state.pieces[3].counter, (BoardControl{410, 610, false}));
        // The saved piece had its facing marker put away, so the marker placed at 5, 6 is taken
        // off the board and parked at Left 720. A logged piece replaces its markers completely
        // instead of merging them.
        QCOMPARE(now.board.state.pieces[3].facing, (BoardControl{3 * 240, 30000, true}));
        QCOMPARE(now.board.giAmmo[3][0], qint16(20));
        QCOMPARE(now.board.gsAmmoName[3][0], u"Ammo(AC5)"_s);
        QCOMPARE(now.board.giAmmo[3][1], qint16(98));
        QCOMPARE(now.board.gsAmmoName[3][1], u"Ammo(MG)"_s);
        QCOMPARE(now.board.state.pieces[9], before.board.state.pieces[9]);
        QCOMPARE(now.board.names[9], before.board.names[9]);
        QCOMPARE(now.board.gMech[9], before.board.gMech[9]);
    }

    void unstorableText_data()
    {
        // The number selects the case in the switch of the test, so a new row needs a matching
        // branch there. The messages call the piece at index 3 駒4, counting from 1, unlike the
        // piece number in the file.
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("errorString");
        QTest::newRow("comma in name") << 0 << u"駒4の駒名「A,B」にカンマまたは改行が含まれているため"_s;
        QTest::newRow("comma in mark") << 1 << u"駒4の駒のマーク「,」にカンマまたは改行"_s;
        QTest::newRow("comma in design name") << 2 << u"駒4の機体名「X,Y」に"_s;
        // The status and the map are tested with a line break and not a comma, since both may
        // contain commas: the status is the last field and the map ends at the last comma of its
        // line. A line break would split the line in either.
        QTest::newRow("line break in status") << 3 << u"駒4の状態「良好\n」に"_s;
        QTest::newRow("line break in map") << 4 << u"マップファイル名に改行が含まれているため"_s;
    }
    // A text that would shift the fields behind it is refused rather than written unreadable.
    void unstorableText()
    {
        QFETCH(int, what);
        QFETCH(QString, errorString);
        World w;
        w.board.state.pieces.edit(3).counter = {410, 610, false};
        QString map = u"/m.jpg"_s;
        switch (what) {
        case 0:
            w.board.names[3] = u"A,B"_s;
            break;
        case 1:
            w.board.state.pieces.edit(3).Caption = u","_s;
            break;
        case 2:
            w.board.gMech.edit(3).sName = u"X,Y"_s;
            break;
        case 3:
            w.board.gMech.edit(3).sStatus = u"良好\n"_s;
            break;
        case 4:
            map = u"/m\n.jpg"_s;
            break;
        }
        w.board.mapFile = map;
        const BuildResult r = BuildFile(w.board);
        QVERIFY(!r.ok);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(r.errorString.startsWith(errorString), qPrintable(r.errorString));
    }

    // A comma in a piece that is put away is never written, so it does not stop the save.
    void commaInPutAwayPieceIsFine()
    {
        World w;
        w.board.names[3] = u"A,B"_s;
        // Startup leaves all pieces put away, so the name with the comma has no line to go into.
        // The check on texts must stay limited to pieces that are written.
        QVERIFY(BuildFile(w.board).ok);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file
// has to be included after the class because Q_OBJECT is used in a source file and not in a
// header.
QTEST_GUILESS_MAIN(BoardLogFormat_test)
#include "BoardLogFormat_test.moc"
