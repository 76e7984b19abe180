#pragma once

#include "core/board/Board.h"
#include "core/board/BoardStep.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One line of the game's record: its text with the turn in front, and the piece it concerns
/// (-1 for the whole board, or for a line read back from a file).
struct RecordLine {
    QString text;
    int piece = -1;
    bool operator==(const RecordLine &) const = default;
};

/// The board's steps for the whole run, for undo and redo, and the game's record that every
/// step, undo and redo adds a line to.
///
/// It keeps the boards themselves, one per step: board 0 is where the run (or the last reset)
/// started, board n is the board after step n. A board shares its unchanged pieces and records
/// with its neighbours, so a step costs about what it changed.
class BoardHistory {
public:
    BoardHistory();

    /// Forgets every step: `board` is where undo stops. The record stays.
    void Reset(const Board &board);

    /// Keeps the change from the current board to `after` as one step and adds its record line.
    /// A press that merges with the step before it replaces that step's end (and its line).
    /// A new step drops the steps that were undone. False when nothing changed. A room's step
    /// never merges (`mayMerge` false): each is a step of its own in every seat's record.
    bool Push(const Board &after, const BoardStep &step, bool mayMerge = true);

    /// Adds a line to the record that belongs to no step: a room's step that was dropped.
    void Note(const QString &text, int piece = -1);

    /// Takes `board` as the current board without a step of its own: a change the program made
    /// for the user (marks written when a dialog opens, a map that turned out unreadable).
    void Amend(const Board &board);

    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < m_steps.size(); }
    /// The edit menu's items: "元に戻す：未設定1の配置", or the plain caption when there is
    /// nothing to undo (redo alike).
    QString UndoText() const;
    QString RedoText() const;

    /// Steps back and returns the board to show; the current board when there is nothing to undo.
    const Board &Undo();
    /// Steps forward again and returns the board to show.
    const Board &Redo();

    /// The board as the history has it now.
    const Board &Current() const { return m_boards[m_index]; }
    /// Board i: 0 the start board, n the board after step n; i within 0..Count().
    const Board &At(qsizetype i) const { return m_boards[i]; }
    /// The step that leads from board i to board i + 1; i below Count().
    const BoardStep &StepAt(qsizetype i) const { return m_steps[i]; }
    /// Where the current board is: 0 for the start board, n after step n.
    qsizetype Index() const { return m_index; }
    /// Gives the boards from board `from` to the last one kept the map name `now` where they
    /// name `was`: a map that was still decoding while those steps were taken never came.
    void RenameMap(qsizetype from, const QString &was, const QString &now);
    /// The step that Undo would take back; only while CanUndo().
    const BoardStep &UndoStep() const { return m_steps[m_index - 1]; }
    /// The step that Redo would make again; only while CanRedo().
    const BoardStep &RedoStep() const { return m_steps[m_index]; }
    /// Steps kept, undone ones included.
    qsizetype Count() const { return m_steps.size(); }

    /// The game's record, oldest first.
    const QList<RecordLine> &Record() const { return m_record; }
    /// Replaces the record, as a restored game brings its own.
    void SetRecord(const QList<RecordLine> &record) { m_record = record; }

private:
    void addLine(const Board &board, const QString &text, int piece);

    QList<Board> m_boards;    ///< board 0 and the board after each step
    QList<BoardStep> m_steps; ///< m_steps[i] leads from m_boards[i] to m_boards[i + 1]
    qsizetype m_index = 0;    ///< the current board
    bool m_mergeOpen = false; ///< the last thing done was a push, so a like press may merge
    QList<RecordLine> m_record;
};

/// The record's lines as text, one a line, for the record window's copy and its file.
QStringList RecordTexts(const QList<RecordLine> &record);
/// Record lines read back from a file: empty lines skipped, no piece known.
QList<RecordLine> RecordFromTexts(const QStringList &lines);
