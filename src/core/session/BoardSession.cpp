/*
 * Holds the board in play together with its history of steps and the state of a map whose picture
 * may still be loading. A step enters through apply, is stored by keep and is announced by the
 * changed signal along with the board before it. When a gate is set, apply, undo, redo and amend
 * hand the request to it, while applyShared and amendShared act without asking it. During a load
 * the board may name the old map while the history names the coming one, and settle carries out
 * what the end of the load calls for.
 */
#include "core/session/BoardSession.h"

#include "core/board/MapRules.h"

BoardSession::BoardSession(QObject *parent) : QObject(parent)
{
    m_history.Reset(m_board);
}

// Outside the Shown state the coming map is the answer, even while the board still names the old
// one.
QString BoardSession::mapInView() const
{
    return m_map.state() == MapName::State::Shown ? m_board.mapFile : m_map.coming();
}

bool BoardSession::apply(const BoardStep &step, const Board &after)
{
    // With a gate, true means only that the step was offered; an unchanged board is not offered.
    if (m_gate) {
        if (after == m_board)
            return false;
        m_gate->offerStep(step, m_board, after);
        return true;
    }
    return keep(step, after, true);
}

bool BoardSession::applyShared(const BoardStep &step, const Board &after)
{
    return keep(step, after, false);
}

bool BoardSession::keep(const BoardStep &step, const Board &after, bool mayMerge)
{
    // While a restored or returned map decodes, the board names the map shown before it, and
    // the steps taken meanwhile already name the coming one.
    Board kept = after;
    if (step.kind == BoardStep::Kind::Restore && m_map.state() == MapName::State::Restoring)
        kept.mapFile = m_map.coming();
    else
        kept.mapFile = m_map.ForSteps(after.mapFile);
    // The history gets the map name chosen above, while m_board below takes the caller's board
    // with its own name. A refused push returns before the board changes or a signal goes out.
    if (!m_history.Push(kept, step, mayMerge))
        return false;
    // This has to follow the push, as it passes on the index of the step just stored.
    if (step.kind == BoardStep::Kind::Restore)
        m_map.RestoreKept(m_history.Index());
    BoardChange change{BoardChange::Kind::Step, step, m_board};
    m_board = after;
    emit changed(change);
    return true;
}

bool BoardSession::undo()
{
    if (m_gate)
        return m_gate->offerUndo();
    if (!m_history.CanUndo())
        return false;
    // The step and the board being left are taken before the history moves, since afterwards
    // UndoStep would speak of another step.
    BoardChange change{BoardChange::Kind::Undo, m_history.UndoStep(), m_board};
    const Board &earlier = m_history.Undo();
    change.picture = BoardChange::Picture::Stays;
    showHistoryBoard(earlier);
    // Load applies only if the coming map was returned for this very index. If undoing to index 4
    // set map B loading, undoing on to 3, which also names B, finds From at 4 and starts no second
    // load.
    if (m_map.state() == MapName::State::ReturnedComing && m_map.From() == m_history.Index() &&
        m_map.coming() == earlier.mapFile)
        change.picture = BoardChange::Picture::Load;
    else if (earlier.mapFile != change.before.mapFile && !MapRules::HasFolder(earlier.mapFile))
        change.picture = BoardChange::Picture::Clear;
    emit changed(change);
    return true;
}

bool BoardSession::redo()
{
    if (m_gate)
        return m_gate->offerRedo();
    if (!m_history.CanRedo())
        return false;
    BoardChange change{BoardChange::Kind::Redo, m_history.RedoStep(), m_board};
    const Board &later = m_history.Redo();
    // The tests below read the map state that this call sets, so it must come first.
    showHistoryBoard(later);
    if (m_map.state() == MapName::State::ReturnedComing && m_map.From() == m_history.Index() &&
        m_map.coming() == later.mapFile)
        change.picture = BoardChange::Picture::Load;
    else if (later.mapFile != change.before.mapFile && !MapRules::HasFolder(later.mapFile))
        change.picture = BoardChange::Picture::Clear;
    emit changed(change);
    return true;
}

void BoardSession::showHistoryBoard(const Board &earlier)
{
    const QString settled = m_board.mapFile;
    // The map the history's boards lead to now: a restored or undone step's map still
    // decoding counts as shown; a selection still decoding is no step yet.
    const QString shown = m_map.ForSteps(settled);
    // Say the board names A. Going to an entry that names B with a folder sets B coming, and the
    // board keeps naming A. If B has no folder, the board names B at once and nothing is coming.
    // If B is already on its way from history, only the name A is put back.
    m_board = earlier;
    if (earlier.mapFile != shown) {
        m_map.Dropped();
        // The board names the map; until its picture is whole it names the one shown before.
        if (MapRules::HasFolder(earlier.mapFile)) {
            m_map.Returned(earlier.mapFile, m_history.Index());
            m_board.mapFile = settled;
        }
    } else if (m_map.state() == MapName::State::RestoredComing || m_map.state() == MapName::State::ReturnedComing) {
        m_board.mapFile = settled;
    }
}

// Neither asks the gate nor touches the map state.
void BoardSession::reset(const Board &board)
{
    BoardChange change{BoardChange::Kind::Reset, BoardStep{}, m_board};
    m_board = board;
    m_history.Reset(board);
    emit changed(change);
}

void BoardSession::amend(const Board &board)
{
    // The gate is not offered an unchanged board; without a gate, even an unchanged one is passed
    // on and signalled.
    if (m_gate) {
        if (board != m_board)
            m_gate->offerAmend(m_board, board);
        return;
    }
    amendShared(board);
}

void BoardSession::amendShared(const Board &board)
{
    BoardChange change{BoardChange::Kind::Amend, BoardStep{}, m_board};
    m_board = board;
    Board kept = board;
    // As in keep, the history's board may name a different map from m_board during a load.
    kept.mapFile = m_map.ForSteps(board.mapFile);
    m_history.Amend(kept);
    emit changed(change);
}

void BoardSession::setRecord(const QList<RecordLine> &record)
{
    // With a gate set the call is ignored.
    if (m_gate)
        return;
    m_history.SetRecord(record);
}

void BoardSession::mapChosen(const QString &path, const BoardStep &step)
{
    m_map.Chosen(path, step);
}

void BoardSession::mapChosenByRestore(const QString &path)
{
    m_map.ChosenByRestore(path);
}

void BoardSession::restoreStarted()
{
    m_map.StartRestore();
}

bool BoardSession::restoreShows(const QString &path) const
{
    return path == mapInView() && m_map.RestoreHasShown(path);
}

void BoardSession::mapDropped()
{
    m_map.Dropped();
}

void BoardSession::mapLoaded()
{
    // The path is read before Loaded, which may change the state that coming answers from.
    const QString path = m_map.coming();
    settle(m_map.Loaded(), path);
}

void BoardSession::mapFailed(const QString &path)
{
    settle(m_map.Failed(path), path);
}

void BoardSession::settle(const MapName::Outcome &outcome, const QString &path)
{
    Board after = m_board;
    if (outcome.nameBoard)
        after.mapFile = path;
    // A waiting step goes through apply, so a gate gets it as an offer, and nothing further down
    // runs.
    if (outcome.step) {
        apply(*outcome.step, after);
        return;
    }
    if (outcome.renameFrom >= 0)
        m_history.RenameMap(outcome.renameFrom, path, m_board.mapFile);
    // A quiet outcome changes the board without a signal, though any renaming above has already
    // been done.
    if (outcome.quiet) {
        m_board = after;
        return;
    }
    // A negative amendFrom asks for no amendment. With amendFrom 3, a history standing at index 2
    // is left alone, while at index 5 its current board takes the path unless it already names it.
    if (outcome.amendFrom >= 0 && m_history.Current().mapFile != path && m_history.Index() >= outcome.amendFrom) {
        Board current = m_history.Current();
        current.mapFile = path;
        m_history.Amend(current);
    }
    BoardChange change{BoardChange::Kind::Amend, BoardStep{}, m_board};
    m_board = after;
    emit changed(change);
}

// Only the history changes, so the signal carries the present board as the one before.
void BoardSession::note(const QString &text, int piece)
{
    m_history.Note(text, piece);
    emit changed(BoardChange{BoardChange::Kind::Amend, BoardStep{}, m_board});
}

// Like undo itself, this and the three queries below answer from the gate when there is one, so
// that what is shown matches what a call would act on.
bool BoardSession::canUndo() const
{
    return m_gate ? m_gate->canUndo() : m_history.CanUndo();
}

bool BoardSession::canRedo() const
{
    return m_gate ? m_gate->canRedo() : m_history.CanRedo();
}

QString BoardSession::undoText() const
{
    return m_gate ? m_gate->undoText() : m_history.UndoText();
}

QString BoardSession::redoText() const
{
    return m_gate ? m_gate->redoText() : m_history.RedoText();
}
