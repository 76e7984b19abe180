/*
 * Checks the undo history of a board: what counts as a step, which steps merge, what undo and redo
 * give back and which lines the record keeps. A test resets the history with a start board,
 * changes its own copy, then pushes that copy with a BoardStep that describes the change; the
 * history refuses a board equal to its current one. Undo and Redo return a whole board, which the
 * caller has to take over before its next change. One test goes through BoardSession, and the last
 * one measures the heap.
 */
#include "../damage/DamageFixture.h"

#include "core/board/BoardHistory.h"
#include "core/board/BoardStep.h"
#include "core/board/HeatTable.h"
#include "core/board/PieceRename.h"
#include "core/board/PieceRules.h"
#include "core/board/TurnCounter.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/damage/AmmoRules.h"
#include "core/damage/Correction.h"
#include "core/damage/DamageRules.h"
#include "core/session/BoardSession.h"
#include "core/unitdata/InitMechData.h"
#include "core/unitdata/Registration.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

// A board with everything in use: every piece placed, turned, named and registered with
// its ammunition, a map and a turn.
Board fullBoard()
{
    // The same board comes out on each call, so a test can build a second one to compare with and
    // be sure that no change leaked into the first.
    Board board;
    for (int p = 0; p < kPieceCount; ++p) {
        Register(board, p);
        PieceState &piece = board.state.pieces.edit(p);
        PieceRules::Place(piece, float(400 + p * 500), float(300 + p * 350));
        // Facing and twist both run from 1 to 6 and differ on every piece: piece 0 faces 1 with
        // twist 3, piece 4 faces 5 with twist 1. Putting either away therefore changes the board.
        PieceRules::ApplyKey(piece, {PieceRules::KeyEffect::Facing, 1 + p % 6, 0});
        PieceRules::ApplyKey(piece, {PieceRules::KeyEffect::Twist, 1 + (p + 2) % 6, 0});
        board.names[p] = u"機体%1"_s.arg(p + 1);
    }
    board.mapFile = u"/maps/forest.jpg"_s;
    board.turn = 3;
    return board;
}

QByteArray logOf(const Board &board)
{
    return BoardLogFormat::BuildFile(board).bytes;
}

using Change = std::function<BoardStep(Board &)>;

} // namespace

class BoardHistory_test : public QObject {
    Q_OBJECT
private slots:
    // Every kind of change is one step: undo gives back the board before it whole, with a
    // byte-identical log, and redo the board after it.
    void stepUndoneAndRedone_data()
    {
        // A change alters the board it is given and returns the step that describes it, but pushes
        // nothing; the test does that. Piece indices start at 0 and names at 1, so piece 0 is 機体1
        // in the texts.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("place") << Change([](Board &b) {
            PieceRules::Place(b.state.pieces.edit(0), 4000, 5000);
            return BoardSteps::Place(0, b.Name(0));
        }) << u"元に戻す：機体1の配置"_s;
        QTest::newRow("facing key") << Change([](Board &b) {
            PieceRules::ApplyKey(b.state.pieces.edit(1), {PieceRules::KeyEffect::Facing, 4, 0});
            return BoardSteps::Facing(1, b.Name(1), 4);
        }) << u"元に戻す：機体2の向き"_s;
        QTest::newRow("twist key") << Change([](Board &b) {
            PieceRules::ApplyKey(b.state.pieces.edit(2), {PieceRules::KeyEffect::Twist, 6, 0});
            return BoardSteps::Twist(2, b.Name(2), 6);
        }) << u"元に戻す：機体3の捻り"_s;
        QTest::newRow("put away one") << Change([](Board &b) {
            PieceRules::EraseOne(b.state, 5);
            return BoardSteps::PutAwayOne(5, b.Name(5));
        }) << u"元に戻す：機体6の片付け"_s;
        QTest::newRow("clear all") << Change([](Board &b) {
            PieceRules::ClearAll(b.state);
            return BoardSteps::ClearAll();
        }) << u"元に戻す：全駒片付け"_s;
        QTest::newRow("twists away") << Change([](Board &b) {
            PieceRules::PutAwayTwists(b.state);
            return BoardSteps::PutAwayTwists();
        }) << u"元に戻す：捻り消去"_s;
        QTest::newRow("facings away") << Change([](Board &b) {
            PieceRules::PutAwayFacings(b.state);
            return BoardSteps::PutAwayFacings();
        }) << u"元に戻す：向き消去"_s;
        QTest::newRow("rename") << Change([](Board &b) {
            // The old name is copied first because Apply overwrites names[4]. The undo text still
            // goes by that old name, 機体5, and not by Hunter.
            const QString before = b.Name(4);
            PieceRename::Apply({u"Hunter"_s, 0x00FF0000, u"H"_s}, b.state.pieces.edit(4), b.names[4]);
            return BoardSteps::Rename(4, before, b.Name(4), u"H"_s, 0x00FF0000);
        }) << u"元に戻す：機体5の名前変更"_s;
        QTest::newRow("plus") << Change([](Board &b) {
            b.turn = TurnCounter::Next(b.turn);
            return BoardSteps::Turn(TurnCounter::Text(b.turn));
        }) << u"元に戻す：ターン"_s;
        QTest::newRow("heat") << Change([](Board &b) {
            b.heatTop = HeatTable::TopAfterKey(b.heatTop, 103);
            return BoardSteps::Heat(HeatTable::HeatAt(b.heatTop));
        }) << u"元に戻す：熱状態"_s;
        QTest::newRow("map") << Change([](Board &b) {
            b.mapFile = u"/maps/desert.jpg"_s;
            return BoardSteps::Map(b.mapFile);
        }) << u"元に戻す：マップ選択"_s;
        QTest::newRow("restore") << Change([](Board &b) {
            // The log holds the pieces of an untouched full board, and ApplyPieces puts them over
            // the changes made just before. The counter of piece 8 is set afterwards, so the
            // restored board differs from the start in any case.
            const BoardLogFormat::ParseResult parsed = BoardLogFormat::ParseBytes(logOf(fullBoard()));
            b.turn = 9;
            b.mapFile = u"/maps/other.jpg"_s;
            b.state.pieces.edit(7).counter = {1, 2, false};
            b.gMech.edit(7).iArmor[1] = 0;
            BoardLogFormat::ApplyPieces(parsed.log, b);
            b.state.pieces.edit(8).counter = {10, 20, false};
            return BoardSteps::Restore(u"/logs/game1.log"_s);
        }) << u"元に戻す：盤面再現"_s;
        QTest::newRow("delete") << Change([](Board &b) {
            b.gMech.edit(6).sID.clear();
            b.gMech.edit(6).iAmmoCount = 0;
            return BoardSteps::Delete(6, b.Name(6));
        }) << u"元に戻す：機体7の登録削除"_s;
        QTest::newRow("register") << Change([](Board &b) {
            b.gMech.edit(6) = RegisteredMech();
            b.gMech.edit(6).sName = u"ハンター"_s;
            b.gsAmmoName.edit(6)[0] = u"Ammo(SRM2)"_s;
            b.giAmmo.edit(6)[0] = 50;
            return BoardSteps::Register(6, b.Name(6), b.gMech.at(6).sName);
        }) << u"元に戻す：機体7の機体登録"_s;
        QTest::newRow("damage") << Change([](Board &b) {
            // A copy taken before the hit: BoardSteps::Damage needs the record from before and the
            // one from after, so this must not be a reference to the one being edited.
            const MechRecord before = b.gMech.at(9);
            qint16 remainder = 0;
            DamageRules::RunTransferChain(b.gMech.edit(9), 7, 25, remainder);
            return BoardSteps::Damage(9, b.Name(9), u"AC20"_s, 25, u"右腕"_s, before, b.gMech.at(9));
        }) << u"元に戻す：機体10の損害適用"_s;
        QTest::newRow("ammo") << Change([](Board &b) {
            AmmoRules::UseAmmo(b.giAmmo.edit(10)[1], b.gsAmmoName.at(10)[1]);
            return BoardSteps::Ammo(10, b.Name(10), b.gsAmmoName.at(10)[1], b.giAmmo.at(10)[1]);
        }) << u"元に戻す：機体11の弾薬消費"_s;
        QTest::newRow("correction") << Change([](Board &b) {
            // Armour is lowered to 2 before the copy is taken, so the correction has room to add
            // and the step starts from the lowered value.
            b.gMech.edit(11).iArmor[1] = 2;
            const MechRecord before = b.gMech.at(11);
            Correction::CorrectDamage(b.gMech.edit(11), 1, 5);
            return BoardSteps::Correction(11, b.Name(11), 5, u"胴中央"_s, before, b.gMech.at(11));
        }) << u"元に戻す：機体12のダメージ修正"_s;
    }
    void stepUndoneAndRedone()
    {
        QFETCH(Change, change);
        QFETCH(QString, undoText);
        BoardHistory history;
        Board board = fullBoard();
        history.Reset(board);
        const Board before = board;
        const QByteArray logBefore = logOf(before);

        const BoardStep step = change(board);
        const Board after = board;
        QVERIFY(after != before);
        QVERIFY(history.Push(board, step));
        // Boards may share data between copies, so an edit that missed making its own copy would
        // show up in the earlier one.
        QCOMPARE(before, fullBoard()); // the change never reached the earlier board
        QCOMPARE(history.UndoText(), undoText);
        QCOMPARE(history.RedoText(), u"やり直し"_s);
        QVERIFY(!history.CanRedo());

        board = history.Undo();
        QCOMPARE(board, before);
        QCOMPARE(logOf(board), logBefore);
        QVERIFY(!history.CanUndo());
        QCOMPARE(history.UndoText(), u"元に戻す"_s);
        QCOMPARE(history.RedoText(), u"やり直し："_s + step.name);

        board = history.Redo();
        QCOMPARE(board, after);
        QCOMPARE(logOf(board), logOf(after));
        // Undo and redo add lines and take none away: one for the step, one for each of the two
        // moves. Each line carries the turn of the board it arrives at, so undoing the step from
        // turn 3 to 4 reads 3R and redoing it 4R.
        QCOMPARE(history.Record().size(), 3);
        QCOMPARE(history.Record()[1].text, TurnCounter::Text(before.turn) + u" 取り消し："_s + step.line);
        QCOMPARE(history.Record()[2].text, TurnCounter::Text(after.turn) + u" やり直し："_s + step.line);
    }

    void unchangedBoardIsNoStep()
    {
        BoardHistory history;
        Board board = fullBoard();
        history.Reset(board);
        // The full board has a twist on every piece, so the first call changes something. The
        // second finds none left, and Push refuses the same board without a step or a line.
        PieceRules::PutAwayTwists(board.state);
        QVERIFY(history.Push(board, BoardSteps::PutAwayTwists()));
        PieceRules::PutAwayTwists(board.state);
        QVERIFY(!history.Push(board, BoardSteps::PutAwayTwists()));
        QCOMPARE(history.Count(), 1);
        QCOMPARE(history.Record().size(), 1);
    }

    // Direction and heat presses on the same piece in a row are one step; anything between
    // them, another piece, another kind or an undo, starts a new one.
    void merging_data()
    {
        // The parts are f facing, t twist, h heat and p turn, then the piece, or -1 where there is
        // none, then the key's value. A lone u is an undo.
        QTest::addColumn<QStringList>("presses"); // kind:piece:value
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("newestLine");
        QTest::newRow("three facings") << QStringList{u"f:0:2"_s, u"f:0:3"_s, u"f:0:5"_s} << 1
                                       << u"3R 機体1の向きを5へ"_s;
        QTest::newRow("facings of two pieces")
            << QStringList{u"f:0:2"_s, u"f:1:3"_s, u"f:1:4"_s} << 2 << u"3R 機体2の向きを4へ"_s;
        QTest::newRow("facing then twist") << QStringList{u"f:0:2"_s, u"t:0:4"_s} << 2 << u"3R 機体1の捻りを4へ"_s;
        QTest::newRow("heat keys") << QStringList{u"h:-1:103"_s, u"h:-1:103"_s, u"h:-1:103"_s} << 1
                                   << u"3R 熱状態 3点"_s;
        QTest::newRow("turn presses stay apart") << QStringList{u"p:-1:0"_s, u"p:-1:0"_s} << 2 << u"5R ターンを5Rへ"_s;
        // The second key takes back what the first did. The merged step would lead from a board to
        // the same board, so it goes away together with its line.
        QTest::newRow("back where it began") << QStringList{u"h:-1:103"_s, u"h:-1:104"_s} << 0 << QString();
        // The undo takes the first step away and also ends the run of presses, so the later press
        // starts a step of its own.
        QTest::newRow("undo between") << QStringList{u"f:0:2"_s, u"u"_s, u"f:0:3"_s} << 1 << u"3R 機体1の向きを3へ"_s;
    }
    void merging()
    {
        QFETCH(QStringList, presses);
        QFETCH(int, steps);
        QFETCH(QString, newestLine);
        BoardHistory history;
        Board board = fullBoard();
        history.Reset(board);
        const Board start = board;
        for (const QString &press : presses) {
            // This press has no colons, so it must be handled before the parts of the split below
            // are indexed.
            if (press == u"u"_s) {
                board = history.Undo();
                continue;
            }
            const QStringList f = press.split(u':');
            const int piece = f[1].toInt();
            const int value = f[2].toInt();
            if (f[0] == u"f"_s || f[0] == u"t"_s) {
                const bool facing = f[0] == u"f"_s;
                PieceRules::ApplyKey(board.state.pieces.edit(piece),
                                     {facing ? PieceRules::KeyEffect::Facing : PieceRules::KeyEffect::Twist, value, 0});
                history.Push(board, facing ? BoardSteps::Facing(piece, board.Name(piece), value)
                                           : BoardSteps::Twist(piece, board.Name(piece), value));
            } else if (f[0] == u"h"_s) {
                board.heatTop = HeatTable::TopAfterKey(board.heatTop, value);
                history.Push(board, BoardSteps::Heat(HeatTable::HeatAt(board.heatTop)));
            } else {
                board.turn = TurnCounter::Next(board.turn);
                history.Push(board, BoardSteps::Turn(TurnCounter::Text(board.turn)));
            }
        }
        // The steps that can be undone, each once, lead back to the start.
        int undone = 0;
        // Counting by undo shows more than Count would: the steps have to be there and lead back
        // to the start board. It also adds undo lines to the record, which the search below steps
        // over.
        while (history.CanUndo()) {
            board = history.Undo();
            ++undone;
        }
        QCOMPARE(undone, steps);
        QCOMPARE(board, start);
        const auto lines = history.Record();
        // Searched from the end for the last line that is not an undo. When the step vanished
        // there is none, and the empty string stands for that.
        const auto newest = std::find_if(lines.rbegin(), lines.rend(),
                                         [](const RecordLine &l) { return !l.text.contains(u"取り消し"_s); });
        QCOMPARE(newest == lines.rend() ? QString() : newest->text, newestLine);
    }

    void newChangeDropsTheRedoSteps()
    {
        BoardHistory history;
        Board board = fullBoard();
        history.Reset(board);
        board.turn = 4;
        history.Push(board, BoardSteps::Turn(u"4R"_s));
        board.turn = 5;
        history.Push(board, BoardSteps::Turn(u"5R"_s));
        // Back at turn 4 with turn 5 waiting to be redone. The push of another change drops turn
        // 5, so two steps remain: turn 4 and the clearing.
        board = history.Undo();
        QVERIFY(history.CanRedo());
        PieceRules::ClearAll(board.state);
        QVERIFY(history.Push(board, BoardSteps::ClearAll()));
        QVERIFY(!history.CanRedo());
        QCOMPARE(history.Count(), 2);
        QCOMPARE(history.Undo().turn, qint16(4));
        QCOMPARE(history.Undo().turn, qint16(3));
    }

    // While a restored map still decodes the board names the earlier one, and the steps
    // taken meanwhile name the coming one; should it never come, those steps take the earlier
    // name back, and only those.
    void stepsWhileAMapComes()
    {
        BoardSession session;
        session.reset(fullBoard());
        // The restore is announced first and names its map before its step is applied; from then
        // on the session's board and its history may disagree about the map.
        session.restoreStarted();
        session.mapChosenByRestore(u"/maps/swamp.jpg"_s);
        Board board = session.board();
        board.turn = 4;
        QVERIFY(session.apply(BoardSteps::Restore(u"game.log"_s), board));
        // Index 0 is the start board and 1 the restored one, the first that names the coming map.
        const qsizetype from = session.history().Index();
        QCOMPARE(from, 1);
        QCOMPARE(session.board().mapFile, u"/maps/forest.jpg"_s);
        QCOMPARE(session.history().Current().mapFile, u"/maps/swamp.jpg"_s);
        // Nothing else changed: no step, though the board names another map.
        QVERIFY(!session.apply(BoardSteps::Turn(u"4R"_s), session.board()));
        board = session.board();
        board.turn = 5;
        QVERIFY(session.apply(BoardSteps::Turn(u"5R"_s), board));

        // The map never comes: the history's boards from `from` on take the earlier name back.
        BoardHistory history = session.history();
        // Works on a copy, so the session keeps its own history. Boards 1 and 2 turn from swamp to
        // forest; board 0 named forest all along.
        history.RenameMap(from, u"/maps/swamp.jpg"_s, u"/maps/forest.jpg"_s);
        QCOMPARE(history.Current().mapFile, u"/maps/forest.jpg"_s);
        QCOMPARE(history.Undo().mapFile, u"/maps/forest.jpg"_s);
        QCOMPARE(history.Index(), 1);
        QCOMPARE(history.Undo().mapFile, u"/maps/forest.jpg"_s);
        // A board before `from` keeps its name whatever it is.
        history.RenameMap(1, u"/maps/forest.jpg"_s, u"/maps/other.jpg"_s);
        // Board 0 names the forest map too, yet is left alone because it comes before index 1; the
        // redo to board 1 shows the new name there.
        QCOMPARE(history.Current().mapFile, u"/maps/forest.jpg"_s);
        QCOMPARE(history.Redo().mapFile, u"/maps/other.jpg"_s);
    }

    // The record's lines in the program's words, with the turn they happened in.
    void recordLines_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("line");
        QTest::newRow("hit through a transfer chain")
            << Change([](Board &b) {
                   // iArmor and iStruct number the places differently: the right arm is 7 in one
                   // and 4 in the other. The 17 points take 2 + 3 in the arm, 4 + 6 in the right
                   // torso and the last 2 from the centre armour, 5 to 3.
                   MechRecord &m = b.gMech.edit(1);
                   m.iArmor[7] = 2; // right arm
                   m.iStruct[4] = 3;
                   m.iArmor[3] = 4; // right torso
                   m.iStruct[2] = 6;
                   m.iArmor[1] = 5; // centre torso
                   const MechRecord before = b.gMech.at(1);
                   qint16 remainder = 0;
                   DamageRules::RunTransferChain(b.gMech.edit(1), 7, 17, remainder);
                   return BoardSteps::Damage(1, u"未設定2"_s, BoardSteps::WeaponName(9), 17, u"右腕"_s, before,
                                             b.gMech.at(1));
               })
            << u"3R 未設定2：AC20 17点を右腕へ（右腕装甲 2→0、右腕中枢 3→0、右胴装甲 4→0、右胴中枢 6→0、"
               u"胴中央装甲 5→3）"_s;
        // The armour takes 5 of the 7 points and the structure the other 2, 12 to 10.
        QTest::newRow("ordinary hit") << Change([](Board &b) {
            b.gMech.edit(1).iArmor[1] = 5;
            b.gMech.edit(1).iStruct[1] = 12;
            const MechRecord before = b.gMech.at(1);
            qint16 remainder = 0;
            DamageRules::RunTransferChain(b.gMech.edit(1), 1, 7, remainder);
            return BoardSteps::Damage(1, u"未設定2"_s, BoardSteps::WeaponName(13), 7, u"胴中央"_s, before,
                                      b.gMech.at(1));
        }) << u"3R 未設定2：LRM15 7点を胴中央へ（胴中央装甲 5→0、胴中央中枢 12→10）"_s;
        QTest::newRow("ammunition") << Change([](Board &b) {
            b.gsAmmoName.edit(0)[0] = u"Ammo(SRM2)"_s;
            b.giAmmo.edit(0)[0] = 50;
            AmmoRules::UseAmmo(b.giAmmo.edit(0)[0], b.gsAmmoName.at(0)[0]);
            return BoardSteps::Ammo(0, u"Hunter"_s, b.gsAmmoName.at(0)[0], b.giAmmo.at(0)[0]);
        }) << u"3R Hunter：Ammo(SRM2) 残弾 49"_s;
        // Structure is mended before armour: 2 of the 5 points bring it from 8 to 10 and the other
        // 3 go to the armour. The line still lists the armour first.
        QTest::newRow("correction") << Change([](Board &b) {
            b.gMech.edit(2).iArmor[1] = 0;
            b.gMech.edit(2).iStruct[1] = 8;
            const MechRecord before = b.gMech.at(2);
            Correction::CorrectDamage(b.gMech.edit(2), 1, 5);
            return BoardSteps::Correction(2, u"未設定3"_s, 5, u"胴中央"_s, before, b.gMech.at(2));
        }) << u"3R 未設定3：ダメージ修正 5点を胴中央へ（胴中央装甲 0→3、胴中央中枢 8→10）"_s;
        QTest::newRow("place") << Change([](Board &b) {
            // The turn changes along with the placing, and the line shows the new board's 5R and
            // not the 3R it started from.
            b.turn = 5;
            PieceRules::Place(b.state.pieces.edit(0), 10, 10);
            return BoardSteps::Place(0, u"未設定1"_s);
        }) << u"5R 未設定1を配置"_s;
    }
    void recordLines()
    {
        QFETCH(Change, change);
        QFETCH(QString, line);
        Board board;
        // The pieces are registered but not named; the changes pass the names in themselves. Turn
        // 3, set below, gives the 3R of the lines whose change leaves the turn alone.
        for (int p = 0; p < kPieceCount; ++p)
            Register(board, p);
        board.turn = 3;
        BoardHistory history;
        history.Reset(board);
        const BoardStep step = change(board);
        QVERIFY(history.Push(board, step));
        QCOMPARE(history.Record().size(), 1);
        QCOMPARE(history.Record().last().text, line);
    }

    // 10,000 steps of a full board, each a damage press or a direction key of one of the 24
    // pieces: what the history holds, in bytes of the heap, over five runs.
    void memoryOfTenThousandSteps()
    {
        constexpr int kSteps = 10000;
        constexpr int kRuns = 5;
        QList<double> megabytes;
        for (int run = 0; run < kRuns; ++run) {
            // Small blocks come from the heap, large ones (the lists' buffers) are mapped apart.
            const auto inUse = [] {
                const struct mallinfo2 info = mallinfo2();
                return info.uordblks + info.hblkhd;
            };
            const size_t start = inUse();
            {
                auto history = std::make_unique<BoardHistory>();
                Board board = fullBoard();
                history->Reset(board);
                for (int i = 0; i < kSteps; ++i) {
                    // 24 is even, so damage meets only pieces with an even index and placing only
                    // the odd ones. Neighbouring steps are on different pieces.
                    const int p = i % kPieceCount;
                    if (i % 2 == 0) {
                        const MechRecord before = board.gMech.at(p);
                        qint16 remainder = 0;
                        MechRecord &m = board.gMech.edit(p);
                        m.iArmor = m.iArmorMax; // fresh each time: a real change
                        // Values run from 1 to 9, so the one point of damage fits the armour. A
                        // piece comes round after 24 steps, when i % 9 has moved by 6, so its
                        // armour is not what it was the last time.
                        m.iArmor[1] = qint16(1 + i % 9);
                        DamageRules::RunTransferChain(m, 1, 1, remainder);
                        history->Push(board, BoardSteps::Damage(p, board.Name(p), u"MG"_s, 1, u"胴中央"_s, before,
                                                                board.gMech.at(p)));
                    } else {
                        PieceRules::Place(board.state.pieces.edit(p), float(i), float(i * 2));
                        history->Push(board, BoardSteps::Place(p, board.Name(p)));
                    }
                }
                // A merged or refused push would make this smaller and the measurement too low.
                QCOMPARE(history->Count(), qsizetype(kSteps));
                // Measured while the history lives, before the undoing below adds its lines. The
                // test's own board is counted in as well.
                const size_t used = inUse() - start;
                megabytes << double(used) / (1024.0 * 1024.0);
                // Every step can still be undone, down to the full board it started with.
                while (history->CanUndo())
                    board = history->Undo();
                QCOMPARE(board, fullBoard());
            }
        }
        std::sort(megabytes.begin(), megabytes.end());
        qInfo("memory of %d steps of a full board: min %.1f MB, median %.1f MB, max %.1f MB (%d runs)", kSteps,
              megabytes.first(), megabytes[kRuns / 2], megabytes.last(), kRuns);

        // The same steps with a whole copy of the board each, nothing shared: 200 copies
        // measured, scaled to the steps, over the same number of runs.
        constexpr int kCopies = 200;
        const auto inUse = [] {
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        QList<double> unshared;
        for (int run = 0; run < kRuns; ++run) {
            const size_t start = inUse();
            QList<Board> copies;
            copies.reserve(kCopies);
            for (int i = 0; i < kCopies; ++i) {
                Board copy = fullBoard();
                for (int p = 0; p < kPieceCount; ++p) {
                    // Strings share their text between copies until detached, which would make a
                    // full copy look smaller than it is.
                    copy.gMech.edit(p).sStatus.detach();
                    copy.gsAmmoName.edit(p)[0].detach();
                }
                copies.append(copy);
            }
            // From the 200 copies to one, then to 10,000 steps and to megabytes: 20 MB for the
            // copies would read as 1000 MB. This number is printed for comparison only.
            unshared << double(inUse() - start) / kCopies * kSteps / (1024.0 * 1024.0);
        }
        std::sort(unshared.begin(), unshared.end());
        qInfo("the same %d steps, each with an unshared copy of the board: min %.1f MB, median %.1f MB, max %.1f MB",
              kSteps, unshared.first(), unshared[kRuns / 2], unshared.last());
        // The largest of the five runs decides, not the median.
        QVERIFY2(megabytes.last() < 50.0, "10,000 steps must stay under 50 MB");
    }
};

QTEST_GUILESS_MAIN(BoardHistory_test)
#include "BoardHistory_test.moc"
