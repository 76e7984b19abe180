/*
 * Converts between numbers and text, and rounds or clamps numbers into integer ranges, with a
 * defined result for NaN, overflow and text that holds no number. Reading rests on one scanner,
 * which marks where a number ends; LeadingValue() accepts text after that point and IsNumber()
 * accepts only blanks. Writing goes through one formatter that differs only in its count of
 * significant digits.
 */
#include "core/common/NumberRules.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace NumberRules {

namespace {

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
template <typename Int> Int roundSaturating(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(value);
    // The range is tested before the cast, since casting a double that does not fit is undefined.
    // Infinities end at the limits too.
    if (r <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (r >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return Int(r);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\x3000';
}

// Only ASCII digits count, unlike QChar::isDigit(), which takes full-width ones as well.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Scans the longest number at position pos; returns the end of it, or pos when there is none.
qsizetype scanNumber(const QString &text, qsizetype pos)
{
    qsizetype i = pos;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers while
    // "." and "-" are not.
    if (digits == 0)
        return pos;
    // An exponent counts only when it is complete.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        // j looks ahead while i stays put: "2e+3" is taken whole, but "2e" ends after the 2.
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && isDigit(text[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

QString trimZeros(QString s)
{
    // Without a point the zeros carry value: "100" stays, "2.500" becomes "2.5" and "3.000"
    // becomes "3".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString formatSignificant(double value, int digits)
{
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1e+308") : QStringLiteral("-1e+308");
    QString s = QString::number(value, 'g', digits);
    if (!s.contains(u'e'))
        return s == u"-0" ? QStringLiteral("0") : s;
    // Rewrite exponent notation in plain digits for magnitudes a board can hold.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21 || magnitude < 1e-15)
        return s;
    const int exponent = int(std::floor(std::log10(magnitude)));
    // With 7 digits, 0.00001234 has exponent -5 and gets 6 + 5 = 11 decimals, trimmed to
    // "0.00001234".
    const int decimals = std::max(0, digits - 1 - exponent);
    // Rounding comes first because 'f' would print every whole digit: 12345678 at 7 digits must
    // show as "12345680".
    const double rounded = QString::number(value, 'g', digits).toDouble();
    s = trimZeros(QString::number(rounded, 'f', decimals));
    return s == u"-0" ? QStringLiteral("0") : s;
}

} // namespace

qint16 RoundToInt16(double value)
{
    return roundSaturating<qint16>(value);
}

qint32 RoundToInt32(double value)
{
    return roundSaturating<qint32>(value);
}

qint16 SaturateInt16(qint64 value)
{
    if (value < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (value > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(value);
}

// "12abc" gives 12, and text without a leading number gives 0. Handing strtod only the scanned
// part keeps it from reading forms such as "0x10" or "inf".
double LeadingValue(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const qsizetype end = scanNumber(text, pos);
    if (end == pos)
        return 0;
    const QByteArray latin = text.mid(pos, end - pos).toLatin1();
    return std::strtod(latin.constData(), nullptr);
}

bool IsNumber(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    qsizetype end = scanNumber(text, pos);
    if (end == pos)
        return false;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    return end == text.size();
}

QString FormatInt(qint64 value)
{
    return QString::number(value);
}

QString FormatSingle(float value)
{
    // Seven digits hide the widening to double: 0.1f shows as "0.1".
    return formatSignificant(double(value), 7);
}

QString FormatDecimal(double value)
{
    // Fifteen digits hide binary residue: 0.1 + 0.2 shows as "0.3".
    return formatSignificant(value, 15);
}

} // namespace NumberRules
