#pragma once

#include "core/board/BoardState.h"

#include <QtGlobal>

/// The rules of the pieces on the board: placing, the six hex-side directions of the markers,
/// the direction keys and putting away. Positions are twips on the map picture.
namespace PieceRules {

inline constexpr float kCounterSize = 375; ///< counter, square
inline constexpr float kMarkerSize = 240;  ///< facing and twist markers, circles
inline constexpr float kParkStep = 240;    ///< put-away Left of piece i is i × 240
/// The twist marker's colour, pale blue (&H00BBGGRR&).
inline constexpr qint32 kTwistColor = 0x00FFC0C0;

/// A marker's top-left corner for direction 1..6 (clockwise from straight up, flat-topped
/// hexes) around a counter whose top-left corner is (b, c). Wide integers: any map size.
struct MarkerPosition {
    qint64 Left = 0;
    qint64 Top = 0;
    bool operator==(const MarkerPosition &) const = default;
};
MarkerPosition DirectionPosition(qint32 b, qint32 c, int direction);

/// What a key on the map (or on a counter) does.
enum class KeyEffect { Nothing, Facing, Twist, HeatScale };
struct KeyAction {
    KeyEffect effect = KeyEffect::Nothing;
    int direction = 0; ///< 1..6 for Facing and Twist
    int heatKey = 0;   ///< 103 or 104 for HeatScale, passed on with shift state 0
    bool operator==(const KeyAction &) const = default;
};
/// The key table: virtual-key code and shift state (1 Shift, 2 Ctrl, 4 Alt) to an action.
KeyAction ActionForKey(int keyCode, int shift);

/// Moves the facing or twist marker of a piece as a direction key does; the marker is then on
/// the board. Returns false when the action moves no marker.
bool ApplyKey(PieceState &piece, const KeyAction &action);

/// The placing click at (x, y): the counter centred (2.5 twips up and left) on the point and
/// both markers gathered under it, all three on the board.
void Place(PieceState &piece, float x, float y);

/// Parks a control below the map at Left `left`, put away.
void PutAway(BoardControl &control, float left);

/// The selected piece off the board: counter keeps its Left, markers parked at i × 240.
void EraseOne(BoardState &board, int i);
/// Every piece off the board, all controls parked at i × 240.
void ClearAll(BoardState &board);
/// Every twist marker off the board.
void PutAwayTwists(BoardState &board);
/// Every facing marker off the board.
void PutAwayFacings(BoardState &board);

} // namespace PieceRules
