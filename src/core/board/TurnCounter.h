#pragma once

#include <QString>
#include <QtGlobal>

/// The turn counter of the board window: the turn number `tRnd` and its display in `txtR`.
namespace TurnCounter {

/// The turn after `turn`. At the top of the 16-bit range the turn stays, so that "＋" never
/// wraps a long game round to a negative turn.
qint16 Next(qint16 turn);

/// The turn before `turn`; never below 0.
qint16 Previous(qint16 turn);

/// "Start" for turn 0, otherwise the turn in decimal followed by "R" (3R).
QString Text(qint16 turn);

/// "－" is usable exactly while there is a turn to go back from.
bool CanGoBack(qint16 turn);

} // namespace TurnCounter
