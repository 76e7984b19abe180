#include "core/damage/Correction.h"

#include "core/common/NumberRules.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/MechRecord.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace Correction {

namespace {

QString translated(const char *source)
{
    return QCoreApplication::translate("Correction", source);
}

// Hit location -> the one armour location a correction touches, with the structure under it;
// a rear arm or leg entry is the arm or leg itself. It does not walk back along the transfer
// chain.
constexpr std::array<int, 15> kArmorOfHit{0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 10, 10};

// `sentence` names the location (%1) and the value before (%2) and after (%3).
QString line(const char *sentence, const QString &name, qint16 from, qint16 to)
{
    return translated(sentence).arg(CodeTables::Shown(name), NumberRules::FormatInt(from), NumberRules::FormatInt(to));
}

// Adds n to a value and holds it at its maximum; the sum before the cap is taken wide.
qint16 raiseCapped(qint16 value, qint64 n, qint16 maximum)
{
    return NumberRules::SaturateInt16(std::min<qint64>(qint64(value) + n, maximum));
}

} // namespace

Target TargetOf(int hitLocation)
{
    if (hitLocation < 0 || hitLocation >= int(kArmorOfHit.size()))
        return {};
    const int armor = kArmorOfHit[hitLocation];
    return {CodeTables::ArmorLocationName(armor), armor, CodeTables::StructureOfArmor(armor)};
}

QString QuestionText()
{
    return QCoreApplication::translate("Correction", "ダメージを修正しますか？");
}

QString Title()
{
    return QCoreApplication::translate("Correction", "ダメージ修正");
}

QString Refusal(const QString &typed)
{
    const QString nothingTyped = QCoreApplication::translate("Correction", "修正ダメージを入力してください。");
    if (typed.isEmpty())
        return nothingTyped;
    if (!NumberRules::IsNumber(typed))
        return QCoreApplication::translate("Correction", "数値を入力してください。");
    if (NumberRules::LeadingValue(typed) == 0)
        return nothingTyped;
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
        report.append(
            line(QT_TRANSLATE_NOOP("Correction", "%1の中枢値を%2から%3に修正"), target.name, old, mech.iStruct[b]));
        rest -= missing;
    }
    if (rest > 0) {
        const qint16 old = mech.iArmor[c];
        mech.iArmor[c] = raiseCapped(old, rest, mech.iArmorMax[c]);
        report.append(
            line(QT_TRANSLATE_NOOP("Correction", "%1の装甲値を%2から%3に修正"), target.name, old, mech.iArmor[c]));
    }
    return report;
}

Message Question()
{
    return {QuestionText(), Title(), Message::Kind::YesNoQuestion};
}

Message Refused(const QString &why)
{
    return {why, Title(), Message::Kind::Warning};
}

} // namespace Correction
