/*
 * Checks the text form in which steps and snapshots travel, without a server. Good messages are
 * written, read back and laid over a board; damaged ones must be refused with a reason. Most of
 * the damaged ones are made from one sealed step by changing a single place, so that this place is
 * what the reader trips over. Room names are checked against a table of their own.
 */
#include "core/board/BoardStep.h"
#include "core/board/PieceRules.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/common/FileLimits.h"
#include "net/RoomName.h"
#include "net/RoomText.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Takes the board by value, so the caller's stays unchanged and can serve as the base.
Board placed(Board b, int piece, float left, float top)
{
    PieceRules::Place(b.state.pieces.edit(piece), left, top);
    return b;
}

// The step's text names piece 0 whatever the test changes; the pieces actually sent come from the
// changed parts given to Seal or Write.
RoomText::Step doStep(quint64 base)
{
    RoomText::Step s;
    s.kind = RoomText::Kind::Do;
    s.base = base;
    s.seat = u"北"_s;
    s.id = u"北-1"_s;
    s.step = BoardSteps::Place(0, u"未設定1"_s);
    return s;
}

} // namespace

class RoomText_test : public QObject {
    Q_OBJECT
private slots:
    void stepRoundTrip()
    {
        Board base;
        base.heatTop = 3000;
        Board after = placed(base, 3, 450, 900);
        after.names[3] = u"ｱﾄﾗｽ"_s;
        Board made;
        RoomText::Hasher hasher;
        const QByteArray bytes = RoomText::Seal(doStep(7), base, after, RoomParts::Changed(base, after), hasher, &made);
        QVERIFY(!bytes.isEmpty());
        const RoomText::ReadResult read = RoomText::Read(bytes);
        QVERIFY2(read.ok, qPrintable(read.errorString));
        QCOMPARE(read.step.base, quint64(7));
        QCOMPARE(read.step.seat, u"北"_s);
        // Piece 3 comes from comparing the two boards, not from the step's text, which speaks of
        // piece 0.
        QCOMPARE(read.step.pieces, QList<int>{3});
        // Starts from the same base the step was sealed on. Lay puts the changed parts on it and
        // succeeds only if the result has the hash in the step.
        Board laid = base;
        QVERIFY(RoomText::Lay(read.step, laid, hasher));
        QVERIFY(laid == after);
        QCOMPARE(made, after);
        // Laid over another board the hash no longer fits: the step is not that board's.
        Board other = placed(base, 5, 15, 15);
        QVERIFY(!RoomText::Lay(read.step, other, hasher));
    }

    void snapshotRoundTrip()
    {
        RoomText::Snapshot s;
        s.seq = 300;
        s.board = placed(Board(), 0, 30, 60);
        s.board.state.pieces.edit(1).counter.PutAway = true;
        s.done = {1, 5, 300};
        s.undone = {7};
        for (int i = 0; i < 1000; ++i)
            s.record.append({u"1R [北] 未設定1を配置 %1"_s.arg(i), -1});
        // A limit of 1 << 20, or 1048576, leaves room for all 1000 lines, so here nothing may be
        // cut.
        const RoomText::SnapshotResult read = RoomText::ReadSnapshot(RoomText::WriteSnapshot(s, 1 << 20));
        QVERIFY2(read.ok, qPrintable(read.errorString));
        QCOMPARE(read.snapshot.seq, s.seq);
        QCOMPARE(RoomText::Hash(read.snapshot.board), RoomText::Hash(s.board));
        QCOMPARE(read.snapshot.done, s.done);
        QCOMPARE(read.snapshot.undone, s.undone);
        QCOMPARE(read.snapshot.record.size(), s.record.size());
        // Too little room for the whole record: its newest lines go with it.
        const RoomText::SnapshotResult cut = RoomText::ReadSnapshot(RoomText::WriteSnapshot(s, 40000));
        QVERIFY(cut.ok);
        QVERIFY(cut.snapshot.record.size() < s.record.size());
        // The last line survives the cut, so it is the oldest ones that are given up.
        QCOMPARE(cut.snapshot.record.last(), s.record.last());
    }

    void hostileStep_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        Board base;
        Board after = placed(base, 0, 15, 15);
        RoomText::Hasher hasher;
        // The pattern for the rows below. Should a replace not find its text, the row would hold
        // this good step, Read would accept it and the row would fail.
        const QByteArray good =
            RoomText::Seal(doStep(0), base, after, RoomParts::Changed(base, after), hasher, nullptr);
        QTest::newRow("empty") << QByteArray();
        // The length is given because the third byte is zero: without it the array would end after
        // two bytes. 3 + 7 + 2 makes 12.
        QTest::newRow("garbage") << QByteArray("\xff\xfe\x00garbage\r\n", 12);
        QTest::newRow("a board log, not a step") << QByteArray("NO_MAP_FILE,0\r\n");
        QTest::newRow("past the board log limit") << QByteArray(FileLimits::kBoardLogBytes + 1, 'x');
        QByteArray longLine = good;
        // Put in front of the text already there, so the line is over the limit by at least one
        // character.
        longLine.replace("@line ", "@line " + QByteArray(RoomText::kLineChars + 1, 'a'));
        QTest::newRow("record line too long") << longLine;
        QByteArray noSeat = good;
        noSeat.replace(QStringLiteral("@seat 北").toLocal8Bit(), "@seat ");
        // Write gets neither a base board nor a hasher, so the hash is filled in by hand; 32
        // filler bytes keep it from being missing as well.
        QTest::newRow("no seat") << RoomText::Write(
            [] {
                RoomText::Step s = doStep(0);
                s.seat.clear();
                s.hash = QByteArray(32, 'h');
                return s;
            }(),
            after, RoomParts::Changed(base, after));
        QByteArray badPiece = good;
        // A piece's line begins with its number; the step changes piece 0, and its line is made to
        // claim 99.
        badPiece.replace("\r\n0,", "\r\n99,");
        QTest::newRow("piece 99") << badPiece;
        QByteArray twoHeaders = good + "NO_MAP_FILE,3\r\n";
        QTest::newRow("two headers") << twoHeaders;
        QByteArray badHash = good;
        badHash.replace("@hash ", "@hash zz");
        QTest::newRow("hash unreadable") << badHash;
        QByteArray badKind = good;
        badKind.replace("@kind do", "@kind rm");
        QTest::newRow("unknown kind") << badKind;
        // Lines that begin with @ belong before the board's lines; a valid one at the end is
        // refused for its place alone.
        QByteArray lateMeta = good + "@kind do\r\n";
        QTest::newRow("room line among board lines") << lateMeta;
    }
    void hostileStep()
    {
        QFETCH(QByteArray, bytes);
        const RoomText::ReadResult read = RoomText::Read(bytes);
        QVERIFY(!read.ok);
        QVERIFY(!read.errorString.isEmpty());
    }

    void roomName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << u"game1"_s << true;
        QTest::newRow("Japanese") << u"土曜会"_s << true;
        QTest::newRow("dash and underscore") << u"club-2_b"_s << true;
        QTest::newRow("empty") << QString() << false;
        // In NATS subjects * and > are wildcards and a dot separates tokens, so a room name
        // holding one would reach other subjects than its own.
        QTest::newRow("star") << u"a*"_s << false;
        QTest::newRow("greater") << u"a>"_s << false;
        QTest::newRow("dot") << u"a.b"_s << false;
        QTest::newRow("space") << u"a b"_s << false;
        QTest::newRow("ideographic space") << u"a\u3000b"_s << false;
        QTest::newRow("tab") << u"a\tb"_s << false;
        QTest::newRow("slash") << u"a/b"_s << false;
        // One character over the limit fails and exactly the limit passes, which pins the bound
        // from both sides.
        QTest::newRow("too long") << QString(RoomName::kMaxChars + 1, u'a') << false;
        QTest::newRow("longest") << QString(RoomName::kMaxChars, u'a') << true;
    }
    void roomName()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        const RoomName::Check c = RoomName::check(name);
        QCOMPARE(c.ok, ok);
        // The message is empty exactly when the name is accepted, so a refusal comes with a
        // reason.
        QCOMPARE(c.message.isEmpty(), ok);
    }
};

QTEST_GUILESS_MAIN(RoomText_test)
#include "RoomText_test.moc"
