/*
 * Drives a BoardSession through steps, undo, redo, reset, amend and map choices, and compares its
 * board, its history and its changed signal with what is expected. The helpers change a Board
 * handed to them and return the step that describes the change; the session then gets both
 * together through apply. The main test runs lists of such actions and keeps its own list of
 * boards and steps beside the session as a model to compare with. Other tests cover a session
 * whose changes go to a gate, and an undo that has to bring back another map.
 */
#include "core/board/BoardStep.h"
#include "core/board/PieceRules.h"
#include "core/board/TurnCounter.h"
#include "core/session/BoardSession.h"
#include "core/session/StepGate.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One thing done to the session: a step (its change of the board), an undo or a redo.
struct Action {
    enum class Kind { Step, Undo, Redo } kind = Kind::Step;
    std::function<BoardStep(Board &)> change; ///< for a step: changes the board, gives its step
};

Action step(std::function<BoardStep(Board &)> change)
{
    return {Action::Kind::Step, std::move(change)};
}
Action undo()
{
    // The change is left empty. Calling an empty std::function throws, so only actions of kind
    // Step may have theirs called.
    return {Action::Kind::Undo, {}};
}
Action redo()
{
    return {Action::Kind::Redo, {}};
}

// Callers pass a copy of the session's board, never the session's own, so the session can still
// compare the old board with the new one.
BoardStep place(Board &b, int piece, float left, float top)
{
    PieceRules::Place(b.state.pieces.edit(piece), left, top);
    return BoardSteps::Place(piece, b.Name(piece));
}

BoardStep nextTurn(Board &b)
{
    // The turn is advanced first, because the step's text is made from the new turn.
    b.turn = TurnCounter::Next(b.turn);
    return BoardSteps::Turn(TurnCounter::Text(b.turn));
}

BoardStep rename(Board &b, int piece, const QString &name)
{
    // The old name has to be read before it is overwritten, since the step carries both names.
    const QString before = b.Name(piece);
    b.names[piece] = name;
    return BoardSteps::Rename(piece, before, name, b.state.pieces[piece].Caption, b.state.pieces[piece].BackColor);
}

BoardStep heatUp(Board &b)
{
    b.heatTop -= 120;
    // The step is the same for each press while the board moves on by 120, which gives two presses
    // in a row that can merge.
    return BoardSteps::Heat(3);
}

// Returns a proper step but leaves the board as it was, so apply is expected to refuse it and send
// no signal.
BoardStep nothing(Board &b)
{
    return BoardSteps::Turn(TurnCounter::Text(b.turn));
}

} // namespace

// Lets a list of actions serve as a test data column. The macro has to stand at global scope,
// outside the namespace that holds Action.
Q_DECLARE_METATYPE(QList<Action>)

class BoardSession_test : public QObject {
    Q_OBJECT
private slots:
    void sharedBoardSendsChangesToItsGate_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a step") << u"apply"_s;
        QTest::newRow("an amend") << u"amend"_s;
        QTest::newRow("an undo") << u"undo"_s;
        QTest::newRow("a redo") << u"redo"_s;
    }
    void sharedBoardSendsChangesToItsGate()
    {
        QFETCH(QString, change);
        // A gate that keeps what it is offered.
        struct Gate : StepGate {
            QStringList offered;
            void offerStep(const BoardStep &, const Board &, const Board &) override { offered << u"apply"_s; }
            void offerAmend(const Board &, const Board &) override { offered << u"amend"_s; }
            // The comma operator notes the call and then gives true, which is what the session's
            // undo is expected to return although its board has not moved.
            bool offerUndo() override { return offered << u"undo"_s, true; }
            bool offerRedo() override { return offered << u"redo"_s, true; }
            bool canUndo() const override { return true; }
            // The redo row still expects session.redo() to succeed, so the session must pass the
            // request on and not stop at this answer.
            bool canRedo() const override { return false; }
            QString undoText() const override { return u"元に戻す：部屋の手順"_s; }
            QString redoText() const override { return u"やり直し"_s; }
        } gate;
        BoardSession session;
        // A copy is changed before the gate is set; the session's own board stays at its start and
        // serves as the reference for the checks below.
        Board placed = session.board();
        place(placed, 0, 300, 300);
        session.setGate(&gate);
        QSignalSpy changed(&session, &BoardSession::changed);
        const Board before = session.board();
        if (change == u"apply")
            QVERIFY(session.apply(BoardSteps::Place(0, placed.Name(0)), placed));
        else if (change == u"amend")
            session.amend(placed);
        else if (change == u"undo")
            QVERIFY(session.undo());
        else
            QVERIFY(session.redo());
        // Nothing changes here until the room hands the change back.
        QCOMPARE(gate.offered, QStringList{change});
        QCOMPARE(changed.size(), 0);
        QVERIFY(session.board() == before);
        // The session's own history is still empty here, so both this text and the true from
        // canUndo can only come from the gate.
        QCOMPARE(session.undoText(), u"元に戻す：部屋の手順"_s);
        QVERIFY(session.canUndo());
        // Two heat presses in a row from the room are two steps: room steps never merge.
        for (int heat = 1; heat <= 2; ++heat) {
            Board hotter = session.board();
            hotter.heatTop -= 120;
            // applyShared changes the board at once even though a gate is set; it is the way in
            // for changes the gate's side has accepted.
            QVERIFY(session.applyShared(BoardSteps::Heat(heat), hotter));
        }
        QCOMPARE(session.record().size(), 2);
        QCOMPARE(session.history().Count(), 2);
        // Without the gate the session is a board of one's own again.
        session.setGate(nullptr);
        // Both undos are needed to get back to the start, which confirms that the two heat steps
        // were kept apart.
        QVERIFY(session.undo());
        QVERIFY(session.undo());
        QVERIFY(session.board() == before);
    }

    // Each action is followed by exactly one signal when it changes the board and by none
    // when it does not; the signal carries the step and the board before it, and the
    // session's board is, whole, the one a plain replay of the same changes gives.
    void everyChangeSignalsOnce_data()
    {
        QTest::addColumn<QList<Action>>("actions");
        // Holds one flag per action, in the same order: true where the action must change the
        // board and signal.
        QTest::addColumn<QList<bool>>("signalled");

        const auto p0 = [](Board &b) { return place(b, 0, 1200, 900); };
        const auto p1 = [](Board &b) { return place(b, 1, 2400, 1800); };
        const auto turn = [](Board &b) { return nextTurn(b); };
        const auto name = [](Board &b) { return rename(b, 2, u"隊長機"_s); };
        const auto heat = [](Board &b) { return heatUp(b); };

        QTest::newRow("one step") << QList<Action>{step(p0)} << QList<bool>{true};
        QTest::newRow("step, undo, redo") << QList<Action>{step(p0), undo(), redo()} << QList<bool>{true, true, true};
        QTest::newRow("undo with nothing to undo") << QList<Action>{undo(), redo()} << QList<bool>{false, false};
        QTest::newRow("redo past the end") << QList<Action>{step(p0), step(turn), undo(), redo(), redo()}
                                           << QList<bool>{true, true, true, true, false};
        QTest::newRow("a step after an undo cuts the redo")
            << QList<Action>{step(p0), step(p1), undo(), step(name), redo()}
            << QList<bool>{true, true, true, true, false};
        QTest::newRow("a change that changes nothing")
            << QList<Action>{step(nothing), step(p0), step(nothing)} << QList<bool>{false, true, false};
        QTest::newRow("undo to the start and redo all")
            << QList<Action>{step(p0), step(turn), step(name), undo(), undo(), undo(), undo(), redo(), redo(), redo()}
            << QList<bool>{true, true, true, true, true, true, false, true, true, true};
        // The two presses share one history step, yet each changes the board and so signals. One
        // undo then takes back both.
        QTest::newRow("presses that merge are each a change")
            << QList<Action>{step(heat), step(heat), undo(), redo()} << QList<bool>{true, true, true, true};
    }
    void everyChangeSignalsOnce()
    {
        QFETCH(QList<Action>, actions);
        QFETCH(QList<bool>, signalled);
        // The loop reads signalled[i] for each action, so a row with lists of unequal length must
        // stop here.
        QCOMPARE(actions.size(), signalled.size());

        BoardSession session;
        QSignalSpy changed(&session, &BoardSession::changed);
        // The same changes kept by hand: the boards in order, and where the session stands.
        QList<Board> boards{session.board()};
        QList<BoardStep> steps;
        // Index of the current board in boards. There is always one board more than steps, and
        // steps[i] leads from boards[i] to boards[i + 1].
        qsizetype at = 0;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Action &action = actions[i];
            const Board before = session.board();
            // Cleared before each action, so that the count below belongs to this action alone.
            changed.clear();
            BoardStep expectedStep;
            BoardChange::Kind expectedKind = BoardChange::Kind::Step;
            switch (action.kind) {
            case Action::Kind::Step: {
                Board after = before;
                const BoardStep s = action.change(after);
                QCOMPARE(session.apply(s, after), signalled[i]);
                if (signalled[i]) {
                    // A step merges only at the end of the history, into a step of the same kind,
                    // and straight after another step action. For two heat presses the first gives
                    // boards {b0, b1} with at = 1; the second replaces b1 by b2 and at stays 1, so
                    // an undo returns to b0.
                    const bool merges = !steps.isEmpty() && at == steps.size() && s.Merges() &&
                                        steps.last().kind == s.kind && i > 0 &&
                                        actions[i - 1].kind == Action::Kind::Step;
                    // Cuts off what could have been redone before the new step goes in. After two
                    // steps and an undo, at is 1: boards shrinks from 3 to 2 and steps from 2 to
                    // 1.
                    boards.resize(at + 1);
                    steps.resize(at);
                    if (merges) {
                        boards.last() = after;
                        steps.last() = s;
                    } else {
                        boards.append(after);
                        steps.append(s);
                        ++at;
                    }
                }
                expectedStep = s;
                break;
            }
            case Action::Kind::Undo:
                QCOMPARE(session.undo(), signalled[i]);
                // An undo takes back the step before the current position, so the index is lowered
                // first; a redo reads the step at the position and then moves on.
                if (signalled[i])
                    expectedStep = steps[--at];
                expectedKind = BoardChange::Kind::Undo;
                break;
            case Action::Kind::Redo:
                QCOMPARE(session.redo(), signalled[i]);
                if (signalled[i])
                    expectedStep = steps[at++];
                expectedKind = BoardChange::Kind::Redo;
                break;
            }
            QCOMPARE(changed.size(), signalled[i] ? 1 : 0);
            // Checked for refused actions too: the session's board and its history must both still
            // stand where the model stands.
            QCOMPARE(session.board(), boards[at]);
            QCOMPARE(session.history().Current(), boards[at]);
            // With no signal there is no change to read, and first() on the empty spy would be
            // invalid.
            if (!signalled[i])
                continue;
            const auto change = changed.first().first().value<BoardChange>();
            QCOMPARE(int(change.kind), int(expectedKind));
            QCOMPARE(change.step, expectedStep);
            QCOMPARE(change.before, before);
            // None of these actions touches the map, so the picture must be left alone.
            QCOMPARE(int(change.picture), int(BoardChange::Picture::Stays));
        }
    }

    // A reset starts anew and signalled; an amend changes the board with no step of its own,
    // and what it changed stays when a later step is undone.
    void resetAndAmend()
    {
        BoardSession session;
        QSignalSpy changed(&session, &BoardSession::changed);
        Board start;
        start.turn = 5;
        session.reset(start);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(int(changed.last().first().value<BoardChange>().kind), int(BoardChange::Kind::Reset));
        QCOMPARE(session.board(), start);
        QVERIFY(!session.history().CanUndo());

        Board marked = session.board();
        marked.gMech.edit(4).sStatus = u"未登録"_s;
        session.amend(marked);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(int(changed.last().first().value<BoardChange>().kind), int(BoardChange::Kind::Amend));
        QVERIFY(!session.history().CanUndo());

        Board placed = session.board();
        session.apply(place(placed, 0, 600, 600), placed);
        // The amended board must have taken the place of the current one in the history too; had
        // only the shown board changed, this undo would bring back the board from the reset,
        // without the mark.
        QVERIFY(session.undo());
        QCOMPARE(session.board(), marked);
    }

    // The change an undo or redo signalled tells the map view what to do with its picture.
    void undoLeadingToAnotherMap_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<int>("picture");
        // The name the board must show straight after the undo, before any picture has been
        // loaded.
        QTest::addColumn<QString>("boardNames");
        QTest::newRow("a map in a folder: decode it")
            << u"/maps/forest.jpg"_s << int(BoardChange::Picture::Load) << u"/maps/swamp.jpg"_s;
        QTest::newRow("no map: clear the picture") << QString() << int(BoardChange::Picture::Clear) << QString();
        QTest::newRow("a bare name: no picture")
            << u"forest.jpg"_s << int(BoardChange::Picture::Clear) << u"forest.jpg"_s;
    }
    void undoLeadingToAnotherMap()
    {
        QFETCH(QString, earlier);
        QFETCH(int, picture);
        QFETCH(QString, boardNames);
        BoardSession session;
        Board start;
        start.mapFile = earlier;
        session.reset(start);
        // A map chosen: whole at once, so its step names it.
        session.mapChosen(u"/maps/swamp.jpg"_s, BoardSteps::Map(u"/maps/swamp.jpg"_s));
        // Finishes the choice: from here the board names the new map and there is a step for the
        // undo below.
        session.mapLoaded();
        QCOMPARE(session.board().mapFile, u"/maps/swamp.jpg"_s);

        // Created only now, so that the signals of the reset and the map choice are not in it.
        QSignalSpy changed(&session, &BoardSession::changed);
        QVERIFY(session.undo());
        const auto change = changed.last().first().value<BoardChange>();
        QCOMPARE(int(change.picture), picture);
        // Until the picture is whole the board names the map shown before it.
        QCOMPARE(session.board().mapFile, boardNames);
        // The history is back at the earlier map at once, while the shown board may lag behind
        // until the picture has arrived.
        QCOMPARE(session.history().Current().mapFile, earlier);
        // Only a map with a folder has something to wait for; in the other rows the board already
        // took the earlier name during the undo.
        if (picture == int(BoardChange::Picture::Load)) {
            QCOMPARE(session.map().coming(), earlier);
            session.mapLoaded();
            QCOMPARE(session.board().mapFile, earlier);
        }
    }
};

QTEST_GUILESS_MAIN(BoardSession_test)
#include "BoardSession_test.moc"
