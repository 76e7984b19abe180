/*
 * Keeps the boards of a run in a list with a current index, where undo and redo move the index and
 * a push cuts off what lies beyond it. There is one board more than there are steps, and the index
 * names a valid board throughout. The text record runs beside this: undo and redo add lines to it
 * instead of removing the step's own. A flag allows a push to merge only while nothing but pushes
 * came before it.
 */
#include "core/board/BoardHistory.h"

#include "core/board/TurnCounter.h"

#include <QCoreApplication>

// The first board is there from the start, so the current board can be read before any step.
BoardHistory::BoardHistory()
{
    m_boards.append(Board());
}

void BoardHistory::Reset(const Board &board)
{
    m_boards = {board};
    m_steps.clear();
    m_index = 0;
    m_mergeOpen = false;
}

bool BoardHistory::Push(const Board &after, const BoardStep &step, bool mayMerge)
{
    // An unchanged board returns before the cut below, so a press without effect keeps the redo
    // steps.
    if (after == m_boards[m_index])
        return false;
    // A change after an undo makes the undone steps unreachable.
    m_boards.resize(m_index + 1);
    // With index 2 of 5 steps, boards 0 to 2 and steps 0 and 1 remain.
    m_steps.resize(m_index);

    // Merging needs the same kind of step on the same piece, directly after a push.
    const bool merges = mayMerge && m_mergeOpen && step.Merges() && !m_steps.isEmpty() &&
                        m_steps.last().kind == step.kind && m_steps.last().piece == step.piece;
    if (merges) {
        m_steps.last() = step;
        m_boards.last() = after;
        if (!m_record.isEmpty())
            m_record.removeLast();
        // Safe to index: merging requires a step, so the index is at least 1. If a step led from A
        // to B and this press leads back to A, the step, its board and its record line all go. The
        // result is still true because the current board did change.
        if (after == m_boards[m_index - 1]) {
            // Pressed back to where the step began: nothing is left of it.
            m_steps.removeLast();
            m_boards.removeLast();
            --m_index;
            m_mergeOpen = false;
            return true;
        }
    } else {
        m_steps.append(step);
        m_boards.append(after);
        ++m_index;
    }
    addLine(after, step.line, step.piece);
    m_mergeOpen = true;
    return true;
}

void BoardHistory::Note(const QString &text, int piece)
{
    // Closes merging, as a merging push removes the last record line and would otherwise take this
    // one.
    m_mergeOpen = false;
    addLine(m_boards[m_index], text, piece);
}

void BoardHistory::Amend(const Board &board)
{
    // Steps and record stay as they are; the next push is compared with this board.
    m_boards[m_index] = board;
}

void BoardHistory::RenameMap(qsizetype from, const QString &was, const QString &now)
{
    // A negative start counts as 0 and one past the end changes nothing. Undone boards are
    // included, so a redo does not bring the old name back.
    for (qsizetype i = qMax<qsizetype>(from, 0); i < m_boards.size(); ++i) {
        if (m_boards[i].mapFile == was)
            m_boards[i].mapFile = now;
    }
}

QString BoardHistory::UndoText() const
{
    return CanUndo() ? QCoreApplication::translate("BoardHistory", "元に戻す：%1").arg(m_steps[m_index - 1].name)
                     : QCoreApplication::translate("BoardHistory", "元に戻す");
}

QString BoardHistory::RedoText() const
{
    return CanRedo() ? QCoreApplication::translate("BoardHistory", "やり直し：%1").arg(m_steps[m_index].name)
                     : QCoreApplication::translate("BoardHistory", "やり直し");
}

// From index 2 this takes back step 1 and returns board 1. The record line carries the turn of the
// board returned to, not of the one left.
const Board &BoardHistory::Undo()
{
    m_mergeOpen = false;
    if (!CanUndo())
        return m_boards[m_index];
    const BoardStep &step = m_steps[m_index - 1];
    --m_index;
    addLine(m_boards[m_index], QCoreApplication::translate("BoardHistory", "取り消し：%1").arg(step.line), step.piece);
    return m_boards[m_index];
}

const Board &BoardHistory::Redo()
{
    m_mergeOpen = false;
    if (!CanRedo())
        return m_boards[m_index];
    // Read before the index moves: the step at the current index leads to the next board.
    const BoardStep &step = m_steps[m_index];
    ++m_index;
    addLine(m_boards[m_index], QCoreApplication::translate("BoardHistory", "やり直し：%1").arg(step.line), step.piece);
    return m_boards[m_index];
}

void BoardHistory::addLine(const Board &board, const QString &text, int piece)
{
    m_record.append({TurnCounter::Text(board.turn) + u' ' + text, piece});
}

QStringList RecordTexts(const QList<RecordLine> &record)
{
    QStringList lines;
    lines.reserve(record.size());
    for (const RecordLine &line : record)
        lines << line.text;
    return lines;
}

// The text already has its turn in front, so lines are taken as they are and not passed through
// addLine, which would add a second one.
QList<RecordLine> RecordFromTexts(const QStringList &lines)
{
    QList<RecordLine> record;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            record.append({line, -1});
    }
    return record;
}
