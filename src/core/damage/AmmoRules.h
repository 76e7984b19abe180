#pragma once

#include <QString>
#include <QtGlobal>

/// Spending ammunition during play.
namespace AmmoRules {

/// Takes one shot from a slot holding `count` rounds and returns the report line: the slot's
/// name, "残弾：" and the new count. There is no lower limit (0 becomes -1); the count holds
/// at the 16-bit minimum instead of wrapping.
QString UseAmmo(qint16 &count, const QString &slotName);

} // namespace AmmoRules
