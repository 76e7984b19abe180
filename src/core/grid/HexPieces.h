#pragma once

#include "core/board/BoardState.h"
#include "core/board/PieceRules.h"
#include "core/grid/HexGrid.h"

#include <QPointF>
#include <QString>

#include <optional>

/// The pieces on a map whose hexes the program knows: counters on hex centres, markers on the
/// hex sides of their counter's hex, and what a counter says of itself. Positions are twips of
/// the picture at natural size; the grid is in picture pixels of `twipsPerPixel` twips.
namespace HexPieces {

/// The centre of the hex a click at `point` lands in, in whole twips.
QPointF SnapToHex(const HexGrid &grid, double twipsPerPixel, QPointF point);

/// The hex a counter on the board stands in (by its centre); nothing when it is put away.
std::optional<Hex> PieceHex(const HexGrid &grid, double twipsPerPixel, const PieceState &piece);

/// A direction key on a grid: the marker to the side of the counter's own hex, at the grid's
/// pitch. False when the action moves no marker. A put-away counter moves its markers as
/// without a grid.
bool ApplyKey(const HexGrid &grid, double twipsPerPixel, PieceState &piece, const PieceRules::KeyAction &action);

/// The direction 1..6 a marker of `piece` (its facing or its twist marker) stands in around
/// the counter's hex, as a direction key put it there; 0 when it is put away, under its
/// counter or between sides.
int MarkerDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece, const BoardControl &marker);
int FacingDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece);
int TwistDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece);

/// Where a marker standing in a direction is drawn: its top-left corner (twips) with its
/// centre on the hex side it points at, a fifth of the way in from the side's middle towards
/// the counter's hex centre. There it lies between the two hexes, so a counter in the
/// neighbouring hex does not sit on it, and two pieces' markers on one side from either hex
/// stay apart. Nothing when the marker stands in no direction: it is drawn where it lies.
/// The board keeps the marker where the key put it; this is only where it is seen.
std::optional<QPointF> MarkerOnSide(const HexGrid &grid, double twipsPerPixel, const PieceState &piece,
                                    const BoardControl &marker);

/// "北", "北東", "南東", "南", "南西", "北西" for directions 1..6, "未設定" otherwise.
QString DirectionName(int direction);
/// The same for hexes in rows when `inRows`, whose sides clockwise from the upper right one
/// are "北東", "東", "南東", "南西", "西", "北西".
QString DirectionName(int direction, bool inRows);

/// A counter's tooltip: "Hunter　0805　向き：北東", with "　捻り：南東" when its twist marker
/// stands on a side, and "　距離：4ヘクス" from the chosen piece when `range` is given.
QString CounterToolTip(const QString &name, const HexGrid &grid, double twipsPerPixel, const PieceState &piece,
                       std::optional<int> range = std::nullopt);

} // namespace HexPieces
