#pragma once

#include "core/session/BoardSession.h"

#include <QString>
#include <QStringList>

/// The state every window shares for the whole run. One instance is owned by the program and
/// handed by reference to each form, so every test builds a fresh world of its own.
///
/// The board (pieces, names, turn, heat, map, unit records and ammunition) is owned by the
/// session, the one way to change it; the windows follow its changes and keep no copy of their
/// own. What used to travel between two windows in shared variables now travels as arguments
/// and results: the map selection's preset (formerly gsMapFile) is an argument of the
/// selection, and the rename dialog takes the piece and returns the name, colour and mark
/// (formerly glPieceColor, gsPieceMark and gsNewName).
struct GHMW_base {
    BoardSession session;  ///< the board, its steps, the game's record and the map's name
    QStringList gsCatalog; ///< the unit catalogue's lines, first and last character dropped
    QString gsFolder;      ///< working folder: the map dialog opens there

    /// The board as it stands, to read.
    const Board &board() const { return session.board(); }
};
