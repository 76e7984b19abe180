/*
 * Gives back lost points at one hit location, structure first and armour with what is left.
 * Refusal judges the typed text, Amount turns it into a whole number without checking it again,
 * and CorrectDamage applies that number and reports each changed value as a line.
 */
#include "damage/Correction.h"

#include "app/NumberRules.h"
#include "unitdata/MechRecord.h"

#include <algorithm>
#include <array>

namespace Correction {

namespace {

// The hit location is the row's position in the table, so the doubled limb rows must stay: 7 and 8
// both lead to armour 7 and structure 4.
struct Row {
    const char16_t *name;
    int armor;
    int structure;
};

// Hit location -> the one armour and structure location a correction touches. It does not
// walk back along the transfer chain.
constexpr std::array<Row, 15> kTargets{{
    {u"頭部", 0, 0},
    {u"胴中央", 1, 1},
    {u"胴中央背面", 2, 1},
    {u"右胴", 3, 2},
    {u"右胴背面", 4, 2},
    {u"左胴", 5, 3},
    {u"左胴背面", 6, 3},
    {u"右腕", 7, 4},
    {u"右腕", 7, 4},
    {u"左腕", 8, 5},
    {u"左腕", 8, 5},
    {u"右脚", 9, 6},
    {u"右脚", 9, 6},
    {u"左脚", 10, 7},
    {u"左脚", 10, 7},
}};

QString line(const QString &name, const QString &what, qint16 from, qint16 to)
{
    return name + QStringLiteral("の") + what + NumberRules::FormatInt(from) + QStringLiteral("から") +
           NumberRules::FormatInt(to) + QStringLiteral("に修正");
}

// Adds n to a value and holds it at its maximum; the sum before the cap is taken wide.
qint16 raiseCapped(qint16 value, qint64 n, qint16 maximum)
{
    return NumberRules::SaturateInt16(std::min<qint64>(qint64(value) + n, maximum));
}

} // namespace

Target TargetOf(int hitLocation)
{
    // An empty name tells CorrectDamage that there is nothing to correct.
    if (hitLocation < 0 || hitLocation >= int(kTargets.size()))
        return {};
    const Row &row = kTargets[hitLocation];
    return {QString::fromUtf16(row.name), row.armor, row.structure};
}

QString QuestionText()
{
    return QStringLiteral("ダメージを修正しますか？");
}

QString Title()
{
    return QStringLiteral("ダメージ修正");
}

// An empty result means the text is accepted. Zero gets the same message as an empty field.
QString Refusal(const QString &typed)
{
    if (typed.isEmpty())
        return QStringLiteral("修正ダメージを入力してください。");
    if (!NumberRules::IsNumber(typed))
        return QStringLiteral("数値を入力してください。");
    if (NumberRules::LeadingValue(typed) == 0)
        return QStringLiteral("修正ダメージを入力してください。");
    return QString();
}

qint16 Amount(const QString &typed)
{
    return NumberRules::RoundToInt16(NumberRules::LeadingValue(typed));
}

QStringList CorrectDamage(MechRecord &mech, int hitLocation, qint16 n)
{
    QStringList report;
    const Target target = TargetOf(hitLocation);
    if (target.name.isEmpty())
        return report;
    const int b = target.structure;
    const int c = target.armor;
    qint64 rest = n;
    const qint64 missing = qint64(mech.iStructMax[b]) - mech.iStruct[b];
    if (missing > 0) {
        const qint16 old = mech.iStruct[b];
        mech.iStruct[b] = raiseCapped(old, rest, mech.iStructMax[b]);
        report.append(line(target.name, QStringLiteral("中枢値を"), old, mech.iStruct[b]));
        // Takes off the whole gap, so rest stays positive only when the structure was filled. With
        // structure 5 of 8, n = 5 fills it and leaves 2 for the armour; n = 2 gives 7, and rest
        // becomes -1.
        rest -= missing;
    }
    if (rest > 0) {
        const qint16 old = mech.iArmor[c];
        mech.iArmor[c] = raiseCapped(old, rest, mech.iArmorMax[c]);
        report.append(line(target.name, QStringLiteral("装甲値を"), old, mech.iArmor[c]));
    }
    return report;
}

} // namespace Correction
