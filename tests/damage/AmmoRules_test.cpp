/*
 * Checks that spending ammunition takes one round per call from a count the caller owns, and
 * returns a report line with the new count. Each row chains its calls on the same 16-bit count, so
 * the length of the expected list also sets the number of calls.
 */
#include "core/damage/AmmoRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

class AmmoRules_test : public QObject {
    Q_OBJECT
private slots:
    void useAmmo_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("lines"); // one press per line
        QTest::addColumn<int>("after");
        QTest::newRow("ac20 bin of 5") << 5 << QStringList{u"Ammo(AC20)残弾：4"_s} << 4;
        QTest::newRow("down to -2 without a limit")
            << 1 << QStringList{u"Ammo(AC20)残弾：0"_s, u"Ammo(AC20)残弾：-1"_s, u"Ammo(AC20)残弾：-2"_s} << -2;
        // At -32768 a further press reports -32768 again, where plain 16-bit wrapping would give
        // 32767.
        QTest::newRow("holds at the bottom of the range")
            << -32767 << QStringList{u"Ammo(AC20)残弾：-32768"_s, u"Ammo(AC20)残弾：-32768"_s} << -32768;
    }
    void useAmmo()
    {
        QFETCH(int, before);
        QFETCH(QStringList, lines);
        QFETCH(int, after);
        qint16 count = qint16(before);
        QStringList reported;
        for (qsizetype i = 0; i < lines.size(); ++i)
            reported << AmmoRules::UseAmmo(count, u"Ammo(AC20)"_s);
        QCOMPARE(reported, lines);
        QCOMPARE(int(count), after);
    }
};

QTEST_GUILESS_MAIN(AmmoRules_test)
#include "AmmoRules_test.moc"
