#pragma once

#include <QString>

struct Board;
struct BoardStep;

/// Where the session sends the user's changes while its board is shared with other players: a
/// change is offered here instead of being kept, and comes back to the session once every
/// player's board takes it in the same order (BoardSession::applyShared). Undo and redo are
/// changes of the shared board too, so the gate also answers what the edit menu offers.
class StepGate {
public:
    virtual ~StepGate() = default;

    /// A step the user made from `before` (the board as the session shows it) to `after`.
    virtual void offerStep(const BoardStep &step, const Board &before, const Board &after) = 0;
    /// A change the program made for the user without a step of its own.
    virtual void offerAmend(const Board &before, const Board &after) = 0;
    /// Takes back the shared board's last step (whoever made it); false when there is none.
    virtual bool offerUndo() = 0;
    /// Makes the step taken back last again; false when there is none.
    virtual bool offerRedo() = 0;

    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    /// The edit menu's captions, as BoardHistory::UndoText gives them for a board of one's own.
    virtual QString undoText() const = 0;
    virtual QString redoText() const = 0;
};
