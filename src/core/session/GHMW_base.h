#pragma once

#include "core/board/Board.h"
#include "core/board/BoardHistory.h"

#include <QString>
#include <QStringList>

/// The state every window shares for the whole run. One instance is owned by the program and
/// handed by reference to each form, so every test builds a fresh world of its own.
///
/// The board (pieces, names, turn, heat, map, unit records and ammunition) is one value here;
/// the windows show it and change it through the model, and keep no copy of their own. What
/// used to travel between two windows in shared variables now travels as arguments and
/// results: the map selection's preset (formerly gsMapFile) is an argument of the selection,
/// and the rename dialog takes the piece and returns the name, colour and mark (formerly
/// glPieceColor, gsPieceMark and gsNewName).
struct GHMW_base {
    Board board;
    BoardHistory history; ///< the board's steps for undo and redo, and the game's record

    /// Keeps the change the board went through as one step of the history (and a line of the
    /// record); false when the board did not change. Every change of the board ends with it.
    bool Commit(const BoardStep &step)
    {
        if (mapComing.isEmpty())
            return history.Push(board, step);
        Board coming = board;
        coming.mapFile = mapComing;
        return history.Push(coming, step);
    }
    /// A map a restored or an undone step shows, still decoding: the board keeps naming the
    /// map shown before it (so a save and the autosave never name a picture that may never be
    /// whole), while the steps taken meanwhile already name this one. Empty otherwise.
    QString mapComing;
    QStringList gsCatalog; ///< the unit catalogue's lines, first and last character dropped
    QString gsFolder;      ///< working folder: the map dialog opens there
};
