/*
 * Exercises the manual correction of damage, from the index in the hit list to the changed unit
 * record. The tables test its stages separately: the slots a hit resolves to, the texts that are
 * refused, the rounding of a typed amount, and the spreading of that amount over structure first
 * and armour second. The record test passes its amount in directly, so a failure there does not
 * come from reading text. It builds on the fixture unit and overwrites just the one location that
 * the hit resolves to.
 */
#include "DamageFixture.h"

#include "core/damage/Correction.h"

#include <QTest>

using namespace Qt::StringLiterals;

class Correction_test : public QObject {
    Q_OBJECT
private slots:
    void targets_data()
    {
        QTest::addColumn<int>("hit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("armor");
        QTest::addColumn<int>("structure");
        QTest::newRow("頭") << 0 << u"頭部"_s << 0 << 0;
        QTest::newRow("胴中央") << 1 << u"胴中央"_s << 1 << 1;
        // Front and rear torso have armour slots of their own over one shared structure slot: hits
        // 1 and 2 give armour 1 and 2 but both give structure 1.
        QTest::newRow("胴中央背面") << 2 << u"胴中央背面"_s << 2 << 1;
        QTest::newRow("右胴") << 3 << u"右胴"_s << 3 << 2;
        QTest::newRow("右胴背面") << 4 << u"右胴背面"_s << 4 << 2;
        QTest::newRow("左胴") << 5 << u"左胴"_s << 5 << 3;
        QTest::newRow("左胴背面") << 6 << u"左胴背面"_s << 6 << 3;
        QTest::newRow("右腕") << 7 << u"右腕"_s << 7 << 4;
        // Limbs have a single armour slot, so hit 8 resolves to the same armour 7 and structure 4
        // as hit 7, and the name loses its rear marking.
        QTest::newRow("右腕背面") << 8 << u"右腕"_s << 7 << 4;
        QTest::newRow("左腕") << 9 << u"左腕"_s << 8 << 5;
        QTest::newRow("左腕背面") << 10 << u"左腕"_s << 8 << 5;
        QTest::newRow("右脚") << 11 << u"右脚"_s << 9 << 6;
        QTest::newRow("右脚背面") << 12 << u"右脚"_s << 9 << 6;
        QTest::newRow("左脚") << 13 << u"左脚"_s << 10 << 7;
        QTest::newRow("左脚背面") << 14 << u"左脚"_s << 10 << 7;
    }
    void targets()
    {
        QFETCH(int, hit);
        QFETCH(QString, name);
        QFETCH(int, armor);
        QFETCH(int, structure);
        const Correction::Target target = Correction::TargetOf(hit);
        QCOMPARE(target.name, name);
        QCOMPARE(target.armor, armor);
        QCOMPARE(target.structure, structure);
    }

    void refusal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QString enter = u"修正ダメージを入力してください。"_s;
        const QString number = u"数値を入力してください。"_s;
        QTest::newRow("empty") << QString() << enter;
        QTest::newRow("letters") << u"abc"_s << number;
        QTest::newRow("number then letters") << u"12abc"_s << number;
        // Blanks alone are not treated as an empty entry; they get the message for text that is
        // not a number.
        QTest::newRow("blanks only") << u"  "_s << number;
        QTest::newRow("point only") << u"."_s << number;
        // Text that parses to zero is answered like an empty box, whatever its spelling or sign.
        QTest::newRow("zero") << u"0"_s << enter;
        QTest::newRow("zero with decimals") << u"0.0"_s << enter;
        QTest::newRow("minus zero") << u"-0"_s << enter;
        // An empty refusal means that the text is accepted.
        QTest::newRow("plain") << u"10"_s << QString();
        QTest::newRow("blanks around") << u" 3 "_s << QString();
        QTest::newRow("signed") << u"+4"_s << QString();
        QTest::newRow("negative") << u"-2"_s << QString();
        QTest::newRow("decimal") << u"2.5"_s << QString();
        QTest::newRow("exponent") << u"1e2"_s << QString();
    }
    void refusal()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QCOMPARE(Correction::Refusal(typed), refusal);
    }

    void amount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("amount");
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; rounding halves up
        // would give 3 for the first.
        QTest::newRow("2.5 rounds down to even") << u"2.5"_s << 2;
        QTest::newRow("3.5 rounds up to even") << u"3.5"_s << 4;
        QTest::newRow("blanks around") << u" 7 "_s << 7;
        // The value is held at the limit before it becomes 16 bits wide; a bare cast would turn
        // 40000 into -25536.
        QTest::newRow("above range") << u"40000"_s << 32767;
        QTest::newRow("below range") << u"-40000"_s << -32768;
    }
    void amount()
    {
        QFETCH(QString, typed);
        QFETCH(int, amount);
        QCOMPARE(int(Correction::Amount(typed)), amount);
    }

    void correct_data()
    {
        QTest::addColumn<int>("hit");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("structBefore");
        QTest::addColumn<int>("structMax");
        QTest::addColumn<int>("armorBefore");
        QTest::addColumn<int>("armorMax");
        QTest::addColumn<int>("structAfter");
        QTest::addColumn<int>("armorAfter");
        QTest::addColumn<QStringList>("lines");
        // The structure lacks 8 - 3 = 5 points and takes them out of the 10; the other 5 raise the
        // armour from 0 to 5.
        QTest::newRow("10 fills the structure, the rest goes to armour")
            << 3 << 10 << 3 << 8 << 0 << 12 << 8 << 5
            << QStringList{u"右胴の中枢値を3から8に修正"_s, u"右胴の装甲値を0から5に修正"_s};
        QTest::newRow("4 stays in the structure")
            << 3 << 4 << 3 << 8 << 0 << 12 << 7 << 0 << QStringList{u"右胴の中枢値を3から7に修正"_s};
        // Whole structure takes nothing and gets no line, so all 6 points go to the armour, where
        // 10 + 6 = 16 is cut to 12.
        QTest::newRow("armour capped at its maximum")
            << 3 << 6 << 8 << 8 << 10 << 12 << 8 << 12 << QStringList{u"右胴の装甲値を10から12に修正"_s};
        QTest::newRow("rear arm corrects the arm")
            << 8 << 3 << 2 << 6 << 0 << 10 << 5 << 0 << QStringList{u"右腕の中枢値を2から5に修正"_s};
        // 3 - 2 = 1 in the structure, and nothing is carried on to the armour.
        QTest::newRow("negative lowers missing structure")
            << 3 << -2 << 3 << 8 << 0 << 12 << 1 << 0 << QStringList{u"右胴の中枢値を3から1に修正"_s};
        // Structure at its maximum is not lowered, and the negative amount does not move on to the
        // armour either, although that stands at 4 of 12.
        QTest::newRow("negative on whole structure changes nothing")
            << 3 << -2 << 8 << 8 << 4 << 12 << 8 << 4 << QStringList{};
        // With both maxima at 0 the structure lacks nothing and the armour cannot rise, yet the
        // armour line is still reported, from 0 to 0.
        QTest::newRow("piece without a design")
            << 0 << 5 << 0 << 0 << 0 << 0 << 0 << 0 << QStringList{u"頭部の装甲値を0から0に修正"_s};
        // The structure takes 767 points to reach 32767. The remaining 32000 would bring the
        // armour to 64000, which no 16-bit value holds, so it stops at its maximum of 32767.
        QTest::newRow("sum beyond the top is capped, not wrapped")
            << 1 << 32767 << 32000 << 32767 << 32000 << 32767 << 32767 << 32767
            << QStringList{u"胴中央の中枢値を32000から32767に修正"_s, u"胴中央の装甲値を32000から32767に修正"_s};
        // -32000 - 32768 = -64768 lies below the 16-bit range, so the structure stops at -32768
        // and the armour keeps its 5.
        QTest::newRow("sum below the bottom holds at it") << 1 << -32768 << -32000 << 10 << 5 << 10 << -32768 << 5
                                                          << QStringList{u"胴中央の中枢値を-32000から-32768に修正"_s};
    }
    void correct()
    {
        QFETCH(int, hit);
        QFETCH(int, n);
        QFETCH(int, structBefore);
        QFETCH(int, structMax);
        QFETCH(int, armorBefore);
        QFETCH(int, armorMax);
        QFETCH(int, structAfter);
        QFETCH(int, armorAfter);
        QFETCH(QStringList, lines);
        MechRecord mech = RegisteredMech();
        mech.sStatus = u"大破"_s;
        const Correction::Target target = Correction::TargetOf(hit);
        mech.iStruct[target.structure] = qint16(structBefore);
        mech.iStructMax[target.structure] = qint16(structMax);
        mech.iArmor[target.armor] = qint16(armorBefore);
        mech.iArmorMax[target.armor] = qint16(armorMax);
        // Copied after the starting values are in place, so that it differs from the unit in the
        // two expected results alone. Comparing whole arrays then catches a change at a wrong
        // location.
        MechRecord expected = mech;
        expected.iStruct[target.structure] = qint16(structAfter);
        expected.iArmor[target.armor] = qint16(armorAfter);

        QCOMPARE(Correction::CorrectDamage(mech, hit, qint16(n)), lines);
        // Only the one location changes, and a wreck stays a wreck.
        QCOMPARE(mech.iStruct, expected.iStruct);
        QCOMPARE(mech.iArmor, expected.iArmor);
        QCOMPARE(mech.sStatus, u"大破"_s);
    }
};

QTEST_GUILESS_MAIN(Correction_test)
#include "Correction_test.moc"
