/*
 * Steps a turn number by one, stopping at 32767 on the way up and at 0 on the way down, and
 * formats it for display.
 */
#include "core/board/TurnCounter.h"

#include "core/common/NumberRules.h"

#include <limits>

namespace TurnCounter {

qint16 Next(qint16 turn)
{
    return turn < std::numeric_limits<qint16>::max() ? qint16(turn + 1) : turn;
}

qint16 Previous(qint16 turn)
{
    return turn > 0 ? qint16(turn - 1) : turn;
}

QString Text(qint16 turn)
{
    if (turn == 0)
        return QStringLiteral("Start");
    return NumberRules::FormatInt(turn) + u'R';
}

bool CanGoBack(qint16 turn)
{
    // The same test as in Previous; the two must change together.
    return turn > 0;
}

} // namespace TurnCounter
