/*
 * Tests the rules that turn a weapon choice, a typed text and a hit location into damage on a unit
 * record. An amount goes through two steps, the weapon's own damage and then the settling of what
 * this press deals and what stays in the box; the transfer chain then takes it through armour and
 * structure towards the centre torso. Weapons, hits, armour slots and structure slots are plain
 * indexes, so the order of the lists checked first is part of the contract for the other tests.
 * The chain tests start from the fixture unit, with 10 points in each slot, and state just the
 * slots that differ.
 */
#include "DamageFixture.h"

#include "core/damage/DamageRules.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

using Overrides = QMap<int, int>; // location -> value; every other location keeps the fixture's 10

namespace {

// Takes an armour slot from 0 to 10, not an index of the hit list; kind 1 selects the armour
// wording.
QString armorLine(int a)
{
    return DamageRules::DamageMessage(a, 1);
}

// Takes a structure slot from 0 to 7; kind 0 selects the structure wording.
QString structLine(int s)
{
    return DamageRules::DamageMessage(s, 0);
}

const QString kFinished = u"ダメージの適用が終了しました。"_s;

// The rest is passed as text because its printed form is part of what is tested, as in 0.5 or 7.1.
QString remaining(const QString &rest)
{
    return u"残り"_s + rest + u"点を適用して下さい。"_s;
}

} // namespace

class DamageRules_test : public QObject {
    Q_OBJECT
private slots:
    void lists()
    {
        // The position in this list is the weapon number used by the other functions. Entry 0 is
        // blank and stands for a freely typed amount, so inserting or reordering names changes
        // which damage rule applies.
        const QStringList weapons = DamageRules::WeaponNames();
        QCOMPARE(weapons.size(), 21);
        QCOMPARE(weapons, (QStringList{u""_s,
                                       u"Machine Gun"_s,
                                       u"Small Laser"_s,
                                       u"Medium Laser"_s,
                                       u"Large Laser"_s,
                                       u"PPC"_s,
                                       u"Auto Canon 2"_s,
                                       u"Auto Canon 5"_s,
                                       u"Auto Canon 10"_s,
                                       u"Auto Canon 20"_s,
                                       u"Flamer"_s,
                                       u"Long Range Missile 5"_s,
                                       u"Long Range Missile 10"_s,
                                       u"Long Range Missile 15"_s,
                                       u"Long Range Missile 20"_s,
                                       u"Short Range Missile 2"_s,
                                       u"Short Range Missile 4"_s,
                                       u"Short Range Missile 6"_s,
                                       u"パンチ・キック"_s,
                                       u"突撃・飛び降り"_s,
                                       u"転倒"_s}));
        // These 15 names are in the order of the hit index. Rear arms and legs have entries here
        // although they share armour slots with the front.
        QCOMPARE(DamageRules::HitLocationNames(),
                 (QStringList{u"頭"_s, u"胴中央"_s, u"胴中央背面"_s, u"右胴"_s, u"右胴背面"_s, u"左胴"_s, u"左胴背面"_s,
                              u"右腕"_s, u"右腕背面"_s, u"左腕"_s, u"左腕背面"_s, u"右脚"_s, u"右脚背面"_s, u"左脚"_s,
                              u"左脚背面"_s}));
    }

    void weaponDamage_data()
    {
        QTest::addColumn<int>("weapon");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("damage");
        // Indexed by weapon number less one, since weapon 0 is the blank entry. The typed 99 in
        // the rows below must have no effect on these weapons.
        const int fixed[] = {2, 3, 5, 8, 10, 2, 5, 10, 20, 2};
        for (int w = 1; w <= 10; ++w)
            QTest::addRow("fixed %d", w) << w << u"99"_s << fixed[w - 1];
        QTest::newRow("ac20 ignores letters") << 9 << u"abc"_s << 20;
        QTest::newRow("blank 2.5") << 0 << u"2.5"_s << 2;
        QTest::newRow("blank 3.5") << 0 << u"3.5"_s << 4;
        // Here a leading number is enough and the text after it is ignored, whereas a correction
        // refuses such a text.
        QTest::newRow("blank 7 points") << 0 << u"7 points"_s << 7;
        QTest::newRow("blank letters") << 0 << u"abc"_s << 0;
        QTest::newRow("blank empty") << 0 << QString() << 0;
        QTest::newRow("blank leading blanks") << 0 << u"   12"_s << 12;
        QTest::newRow("blank negative") << 0 << u"-3"_s << -3;
        // Amounts outside 16 bits are held at the nearest limit instead of wrapping to the other
        // sign.
        QTest::newRow("blank above range") << 0 << u"40000"_s << 32767;
        QTest::newRow("blank below range") << 0 << u"-40000"_s << -32768;
        // The result is 0 for this weapon although 12 was typed; its amount comes out of
        // SettleAmount, which reads the text itself.
        QTest::newRow("typed total not dealt here") << 13 << u"12"_s << 0;
    }
    void weaponDamage()
    {
        QFETCH(int, weapon);
        QFETCH(QString, typed);
        QFETCH(int, damage);
        QCOMPARE(int(DamageRules::WeaponDamage(weapon, typed)), damage);
    }

    void weaponHint_data()
    {
        QTest::addColumn<int>("weapon");
        QTest::addColumn<QString>("hint");
        const QString hint = u"ミサイル・格闘・転倒の場合は\r\nトータルダメージを入力して下さい。"_s;
        QTest::newRow("blank") << 0 << QString();
        // Weapons 10 and 11 stand on the two sides of the border where the hint starts, and 20 is
        // the last entry of the list.
        QTest::newRow("flamer") << 10 << QString();
        QTest::newRow("lrm5") << 11 << hint;
        QTest::newRow("fall") << 20 << hint;
    }
    void weaponHint()
    {
        QFETCH(int, weapon);
        QFETCH(QString, hint);
        QCOMPARE(DamageRules::WeaponHint(weapon), hint);
    }

    void damageMessage_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const QStringList armour{u"頭部"_s,     u"胴中央"_s, u"胴中央背面"_s, u"右胴"_s, u"右胴背面"_s, u"左胴"_s,
                                 u"左胴背面"_s, u"右腕"_s,   u"左腕"_s,       u"右脚"_s, u"左脚"_s};
        for (int a = 0; a < armour.size(); ++a)
            QTest::addRow("armour %d", a) << a << 1 << armour[a] + u"装甲　損壊しました。"_s;
        const QStringList structure{u"頭部中枢損壊。メックは大破しました。"_s,
                                    u"胴中央中枢損壊。メックは大破しました。"_s,
                                    u"右胴中枢損壊。付随する右腕は自動的に脱落します。"_s,
                                    u"左胴中枢損壊。付随する左腕は自動的に脱落します。"_s,
                                    u"右腕中枢損壊。右腕部装備武装は使用不可です。"_s,
                                    u"左腕中枢損壊。左腕部装備武装は使用不可です。"_s,
                                    u"右脚中枢損壊。自動的に転倒します。"_s,
                                    u"左脚中枢損壊。自動的に転倒します。"_s};
        for (int s = 0; s < structure.size(); ++s)
            QTest::addRow("structure %d", s) << s << 0 << structure[s];
        // Slots just past the end of either table, and a kind other than 0 and 1, give an empty
        // text.
        QTest::newRow("no armour 11") << 11 << 1 << QString();
        QTest::newRow("no structure 8") << 8 << 0 << QString();
        QTest::newRow("no kind 2") << 0 << 2 << QString();
    }
    void damageMessage()
    {
        QFETCH(int, location);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QCOMPARE(DamageRules::DamageMessage(location, kind), text);
    }

    // On a unit with nothing left, 0 points walk the whole chain and report every location on it.
    void transferChains_data()
    {
        QTest::addColumn<int>("hit");
        QTest::addColumn<QStringList>("lines");
        // Each pair is an armour slot and a structure slot, and yields the armour line before the
        // structure line, the order in which the chain reports them.
        const auto path = [](std::initializer_list<std::pair<int, int>> steps) {
            QStringList lines;
            for (auto [a, s] : steps)
                lines << armorLine(a) << structLine(s);
            return lines;
        };
        QTest::newRow("頭") << 0 << path({{0, 0}});
        QTest::newRow("胴中央") << 1 << path({{1, 1}});
        QTest::newRow("胴中央背面") << 2 << path({{2, 1}});
        // A side torso passes on to the centre torso. The head and the centre torso pass nothing
        // on, so their rows have a single step.
        QTest::newRow("右胴") << 3 << path({{3, 2}, {1, 1}});
        QTest::newRow("右胴背面") << 4 << path({{4, 2}, {2, 1}});
        QTest::newRow("左胴") << 5 << path({{5, 3}, {1, 1}});
        QTest::newRow("左胴背面") << 6 << path({{6, 3}, {2, 1}});
        QTest::newRow("右腕") << 7 << path({{7, 4}, {3, 2}, {1, 1}});
        // The side of the hit is kept on the way inward. Hits 7 and 8 share armour 7 and structure
        // 4, but the rear hit goes on through the rear armour slots 4 and 2 instead of 3 and 1,
        // while the structure slots stay the same.
        QTest::newRow("右腕背面") << 8 << path({{7, 4}, {4, 2}, {2, 1}});
        QTest::newRow("左腕") << 9 << path({{8, 5}, {5, 3}, {1, 1}});
        QTest::newRow("左腕背面") << 10 << path({{8, 5}, {6, 3}, {2, 1}});
        QTest::newRow("右脚") << 11 << path({{9, 6}, {3, 2}, {1, 1}});
        QTest::newRow("右脚背面") << 12 << path({{9, 6}, {4, 2}, {2, 1}});
        QTest::newRow("左脚") << 13 << path({{10, 7}, {5, 3}, {1, 1}});
        QTest::newRow("左脚背面") << 14 << path({{10, 7}, {6, 3}, {2, 1}});
    }
    void transferChains()
    {
        QFETCH(int, hit);
        QFETCH(QStringList, lines);
        MechRecord mech = RegisteredMech();
        mech.iArmor.fill(0);
        mech.iStruct.fill(0);
        qint16 igDPoint = 0;
        QCOMPARE(DamageRules::RunTransferChain(mech, hit, 0, igDPoint), lines);
        // Each of the 15 chains ends at the head or the centre torso, so the unit is a wreck
        // whichever hit starts it.
        QCOMPARE(mech.sStatus, u"大破"_s);
    }

    void runChain_data()
    {
        QTest::addColumn<int>("hit");
        QTest::addColumn<int>("damage");
        QTest::addColumn<Overrides>("armorBefore");
        QTest::addColumn<Overrides>("structBefore");
        QTest::addColumn<Overrides>("armorAfter");
        QTest::addColumn<Overrides>("structAfter");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("wrecked");

        // The armour absorbs 3 of the 5 points and the structure falls from 4 to 2. It is still
        // above 0, so it gets no line.
        QTest::newRow("medium laser on the right arm")
            << 7 << 5 << Overrides{{7, 3}} << Overrides{{4, 4}} << Overrides{{7, 0}} << Overrides{{4, 2}}
            << QStringList{u"右腕装甲　損壊しました。"_s} << false;
        // The arm is already at 0, so it is reported again and all 20 points move to the right
        // torso from behind. There 4 go to armour and 6 to structure, leaving 10; the rear centre
        // armour takes 3 and the centre structure drops from 10 to 3, so the unit is not wrecked.
        QTest::newRow("ac20 through a destroyed right arm")
            << 8 << 20 << Overrides{{7, 0}, {4, 4}, {2, 3}} << Overrides{{4, 0}, {2, 6}, {1, 10}}
            << Overrides{{7, 0}, {4, 0}, {2, 0}} << Overrides{{4, 0}, {2, 0}, {1, 3}}
            << QStringList{u"右腕装甲　損壊しました。"_s, u"右腕中枢損壊。右腕部装備武装は使用不可です。"_s,
                           u"右胴背面装甲　損壊しました。"_s, u"右胴中枢損壊。付随する右腕は自動的に脱落します。"_s,
                           u"胴中央背面装甲　損壊しました。"_s}
            << false;
        // Armour 9 and structure 3 use up 12 of the 20 points; the other 8 go nowhere, because the
        // chain ends at the head.
        QTest::newRow("head wreck loses the rest")
            << 0 << 20 << Overrides{{0, 9}} << Overrides{{0, 3}} << Overrides{{0, 0}} << Overrides{{0, 0}}
            << QStringList{u"頭部装甲　損壊しました。"_s, u"頭部中枢損壊。メックは大破しました。"_s} << true;
        // Armour brought to exactly 0 counts as destroyed and is reported, though no damage is
        // left for the structure.
        QTest::newRow("armour equal to the damage") << 7 << 5 << Overrides{{7, 5}} << Overrides{} << Overrides{{7, 0}}
                                                    << Overrides{} << QStringList{armorLine(7)} << false;
        // Armour 10 and structure 10 use up the 20 points exactly. The structure is reported, and
        // the centre torso, with nothing left to take, stays as it was and gets no line.
        QTest::newRow("structure brought to exactly 0")
            << 3 << 20 << Overrides{} << Overrides{} << Overrides{{3, 0}} << Overrides{{2, 0}}
            << QStringList{armorLine(3), structLine(2)} << false;
        // The whole 12 arrives in one run, 10 on armour and 2 on structure; the chain itself does
        // not split damage into groups.
        QTest::newRow("srm6 total at once") << 1 << 12 << Overrides{} << Overrides{} << Overrides{{1, 0}}
                                            << Overrides{{1, 8}} << QStringList{armorLine(1)} << false;
        // A location at 0 absorbs nothing, so the side torso's armour loses the full 7 and goes
        // from 10 to 3.
        QTest::newRow("destroyed leg passes the whole amount inward")
            << 11 << 7 << Overrides{{9, 0}} << Overrides{{6, 0}} << Overrides{{9, 0}, {3, 3}} << Overrides{{6, 0}}
            << QStringList{armorLine(9), structLine(6)} << false;
        // Even 0 points report a location that is already at 0, and the walk then stops at the
        // side torso because its armour is above 0.
        QTest::newRow("zero points on a destroyed location")
            << 11 << 0 << Overrides{{9, 0}} << Overrides{{6, 0}} << Overrides{{9, 0}} << Overrides{{6, 0}}
            << QStringList{armorLine(9), structLine(6)} << false;
        // The amount is subtracted, so 10 - (-4) gives 14, above the maximum of 10 that the
        // fixture sets.
        QTest::newRow("negative damage raises the armour")
            << 3 << -4 << Overrides{} << Overrides{} << Overrides{{3, 14}} << Overrides{} << QStringList{} << false;
        // 10 + 32768 = 32778 does not fit in 16 bits, so the armour stops at 32767.
        QTest::newRow("armour raised to the top of the range")
            << 1 << -32768 << Overrides{} << Overrides{} << Overrides{{1, 32767}} << Overrides{} << QStringList{}
            << false;
        // Wrapping would turn -5 - 32767 into a large positive armour that stops the chain.
        QTest::newRow("huge damage on negative armour does not wrap")
            << 7 << 32767 << Overrides{{7, -5}} << Overrides{} << Overrides{{7, 0}, {3, 0}, {1, 0}}
            << Overrides{{4, 0}, {2, 0}, {1, 0}}
            << QStringList{armorLine(7), structLine(4), armorLine(3), structLine(2), armorLine(1), structLine(1)}
            << true;
    }
    void runChain()
    {
        QFETCH(int, hit);
        QFETCH(int, damage);
        QFETCH(Overrides, armorBefore);
        QFETCH(Overrides, structBefore);
        QFETCH(Overrides, armorAfter);
        QFETCH(Overrides, structAfter);
        QFETCH(QStringList, lines);
        QFETCH(bool, wrecked);

        MechRecord mech = RegisteredMech();
        for (auto it = armorBefore.cbegin(); it != armorBefore.cend(); ++it)
            mech.iArmor[it.key()] = qint16(it.value());
        for (auto it = structBefore.cbegin(); it != structBefore.cend(); ++it)
            mech.iStruct[it.key()] = qint16(it.value());
        qint16 igDPoint = 0;
        QCOMPARE(DamageRules::RunTransferChain(mech, hit, qint16(damage), igDPoint), lines);
        // A slot missing from the expected overrides must still hold 10, so a stray change
        // anywhere on the unit fails the row. An after map therefore has to name each changed
        // slot, including those that were already 0 beforehand.
        for (int a = 0; a < kArmorLocations; ++a)
            QCOMPARE(int(mech.iArmor[a]), armorAfter.value(a, 10));
        for (int s = 0; s < kStructLocations; ++s)
            QCOMPARE(int(mech.iStruct[s]), structAfter.value(s, 10));
        QCOMPARE(mech.sStatus, wrecked ? u"大破"_s : u"良好"_s);
        // The maxima are never consulted, let alone changed.
        QCOMPARE(mech.iArmorMax, RegisteredMech().iArmorMax);
        QCOMPARE(mech.iStructMax, RegisteredMech().iStructMax);
    }

    // Damage to a wreck is still applied, but it must not put the status back. The first run
    // brings the head to exactly 0 with 20 points; the second takes 5 from a sound arm, which has
    // nothing to report.
    void wreckStays()
    {
        MechRecord mech = RegisteredMech();
        qint16 igDPoint = 0;
        DamageRules::RunTransferChain(mech, 0, 20, igDPoint);
        QCOMPARE(mech.sStatus, u"大破"_s);
        // Back to 0, so the second run gets the same starting argument as the first.
        igDPoint = 0;
        QCOMPARE(DamageRules::RunTransferChain(mech, 7, 5, igDPoint), QStringList{});
        QCOMPARE(mech.sStatus, u"大破"_s);
        QCOMPARE(DamageRules::WreckedMessage(u"未設定1"_s), u"未設定1は大破しました。"_s);
    }

    void settleAmount_data()
    {
        QTest::addColumn<int>("weapon");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("message");
        // A weapon with fixed damage ignores the typed 12, and the empty rest clears the box.
        QTest::newRow("fixed keeps its damage") << 9 << u"12"_s << 20 << QString() << kFinished;
        QTest::newRow("blank entry at once") << 0 << u"7"_s << 7 << QString() << kFinished;
        // A total for this weapon is dealt in fives. The rest of one row is the typed text of the
        // next, as in the box between presses: 12 leaves 7, 7 leaves 2, and the last press deals
        // 2.
        QTest::newRow("lrm15 12 press 1") << 13 << u"12"_s << 5 << u"7"_s << remaining(u"7"_s);
        QTest::newRow("lrm15 12 press 2") << 13 << u"7"_s << 5 << u"2"_s << remaining(u"2"_s);
        QTest::newRow("lrm15 12 press 3") << 13 << u"2"_s << 2 << QString() << kFinished;
        // A total of exactly one group finishes at once and leaves no further press with 0 points.
        QTest::newRow("lrm exactly 5 in one press") << 11 << u"5"_s << 5 << QString() << kFinished;
        // Weapons 17 and 18 deal their typed total whole, in contrast to the groups of five of 13,
        // 19 and 20.
        QTest::newRow("srm6 12 at once") << 17 << u"12"_s << 12 << QString() << kFinished;
        QTest::newRow("punch rounds half to even") << 18 << u"12.5"_s << 12 << QString() << kFinished;
        // The fraction stays in the box as 0.5. The next press rounds it to the even neighbour 0
        // and so deals nothing, but it still ends the attack.
        QTest::newRow("fall 5.5 press 1") << 20 << u"5.5"_s << 5 << u"0.5"_s << remaining(u"0.5"_s);
        QTest::newRow("fall 5.5 press 2") << 20 << u"0.5"_s << 0 << QString() << kFinished;
        QTest::newRow("charge 12.1 press 1") << 19 << u"12.1"_s << 5 << u"7.1"_s << remaining(u"7.1"_s);
        // In binary floating point 7.1 - 5 comes out as 2.0999999999999996. The rest must still
        // read 2.1, both in the box and in the message.
        QTest::newRow("charge 12.1 press 2") << 19 << u"7.1"_s << 5 << u"2.1"_s << remaining(u"2.1"_s);
        QTest::newRow("letters count as 0") << 12 << u"abc"_s << 0 << QString() << kFinished;
        // A negative total is not cut into groups; all of it is dealt in one press.
        QTest::newRow("negative total") << 20 << u"-7"_s << -7 << QString() << kFinished;
        // The total is held at 32767 before the group is taken off, hence 32767 - 5 = 32762 and
        // not 39995.
        QTest::newRow("grouped total above range") << 14 << u"40000"_s << 5 << u"32762"_s << remaining(u"32762"_s);
        // 1e999 is too large for a double, yet it must act like any other total above the range
        // and not like unreadable text, which counts as 0.
        QTest::newRow("grouped total overflowing a double")
            << 14 << u"1e999"_s << 5 << u"32762"_s << remaining(u"32762"_s);
        QTest::newRow("at once above range") << 15 << u"40000"_s << 32767 << QString() << kFinished;
        QTest::newRow("at once below range") << 16 << u"-40000"_s << -32768 << QString() << kFinished;
    }
    void settleAmount()
    {
        QFETCH(int, weapon);
        QFETCH(QString, typed);
        QFETCH(int, damage);
        QFETCH(QString, rest);
        QFETCH(QString, message);
        // WeaponDamage has to run first, because its result is an argument here. For a fixed
        // weapon it carries the damage; for weapon 13 it is 0 and the typed text supplies the
        // amount.
        const DamageRules::Settled settled =
            DamageRules::SettleAmount(weapon, DamageRules::WeaponDamage(weapon, typed), typed);
        QCOMPARE(int(settled.damage), damage);
        QCOMPARE(settled.txtDamage, rest);
        QCOMPARE(settled.lblMsg, message);
    }
};

QTEST_GUILESS_MAIN(DamageRules_test)
#include "DamageRules_test.moc"
