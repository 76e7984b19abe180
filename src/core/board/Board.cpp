/*
 * Builds the start board with default names and initial unit records, and looks up names with a
 * range check.
 */
#include "core/board/Board.h"

#include "core/board/PieceRename.h"
#include "core/unitdata/InitMechData.h"

Board::Board()
{
    for (int i = 0; i < kPieceCount; ++i)
        names << PieceRename::DefaultName(i);
    InitMechData(*this);
}

QString Board::Name(int i) const
{
    return i >= 0 && i < names.size() ? names[i] : QString();
}
