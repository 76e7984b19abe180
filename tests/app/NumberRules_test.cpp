/*
 * Pins down the number conversions at their edges: rounding to 16 and 32 bits, reading a number
 * from the start of a text, and writing numbers as text. Most checks are tables, one row per
 * input. Out-of-range values stop at the nearest limit instead of wrapping, halves go to the even
 * neighbour, and text that is not wholly a number still yields what could be read before it broke
 * off.
 */
#include "core/common/NumberRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

#include <limits>

using namespace NumberRules;

class NumberRules_test : public QObject {
    Q_OBJECT
private slots:
    void roundToInt16_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // A half goes to the even neighbour, not always up: 2.5 gives 2, but 3.5 gives 4. The same
        // rule makes 22.5 into 22 and 7.5 into 8 further down.
        QTest::newRow("2.5 to even 2") << 2.5 << 2;
        QTest::newRow("3.5 to even 4") << 3.5 << 4;
        QTest::newRow("-2.5 to -2") << -2.5 << -2;
        QTest::newRow("-3.5 to -4") << -3.5 << -4;
        QTest::newRow("0.5 to 0") << 0.5 << 0;
        QTest::newRow("1.5 to 2") << 1.5 << 2;
        QTest::newRow("2.6 up") << 2.6 << 3;
        QTest::newRow("-2.4 down") << -2.4 << -2;
        QTest::newRow("22.5 (half ton AC2)") << 22.5 << 22;
        QTest::newRow("7.5 (half ton SRM6)") << 7.5 << 8;
        QTest::newRow("max") << 32767.0 << 32767;
        // Rounding alone would give 32768, one more than 16 bits can hold, so the result stays at
        // 32767.
        QTest::newRow("above max saturates") << 32767.6 << 32767;
        QTest::newRow("far above") << 1e12 << 32767;
        QTest::newRow("min") << -32768.0 << -32768;
        QTest::newRow("below min saturates") << -40000.0 << -32768;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 32767;
        // NaN has no nearest limit; it must give 0.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void roundToInt16()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(int(RoundToInt16(value)), expected);
    }

    void roundToInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("40000 fits") << 40000.0 << qint64(40000);
        QTest::newRow("half to even") << 40000.5 << qint64(40000);
        QTest::newRow("odd half up") << 40001.5 << qint64(40002);
        QTest::newRow("above saturates") << 3e9 << qint64(2147483647);
        // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an
        // int, and the minus sign is applied only after the literal is read.
        QTest::newRow("below saturates") << -3e9 << qint64(-2147483647 - 1);
    }
    void roundToInt32()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(RoundToInt32(value)), expected);
    }

    void saturateInt16()
    {
        // One step past either end must stop at that end; a plain cast would wrap 32768 to -32768.
        QCOMPARE(SaturateInt16(32768), qint16(32767));
        QCOMPARE(SaturateInt16(-32769), qint16(-32768));
        QCOMPARE(SaturateInt16(-5), qint16(-5));
    }

    void leadingValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("plain") << u"12"_s << 12.0 << true;
        QTest::newRow("blanks before") << u"   7"_s << 7.0 << true;
        QTest::newRow("blanks around") << u" 7 "_s << 7.0 << true;
        QTest::newRow("decimal") << u"5.5"_s << 5.5 << true;
        QTest::newRow("point first") << u".5"_s << 0.5 << true;
        QTest::newRow("trailing point") << u"5."_s << 5.0 << true;
        QTest::newRow("negative") << u"-3"_s << -3.0 << true;
        QTest::newRow("plus sign") << u"+3"_s << 3.0 << true;
        QTest::newRow("exponent") << u"1.5e2"_s << 150.0 << true;
        QTest::newRow("negative exponent") << u"25E-1"_s << 2.5 << true;
        // The value and the verdict are separate: reading stops before the unfinished exponent and
        // gives 3, yet the text as a whole is not a number.
        QTest::newRow("incomplete exponent") << u"3e"_s << 3.0 << false;
        QTest::newRow("text after") << u"12abc"_s << 12.0 << false;
        QTest::newRow("no number") << u"abc"_s << 0.0 << false;
        QTest::newRow("empty") << QString() << 0.0 << false;
        QTest::newRow("only blanks") << u"   "_s << 0.0 << false;
        QTest::newRow("sign alone") << u"-"_s << 0.0 << false;
        QTest::newRow("point alone") << u"."_s << 0.0 << false;
        // A blank inside ends the number, unlike blanks around it, so "1 2" reads as 1 and is not
        // a number.
        QTest::newRow("two numbers") << u"1 2"_s << 1.0 << false;
        QTest::newRow("comma is not a point") << u"1,5"_s << 1.0 << false;
        QTest::newRow("full-width digits are not digits") << u"１２"_s << 0.0 << false;
    }
    void leadingValue()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(bool, isNumber);
        QCOMPARE(LeadingValue(text), expected);
        // Both functions run on the same text, so each row also ties the verdict to the value
        // read.
        QCOMPARE(IsNumber(text), isNumber);
        // What IsNumber accepts is exactly what the conversion reads whole.
        if (isNumber)
            QCOMPARE(LeadingValue(text.trimmed()), expected);
    }

    void formatSingle_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 810.0f << u"810"_s;
        QTest::newRow("zero") << 0.0f << u"0"_s;
        // Negative zero must lose its sign.
        QTest::newRow("negative zero") << -0.0f << u"0"_s;
        QTest::newRow("negative") << -190.0f << u"-190"_s;
        QTest::newRow("fraction") << 1234.5f << u"1234.5"_s;
        QTest::newRow("seven digits") << 1234.567f << u"1234.567"_s;
        // Seven significant digits are kept: 12345.678 becomes 12345.68.
        QTest::newRow("rounded to seven") << 12345.678f << u"12345.68"_s;
        QTest::newRow("put away") << 30000.0f << u"30000"_s;
        QTest::newRow("tall map") << 40000.0f << u"40000"_s;
        QTest::newRow("0.1 as written") << 0.1f << u"0.1"_s;
        // A float holds 12345678 exactly, but the eighth digit is still rounded away and filled
        // with a zero, without switching to exponent form.
        QTest::newRow("eight-digit whole") << 12345678.0f << u"12345680"_s;
    }
    void formatSingle()
    {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatSingle(value), expected);
    }

    void formatDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.1 - 5") << 12.1 - 5 << u"7.1"_s;
        // In double arithmetic this difference is about 2.0999999999999996, not the double nearest
        // to 2.1, so the text has to be rounded to hide the error.
        QTest::newRow("12.1 - 10") << 12.1 - 10 << u"2.1"_s;
        QTest::newRow("whole") << 7.0 << u"7"_s;
        QTest::newRow("half") << 0.5 << u"0.5"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("negative") << -2.25 << u"-2.25"_s;
        // Large whole numbers are written out in full, without an exponent.
        QTest::newRow("large whole") << 1e16 << u"10000000000000000"_s;
    }
    void formatDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatDecimal(value), expected);
    }

    void formatInt()
    {
        QCOMPARE(FormatInt(0), u"0"_s);
        QCOMPARE(FormatInt(-32768), u"-32768"_s);
        QCOMPARE(FormatInt(12), u"12"_s);
    }
};

// Only plain functions are tested, so no GUI application is created.
QTEST_GUILESS_MAIN(NumberRules_test)
#include "NumberRules_test.moc"
