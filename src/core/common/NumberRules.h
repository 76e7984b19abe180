#pragma once

#include <QString>
#include <QtGlobal>

/// The number rules every part of the board aid shares: rounding, reading numbers out of
/// texts and writing them back.
namespace NumberRules {

/// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4),
/// saturating at the 16-bit range. NaN gives 0.
qint16 RoundToInt16(double value);

/// As RoundToInt16, into 32 bits.
qint32 RoundToInt32(double value);

/// Clamps a wide integer into 16 bits instead of wrapping.
qint16 SaturateInt16(qint64 value);

/// The value of the number at the start of a text: leading blanks skipped, then an optional
/// sign, digits, a decimal point and an exponent. A text with no leading number gives 0.
double LeadingValue(const QString &text);

/// True exactly when the whole text (blanks around it allowed) is one number that
/// LeadingValue reads completely.
bool IsNumber(const QString &text);

/// Plain decimal text of an integer: no leading blanks, zeros or plus sign.
QString FormatInt(qint64 value);

/// A single-precision position as decimal text with at most seven significant digits and
/// "." as decimal point; whole numbers have no point.
QString FormatSingle(float value);

/// A double as a person writes it: at most fifteen significant digits, no trailing zeros,
/// no exponent for ordinary magnitudes.
QString FormatDecimal(double value);

} // namespace NumberRules
