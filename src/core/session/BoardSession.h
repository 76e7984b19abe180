#pragma once

#include "core/board/Board.h"
#include "core/board/BoardHistory.h"
#include "core/board/BoardStep.h"
#include "core/session/MapName.h"
#include "core/session/StepGate.h"

#include <QList>
#include <QObject>

/// One change of the board as the session reports it: what kind of change, the step it made,
/// took back or made again, and the board before it (shared with the history, so cheap).
struct BoardChange {
    enum class Kind {
        Step,  ///< a step applied (a press that merged with the one before included)
        Undo,  ///< `step` taken back
        Redo,  ///< `step` made again
        Reset, ///< a new start: undo stops at this board
        Amend, ///< the program's own change, no step: marks a dialog wrote, a map settled
    };
    Kind kind = Kind::Step;
    BoardStep step; ///< empty for Reset and Amend
    Board before;   ///< the board just before the change
    /// What the map view does with its picture after an undo or redo that leads to another map.
    enum class Picture {
        Stays, ///< the same map, or its picture is what the board names already
        Load,  ///< show map().coming(): the board names the earlier map until it is whole
        Clear, ///< the board names no picture to show (back before the first map)
    };
    Picture picture = Picture::Stays;
};

/// The owner of the board: the board itself, its steps for undo and redo, the game's record
/// and the map's name while a picture decodes. It is the one way to change the board, and it
/// says so after every change; the windows, the autosave and the record follow `changed`.
class BoardSession : public QObject {
    Q_OBJECT
public:
    explicit BoardSession(QObject *parent = nullptr);

    /// The board as it stands: what every control shows and a save writes.
    const Board &board() const { return m_board; }
    const BoardHistory &history() const { return m_history; }
    const QList<RecordLine> &record() const { return m_history.Record(); }
    const MapName &map() const { return m_map; }
    /// The map whose picture is in view or coming: a picture still decoding, else the board's.
    QString mapInView() const;

    /// Keeps the change from the board to `after` as `step` (its record line too) and signals;
    /// false, and no signal, when nothing changed.
    bool apply(const BoardStep &step, const Board &after);
    /// Takes the last step back; false when there is none.
    bool undo();
    /// Makes the step undone last again; false when there is none.
    bool redo();
    /// Starts anew at `board`: undo stops there. The record stays.
    void reset(const Board &board);
    /// Takes `board` as the current board without a step of its own: a change the program made
    /// for the user (marks written when a dialog opens).
    void amend(const Board &board);
    /// Replaces the record, as a restored game brings its own; the restore's step follows.
    /// A shared board keeps the room's record: its restored board comes as a step of the room.
    void setRecord(const QList<RecordLine> &record);

    // The map picture, as the board window reports it.
    /// A map selection's picture started decoding; `step` is kept once it is whole.
    void mapChosen(const QString &path, const BoardStep &step);
    /// A restore's header chose this picture, which started decoding.
    void mapChosenByRestore(const QString &path);
    /// A restore begins: no map counts as shown by it yet.
    void restoreStarted();
    /// True when the restore under way shows this map already: a repeated header needs no decode.
    bool restoreShows(const QString &path) const;
    /// The picture decoding will not come: a newer choice, a bare name chosen.
    void mapDropped();
    /// The picture decoding is whole: the board takes its name (a selection's step is kept now).
    void mapLoaded();
    /// The picture at `path` is damaged; the board keeps the earlier map.
    void mapFailed(const QString &path);

    // A board shared with other players (a room). While a gate is set, apply, amend, undo and
    // redo go to it, and the board changes only by the shared steps it hands back.
    /// Sends the user's changes to `gate` from now on; nullptr keeps them here again.
    void setGate(StepGate *gate) { m_gate = gate; }
    StepGate *gate() const { return m_gate; }
    /// Keeps a shared step: like apply, but never merged with the step before it.
    bool applyShared(const BoardStep &step, const Board &after);
    /// Takes a shared change without a step of its own, as amend does.
    void amendShared(const Board &board);
    /// Takes the room's record (a seat joining from a snapshot).
    void setSharedRecord(const QList<RecordLine> &record) { m_history.SetRecord(record); }
    /// Adds a line to the record that belongs to no step, and signals (an Amend).
    void note(const QString &text, int piece = -1);

    /// What the edit menu offers: the shared board's while a gate is set, else the history's.
    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;

signals:
    void changed(const BoardChange &change);

private:
    /// Puts a board the history gives back in place, its map decoding where it differs.
    void showHistoryBoard(const Board &earlier);
    void settle(const MapName::Outcome &outcome, const QString &path);

    bool keep(const BoardStep &step, const Board &after, bool mayMerge);

    Board m_board;
    BoardHistory m_history;
    MapName m_map;
    StepGate *m_gate = nullptr;
};
