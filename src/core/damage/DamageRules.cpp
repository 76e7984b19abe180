/*
 * Turns a weapon choice and typed text into hit amounts, and carries each hit through armour and
 * structure. SettleAmount fixes the points of one hit and leaves any remainder as text for the
 * next. RunTransferChain then walks the hit location's chain, with igDPoint handing the state from
 * step to step: above zero the last part touched held, at or below zero it is gone and the
 * negative part is damage still to place. The steps change the MechRecord directly and collect
 * report lines in order.
 */
#include "core/damage/DamageRules.h"

#include "core/common/NumberRules.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/MechRecord.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <limits>

namespace DamageRules {

namespace {

// The tables hold source texts, which are looked up at each call so that the translators installed
// by then apply.
QString translated(const char *source)
{
    return QCoreApplication::translate("DamageRules", source);
}

struct Weapon {
    const char *name; ///< the source text of its translation
    qint16 damage;    ///< per press for the fixed group; unused for typed totals
};

// The position in this table is the weapon number, which WeaponDamage, TakesTypedTotal and
// inGroupsOfFive test by value, so reordering or inserting entries changes the rules. Entry 0 has
// no name: its damage is typed directly.
constexpr std::array<Weapon, kWeaponCount> kWeapons{{
    {"", 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Machine Gun"), 2},
    {QT_TRANSLATE_NOOP("DamageRules", "Small Laser"), 3},
    {QT_TRANSLATE_NOOP("DamageRules", "Medium Laser"), 5},
    {QT_TRANSLATE_NOOP("DamageRules", "Large Laser"), 8},
    {QT_TRANSLATE_NOOP("DamageRules", "PPC"), 10},
    {QT_TRANSLATE_NOOP("DamageRules", "Auto Canon 2"), 2},
    {QT_TRANSLATE_NOOP("DamageRules", "Auto Canon 5"), 5},
    {QT_TRANSLATE_NOOP("DamageRules", "Auto Canon 10"), 10},
    {QT_TRANSLATE_NOOP("DamageRules", "Auto Canon 20"), 20},
    {QT_TRANSLATE_NOOP("DamageRules", "Flamer"), 2},
    {QT_TRANSLATE_NOOP("DamageRules", "Long Range Missile 5"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Long Range Missile 10"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Long Range Missile 15"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Long Range Missile 20"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Short Range Missile 2"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Short Range Missile 4"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "Short Range Missile 6"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "パンチ・キック"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "突撃・飛び降り"), 0},
    {QT_TRANSLATE_NOOP("DamageRules", "転倒"), 0},
}};

// Weapons 1 to this one have a fixed damage; those after it take a typed total.
constexpr int kLastFixedWeapon = 10;
constexpr qint16 kGroupSize = 5;

// Shares its index with kChains, so both tables must keep the same order.
constexpr std::array<const char *, kHitLocationCount> kHitLocations{{
    QT_TRANSLATE_NOOP("DamageRules", "頭"),
    QT_TRANSLATE_NOOP("DamageRules", "胴中央"),
    QT_TRANSLATE_NOOP("DamageRules", "胴中央背面"),
    QT_TRANSLATE_NOOP("DamageRules", "右胴"),
    QT_TRANSLATE_NOOP("DamageRules", "右胴背面"),
    QT_TRANSLATE_NOOP("DamageRules", "左胴"),
    QT_TRANSLATE_NOOP("DamageRules", "左胴背面"),
    QT_TRANSLATE_NOOP("DamageRules", "右腕"),
    QT_TRANSLATE_NOOP("DamageRules", "右腕背面"),
    QT_TRANSLATE_NOOP("DamageRules", "左腕"),
    QT_TRANSLATE_NOOP("DamageRules", "左腕背面"),
    QT_TRANSLATE_NOOP("DamageRules", "右脚"),
    QT_TRANSLATE_NOOP("DamageRules", "右脚背面"),
    QT_TRANSLATE_NOOP("DamageRules", "左脚"),
    QT_TRANSLATE_NOOP("DamageRules", "左脚背面"),
}};

// Each hit location's path inward, as (armour, structure) pairs: an arm or leg passes on to
// the side torso of its side and that to the centre torso, through the front armour for a
// front hit and the rear armour for a rear one. The last structure wrecks the unit.
struct Chain {
    // Number of steps in use. Unused steps are zero-filled and would otherwise read as the head's
    // pair {0, 0}.
    int length;
    std::array<ChainStep, 3> steps;
};

// For example, location 7 goes from armour 7 and structure 4 (right arm) to armour 3 and structure
// 2 (right torso), then to armour 1 and structure 1 (centre torso). Location 8 starts at the same
// arm but continues through rear armours 4 and 2.
constexpr std::array<Chain, kHitLocationCount> kChains{{
    {1, {{{0, 0}}}},                  // 頭
    {1, {{{1, 1}}}},                  // 胴中央
    {1, {{{2, 1}}}},                  // 胴中央背面
    {2, {{{3, 2}, {1, 1}}}},          // 右胴
    {2, {{{4, 2}, {2, 1}}}},          // 右胴背面
    {2, {{{5, 3}, {1, 1}}}},          // 左胴
    {2, {{{6, 3}, {2, 1}}}},          // 左胴背面
    {3, {{{7, 4}, {3, 2}, {1, 1}}}},  // 右腕
    {3, {{{7, 4}, {4, 2}, {2, 1}}}},  // 右腕背面
    {3, {{{8, 5}, {5, 3}, {1, 1}}}},  // 左腕
    {3, {{{8, 5}, {6, 3}, {2, 1}}}},  // 左腕背面
    {3, {{{9, 6}, {3, 2}, {1, 1}}}},  // 右脚
    {3, {{{9, 6}, {4, 2}, {2, 1}}}},  // 右脚背面
    {3, {{{10, 7}, {5, 3}, {1, 1}}}}, // 左脚
    {3, {{{10, 7}, {6, 3}, {2, 1}}}}, // 左脚背面
}};

// Indexed by armour location, not hit location: torsos have separate front and rear entries, while
// an arm or leg has one.
constexpr std::array<const char *, kArmorLocations> kArmorDestroyed{{
    QT_TRANSLATE_NOOP("DamageRules", "頭部装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "胴中央装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "胴中央背面装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "右胴装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "右胴背面装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "左胴装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "左胴背面装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "右腕装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "左腕装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "右脚装甲　損壊しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "左脚装甲　損壊しました。"),
}};

// Indexed by structure location, where the front and rear of a torso share one entry.
constexpr std::array<const char *, kStructLocations> kStructDestroyed{{
    QT_TRANSLATE_NOOP("DamageRules", "頭部中枢損壊。メックは大破しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "胴中央中枢損壊。メックは大破しました。"),
    QT_TRANSLATE_NOOP("DamageRules", "右胴中枢損壊。付随する右腕は自動的に脱落します。"),
    QT_TRANSLATE_NOOP("DamageRules", "左胴中枢損壊。付随する左腕は自動的に脱落します。"),
    QT_TRANSLATE_NOOP("DamageRules", "右腕中枢損壊。右腕部装備武装は使用不可です。"),
    QT_TRANSLATE_NOOP("DamageRules", "左腕中枢損壊。左腕部装備武装は使用不可です。"),
    QT_TRANSLATE_NOOP("DamageRules", "右脚中枢損壊。自動的に転倒します。"),
    QT_TRANSLATE_NOOP("DamageRules", "左脚中枢損壊。自動的に転倒します。"),
}};

QString finished()
{
    return QCoreApplication::translate("DamageRules", "ダメージの適用が終了しました。");
}

bool inGroupsOfFive(int weapon)
{
    // Long range missiles, charges and falls are split; short range missiles (15 to 17) and
    // punches or kicks (18) land as one hit.
    return (weapon >= 11 && weapon <= 14) || weapon == 19 || weapon == 20;
}

// A typed total beyond the 16-bit range counts as the nearest end of it.
double typedTotal(const QString &typed)
{
    const double v = NumberRules::LeadingValue(typed);
    // Clamped while still a double, so the remainder that SettleAmount works out also starts from
    // the limited total.
    return std::clamp(v, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max()));
}

} // namespace

QStringList WeaponNames()
{
    QStringList names;
    // The nameless entry 0 stays in the list as an empty string, keeping list positions equal to
    // weapon numbers.
    for (const Weapon &w : kWeapons)
        names.append(*w.name ? translated(w.name) : QString());
    return names;
}

QStringList HitLocationNames()
{
    QStringList names;
    for (const char *name : kHitLocations)
        names.append(translated(name));
    return names;
}

qint16 WeaponDamage(int weapon, const QString &typed)
{
    if (weapon == 0)
        return NumberRules::RoundToInt16(NumberRules::LeadingValue(typed));
    if (weapon > 0 && weapon <= kLastFixedWeapon)
        return kWeapons[weapon].damage;
    // Weapons with a typed total have no damage of their own yet; SettleAmount reads it from the
    // text when the hit is applied.
    return 0;
}

bool TakesTypedTotal(int weapon)
{
    return weapon > kLastFixedWeapon && weapon < kWeaponCount;
}

QString WeaponHint(int weapon)
{
    if (weapon > kLastFixedWeapon)
        return QCoreApplication::translate("DamageRules",
                                           "ミサイル・格闘・転倒の場合は\r\nトータルダメージを入力して下さい。");
    return QString();
}

// Called once per hit, with the returned rest serving as the next typed text. A fall of 12.1 gives
// 5 and leaves 7.1, then 5 and leaves 2.1, then 2 with nothing left. Exactly 5 is settled in one
// go because the comparison is strict. Rounding happens only on the last group, so fractions are
// carried until then.
Settled SettleAmount(int weapon, qint16 weaponDamage, const QString &typed)
{
    if (!TakesTypedTotal(weapon))
        return {weaponDamage, QString(), finished()};
    const double v = typedTotal(typed);
    if (inGroupsOfFive(weapon) && v > kGroupSize) {
        // The rest stays in the text box as a person would write it (12.1 leaves 7.1).
        const QString rest = NumberRules::FormatDecimal(v - kGroupSize);
        return {kGroupSize, rest, QCoreApplication::translate("DamageRules", "残り%1点を適用して下さい。").arg(rest)};
    }
    return {NumberRules::RoundToInt16(v), QString(), finished()};
}

// Kind 1 selects the armour texts and kind 0 the structure texts; any other kind or a location
// outside the table gives an empty string.
QString DamageMessage(int location, int kind)
{
    if (kind == 1 && location >= 0 && location < kArmorLocations)
        return translated(kArmorDestroyed[location]);
    if (kind == 0 && location >= 0 && location < kStructLocations)
        return translated(kStructDestroyed[location]);
    return QString();
}

QList<ChainStep> TransferChain(int hitLocation)
{
    if (hitLocation < 0 || hitLocation >= kHitLocationCount)
        return {};
    const Chain &chain = kChains[hitLocation];
    // Copies only the steps in use, so callers can rely on the list's size and its last entry.
    return QList<ChainStep>(chain.steps.begin(), chain.steps.begin() + chain.length);
}

// Starts the chain by setting igDPoint, which every later step reads. The armour may go below zero
// here; PassToStruct then resets it to 0.
void HitArmor(MechRecord &mech, qint16 giDamage, qint16 &igDPoint, int a)
{
    mech.iArmor[a] = NumberRules::SaturateInt16(qint64(mech.iArmor[a]) - giDamage);
    igDPoint = mech.iArmor[a];
}

void PassToStruct(MechRecord &mech, qint16 &igDPoint, int a, int s, QStringList &report)
{
    // Zero counts as destroyed: armour used up exactly is reported, and the structure loses
    // nothing.
    if (igDPoint > 0)
        return;
    mech.iArmor[a] = 0;
    report.append(DamageMessage(a, 1));
    // igDPoint is zero or negative here, so adding it subtracts the excess damage.
    mech.iStruct[s] = NumberRules::SaturateInt16(qint64(mech.iStruct[s]) + igDPoint);
    igDPoint = mech.iStruct[s];
}

// The mirror of PassToStruct: s is the structure just lost and a the armour of the next part
// inward.
void PassToArmor(MechRecord &mech, qint16 &igDPoint, int a, int s, QStringList &report)
{
    if (igDPoint > 0)
        return;
    mech.iStruct[s] = 0;
    report.append(DamageMessage(s, 0));
    mech.iArmor[a] = NumberRules::SaturateInt16(qint64(mech.iArmor[a]) + igDPoint);
    igDPoint = mech.iArmor[a];
}

// Damage left after the last structure has nowhere to go and is dropped.
void WreckMech(MechRecord &mech, qint16 igDPoint, int s, QStringList &report)
{
    if (igDPoint > 0)
        return;
    mech.iStruct[s] = 0;
    mech.sStatus = CodeTables::StatusWrecked();
    report.append(DamageMessage(s, 0));
}

// With armour 6 and structure 5 on the right arm and armour 10 on the right torso, a front arm hit
// of 20 leaves -14, then -9, then 1. Both arm values become 0, the torso armour 1, and two lines
// are reported. The remaining steps do nothing, since a positive igDPoint is never changed again.
// An unknown location leaves the record and igDPoint untouched.
QStringList RunTransferChain(MechRecord &mech, int hitLocation, qint16 giDamage, qint16 &igDPoint)
{
    QStringList report;
    const QList<ChainStep> chain = TransferChain(hitLocation);
    if (chain.isEmpty())
        return report;
    HitArmor(mech, giDamage, igDPoint, chain.first().armor);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        // The first step has no structure before it; its armour was already hit by HitArmor.
        if (i > 0)
            PassToArmor(mech, igDPoint, chain[i].armor, chain[i - 1].structure, report);
        PassToStruct(mech, igDPoint, chain[i].armor, chain[i].structure, report);
    }
    WreckMech(mech, igDPoint, chain.last().structure, report);
    return report;
}

QString NotRegisteredText()
{
    return QCoreApplication::translate("DamageRules", "データが登録されていません。");
}

QString ApplyTitle()
{
    return QCoreApplication::translate("DamageRules", "ダメージ適用");
}

QString WreckedMessage(const QString &pieceName)
{
    return QCoreApplication::translate("DamageRules", "%1は大破しました。").arg(pieceName);
}

Message NotRegistered()
{
    return {NotRegisteredText(), ApplyTitle(), Message::Kind::Error};
}

} // namespace DamageRules
