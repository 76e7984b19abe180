#include "core/damage/AmmoRules.h"

#include "core/common/NumberRules.h"

namespace AmmoRules {

QString UseAmmo(qint16 &count, const QString &slotName)
{
    count = NumberRules::SaturateInt16(qint64(count) - 1);
    return slotName + QStringLiteral("残弾：") + NumberRules::FormatInt(count);
}

} // namespace AmmoRules
