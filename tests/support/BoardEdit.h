#pragma once

#include "core/session/GHMW_base.h"

/// Changes the shared board as the program does for the user, with no step of its own (the
/// windows follow it): how a test sets a board up.
template <typename Change> void EditBoard(GHMW_base &base, Change &&change)
{
    Board board = base.board();
    change(board);
    base.session.amend(board);
}
