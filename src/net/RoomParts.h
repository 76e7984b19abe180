#pragma once

#include "core/board/Board.h"

#include <bitset>

/// The parts of a board that a room's steps are compared by: each piece (its counter, markers,
/// colour, mark, name, unit record and ammunition), the turn, the heat and the map. Two changes
/// made at once can both stand when they touch different parts.
namespace RoomParts {

inline constexpr int kTurn = kPieceCount;
inline constexpr int kHeat = kPieceCount + 1;
inline constexpr int kMap = kPieceCount + 2;
inline constexpr int kCount = kPieceCount + 3;
using Set = std::bitset<kCount>;

/// The parts in which the two boards differ.
Set Changed(const Board &a, const Board &b);

/// Puts the `parts` of `from` into `to`, leaving its other parts as they are.
void Copy(const Board &from, Board &to, const Set &parts);

} // namespace RoomParts
