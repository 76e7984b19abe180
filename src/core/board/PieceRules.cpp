/*
 * Turns keys and clicks into positions for a piece's three controls: the counter and its facing
 * and twist markers. ActionForKey maps a key to an action without touching the board, and ApplyKey
 * carries out the marker actions with DirectionPosition; a heat scale action is left to the
 * caller. Place and ApplyKey clear a control's PutAway flag, while the erasing functions set it
 * through the shared PutAway helper.
 */
#include "core/board/PieceRules.h"

#include "core/common/NumberRules.h"

#include <array>

namespace PieceRules {

namespace {

struct Offset {
    int dx;
    int dy;
};

// Marker top-left minus counter top-left; the marker centres then sit on the six neighbouring
// hexes of a column-stacked, flat-topped hex map.
constexpr std::array<Offset, 6> kDirections{{
    {70, -510},   // 1 straight up
    {550, -210},  // 2 upper right
    {550, 350},   // 3 lower right
    {70, 650},    // 4 straight down
    {-410, 350},  // 5 lower left
    {-410, -210}, // 6 upper left
}};

constexpr int kVkClear = 12, kVkPageDown = 34, kVkEnd = 35, kVkLeft = 37, kVkRight = 39, kVkDown = 40;
constexpr int kVkDigit1 = 49, kVkDigit6 = 54, kVkNumpad1 = 97, kVkNumpad6 = 102, kVkNumpad7 = 103, kVkNumpad8 = 104;

KeyAction twist(int direction)
{
    return {KeyEffect::Twist, direction, 0};
}

} // namespace

MarkerPosition DirectionPosition(qint32 b, qint32 c, int direction)
{
    // Other directions give the counter's own corner, which also keeps the table index in range.
    if (direction < 1 || direction > 6)
        return {b, c};
    const Offset &o = kDirections[direction - 1];
    // Widened before adding, because a corner near the 32-bit limit would overflow. Direction 1
    // around (1000, 1000) gives (1070, 490).
    return {qint64(b) + o.dx, qint64(c) + o.dy};
}

KeyAction ActionForKey(int keyCode, int shift)
{
    // The keypad with Num Lock off (or with Shift) sends these cursor codes for 5, 3, 1, 4, 6
    // and 2: the twist marker in the numbering of the digit keys.
    switch (keyCode) {
    // These codes are matched before shift is looked at, so they mean twist under every shift
    // state.
    case kVkClear:
        return twist(5);
    case kVkPageDown:
        return twist(3);
    case kVkEnd:
        return twist(1);
    case kVkLeft:
        return twist(4);
    case kVkRight:
        return twist(6);
    case kVkDown:
        return twist(2);
    default:
        break;
    }
    if (keyCode >= kVkDigit1 && keyCode <= kVkDigit6) {
        // Key code 51 gives 51 - 49 + 1 = 3.
        const int direction = keyCode - kVkDigit1 + 1;
        if (shift == 0)
            return {KeyEffect::Facing, direction, 0};
        if (shift == 1)
            return twist(direction);
        // Exactly no modifier or Shift alone counts; Ctrl, Alt and combinations such as 3 (Shift
        // and Ctrl) do nothing.
        return {};
    }
    if (keyCode >= kVkNumpad1 && keyCode <= kVkNumpad6)
        return {KeyEffect::Facing, keyCode - kVkNumpad1 + 1, 0};
    // The key code itself is handed on in heatKey, and direction stays 0.
    if (keyCode == kVkNumpad7 || keyCode == kVkNumpad8)
        return {KeyEffect::HeatScale, 0, keyCode};
    return {};
}

bool ApplyKey(PieceState &piece, const KeyAction &action)
{
    if (action.effect != KeyEffect::Facing && action.effect != KeyEffect::Twist)
        return false;
    // The target is worked out from the counter, not from the marker's present place, so repeating
    // a key does not push the marker further away.
    const qint32 b = NumberRules::RoundToInt32(piece.counter.Left);
    const qint32 c = NumberRules::RoundToInt32(piece.counter.Top);
    const MarkerPosition to = DirectionPosition(b, c, action.direction);
    BoardControl &marker = action.effect == KeyEffect::Facing ? piece.facing : piece.twist;
    marker.Left = float(to.Left);
    marker.Top = float(to.Top);
    marker.PutAway = false;
    return true;
}

void Place(PieceState &piece, float x, float y)
{
    // All three controls get the same corner: a click at (1000, 1000) puts each at (810, 810). A
    // marker leaves that spot once a direction key moves it.
    for (BoardControl *control : {&piece.counter, &piece.facing, &piece.twist}) {
        control->Left = x - 190;
        control->Top = y - 190;
        control->PutAway = false;
    }
}

void PutAway(BoardControl &control, float left)
{
    control.Top = kPutAwayTop;
    control.Left = left;
    control.PutAway = true;
}

void EraseOne(BoardState &board, int i)
{
    if (i < 0 || i >= int(board.pieces.size()))
        return;
    PieceState &piece = board.pieces.edit(i);
    // Passing the counter's own Left keeps its column; the markers go to their parking place, 720
    // for piece 3.
    PutAway(piece.counter, piece.counter.Left);
    PutAway(piece.facing, float(i) * kParkStep);
    PutAway(piece.twist, float(i) * kParkStep);
}

void ClearAll(BoardState &board)
{
    for (int i = 0; i < int(board.pieces.size()); ++i) {
        PieceState &piece = board.pieces.edit(i);
        PutAway(piece.counter, float(i) * kParkStep);
        PutAway(piece.facing, float(i) * kParkStep);
        PutAway(piece.twist, float(i) * kParkStep);
    }
}

// Counters and facing markers are left untouched, as are counters and twist markers in
// PutAwayFacings.
void PutAwayTwists(BoardState &board)
{
    for (int i = 0; i < int(board.pieces.size()); ++i)
        PutAway(board.pieces.edit(i).twist, float(i) * kParkStep);
}

void PutAwayFacings(BoardState &board)
{
    for (int i = 0; i < int(board.pieces.size()); ++i)
        PutAway(board.pieces.edit(i).facing, float(i) * kParkStep);
}

} // namespace PieceRules
