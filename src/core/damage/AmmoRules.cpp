/*
 * Spends one round in place, subtracting in 64 bits so that saturation sees the true result before
 * narrowing.
 */
#include "core/damage/AmmoRules.h"

#include "core/common/NumberRules.h"

#include <QCoreApplication>

namespace AmmoRules {

QString UseAmmo(qint16 &count, const QString &slotName)
{
    count = NumberRules::SaturateInt16(qint64(count) - 1);
    return QCoreApplication::translate("AmmoRules", "%1残弾：%2").arg(slotName, NumberRules::FormatInt(count));
}

} // namespace AmmoRules
