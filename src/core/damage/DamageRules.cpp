#include "core/damage/DamageRules.h"

#include "core/common/NumberRules.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/MechRecord.h"

#include <algorithm>
#include <array>
#include <limits>

namespace DamageRules {

namespace {

struct Weapon {
    const char16_t *name;
    qint16 damage; ///< per press for the fixed group; unused for typed totals
};

constexpr std::array<Weapon, kWeaponCount> kWeapons{{
    {u"", 0},
    {u"Machine Gun", 2},
    {u"Small Laser", 3},
    {u"Medium Laser", 5},
    {u"Large Laser", 8},
    {u"PPC", 10},
    {u"Auto Canon 2", 2},
    {u"Auto Canon 5", 5},
    {u"Auto Canon 10", 10},
    {u"Auto Canon 20", 20},
    {u"Flamer", 2},
    {u"Long Range Missile 5", 0},
    {u"Long Range Missile 10", 0},
    {u"Long Range Missile 15", 0},
    {u"Long Range Missile 20", 0},
    {u"Short Range Missile 2", 0},
    {u"Short Range Missile 4", 0},
    {u"Short Range Missile 6", 0},
    {u"パンチ・キック", 0},
    {u"突撃・飛び降り", 0},
    {u"転倒", 0},
}};

constexpr int kLastFixedWeapon = 10;
constexpr qint16 kGroupSize = 5;

constexpr std::array<const char16_t *, kHitLocationCount> kHitLocations{{
    u"頭",
    u"胴中央",
    u"胴中央背面",
    u"右胴",
    u"右胴背面",
    u"左胴",
    u"左胴背面",
    u"右腕",
    u"右腕背面",
    u"左腕",
    u"左腕背面",
    u"右脚",
    u"右脚背面",
    u"左脚",
    u"左脚背面",
}};

// Each hit location's path inward, as (armour, structure) pairs: an arm or leg passes on to
// the side torso of its side and that to the centre torso, through the front armour for a
// front hit and the rear armour for a rear one. The last structure wrecks the unit.
struct Chain {
    int length;
    std::array<ChainStep, 3> steps;
};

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

constexpr std::array<const char16_t *, kArmorLocations> kArmorDestroyed{{
    u"頭部装甲　損壊しました。",
    u"胴中央装甲　損壊しました。",
    u"胴中央背面装甲　損壊しました。",
    u"右胴装甲　損壊しました。",
    u"右胴背面装甲　損壊しました。",
    u"左胴装甲　損壊しました。",
    u"左胴背面装甲　損壊しました。",
    u"右腕装甲　損壊しました。",
    u"左腕装甲　損壊しました。",
    u"右脚装甲　損壊しました。",
    u"左脚装甲　損壊しました。",
}};

constexpr std::array<const char16_t *, kStructLocations> kStructDestroyed{{
    u"頭部中枢損壊。メックは大破しました。",
    u"胴中央中枢損壊。メックは大破しました。",
    u"右胴中枢損壊。付随する右腕は自動的に脱落します。",
    u"左胴中枢損壊。付随する左腕は自動的に脱落します。",
    u"右腕中枢損壊。右腕部装備武装は使用不可です。",
    u"左腕中枢損壊。左腕部装備武装は使用不可です。",
    u"右脚中枢損壊。自動的に転倒します。",
    u"左脚中枢損壊。自動的に転倒します。",
}};

QString finished()
{
    return QStringLiteral("ダメージの適用が終了しました。");
}

bool inGroupsOfFive(int weapon)
{
    return (weapon >= 11 && weapon <= 14) || weapon == 19 || weapon == 20;
}

// A typed total beyond the 16-bit range counts as the nearest end of it.
double typedTotal(const QString &typed)
{
    const double v = NumberRules::LeadingValue(typed);
    return std::clamp(v, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max()));
}

} // namespace

QStringList WeaponNames()
{
    QStringList names;
    for (const Weapon &w : kWeapons)
        names.append(QString::fromUtf16(w.name));
    return names;
}

QStringList HitLocationNames()
{
    QStringList names;
    for (const char16_t *name : kHitLocations)
        names.append(QString::fromUtf16(name));
    return names;
}

qint16 WeaponDamage(int weapon, const QString &typed)
{
    if (weapon == 0)
        return NumberRules::RoundToInt16(NumberRules::LeadingValue(typed));
    if (weapon > 0 && weapon <= kLastFixedWeapon)
        return kWeapons[weapon].damage;
    return 0;
}

bool TakesTypedTotal(int weapon)
{
    return weapon > kLastFixedWeapon && weapon < kWeaponCount;
}

QString WeaponHint(int weapon)
{
    if (weapon > kLastFixedWeapon)
        return QStringLiteral("ミサイル・格闘・転倒の場合は\r\nトータルダメージを入力して下さい。");
    return QString();
}

Settled SettleAmount(int weapon, qint16 weaponDamage, const QString &typed)
{
    if (!TakesTypedTotal(weapon))
        return {weaponDamage, QString(), finished()};
    const double v = typedTotal(typed);
    if (inGroupsOfFive(weapon) && v > kGroupSize) {
        // The rest stays in the text box as a person would write it (12.1 leaves 7.1).
        const QString rest = NumberRules::FormatDecimal(v - kGroupSize);
        return {kGroupSize, rest, QStringLiteral("残り") + rest + QStringLiteral("点を適用して下さい。")};
    }
    return {NumberRules::RoundToInt16(v), QString(), finished()};
}

QString DamageMessage(int location, int kind)
{
    if (kind == 1 && location >= 0 && location < kArmorLocations)
        return QString::fromUtf16(kArmorDestroyed[location]);
    if (kind == 0 && location >= 0 && location < kStructLocations)
        return QString::fromUtf16(kStructDestroyed[location]);
    return QString();
}

QList<ChainStep> TransferChain(int hitLocation)
{
    if (hitLocation < 0 || hitLocation >= kHitLocationCount)
        return {};
    const Chain &chain = kChains[hitLocation];
    return QList<ChainStep>(chain.steps.begin(), chain.steps.begin() + chain.length);
}

void HitArmor(MechRecord &mech, qint16 giDamage, qint16 &igDPoint, int a)
{
    mech.iArmor[a] = NumberRules::SaturateInt16(qint64(mech.iArmor[a]) - giDamage);
    igDPoint = mech.iArmor[a];
}

void PassToStruct(MechRecord &mech, qint16 &igDPoint, int a, int s, QStringList &report)
{
    if (igDPoint > 0)
        return;
    mech.iArmor[a] = 0;
    report.append(DamageMessage(a, 1));
    mech.iStruct[s] = NumberRules::SaturateInt16(qint64(mech.iStruct[s]) + igDPoint);
    igDPoint = mech.iStruct[s];
}

void PassToArmor(MechRecord &mech, qint16 &igDPoint, int a, int s, QStringList &report)
{
    if (igDPoint > 0)
        return;
    mech.iStruct[s] = 0;
    report.append(DamageMessage(s, 0));
    mech.iArmor[a] = NumberRules::SaturateInt16(qint64(mech.iArmor[a]) + igDPoint);
    igDPoint = mech.iArmor[a];
}

void WreckMech(MechRecord &mech, qint16 igDPoint, int s, QStringList &report)
{
    if (igDPoint > 0)
        return;
    mech.iStruct[s] = 0;
    mech.sStatus = CodeTables::StatusWrecked();
    report.append(DamageMessage(s, 0));
}

QStringList RunTransferChain(MechRecord &mech, int hitLocation, qint16 giDamage, qint16 &igDPoint)
{
    QStringList report;
    const QList<ChainStep> chain = TransferChain(hitLocation);
    if (chain.isEmpty())
        return report;
    HitArmor(mech, giDamage, igDPoint, chain.first().armor);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        if (i > 0)
            PassToArmor(mech, igDPoint, chain[i].armor, chain[i - 1].structure, report);
        PassToStruct(mech, igDPoint, chain[i].armor, chain[i].structure, report);
    }
    WreckMech(mech, igDPoint, chain.last().structure, report);
    return report;
}

QString NotRegisteredText()
{
    return QStringLiteral("データが登録されていません。");
}

QString ApplyTitle()
{
    return QStringLiteral("ダメージ適用");
}

QString WreckedMessage(const QString &pieceName)
{
    return pieceName + QStringLiteral("は大破しました。");
}

Message NotRegistered()
{
    return {NotRegisteredText(), ApplyTitle(), Message::Kind::Error};
}

} // namespace DamageRules
