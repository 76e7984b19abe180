#include "core/unitdata/Registration.h"

#include "core/common/NumberRules.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/DataView.h"
#include "core/unitdata/InitMechData.h"

using NumberRules::FormatInt;

namespace Registration {

void SetAmmo(GHMW_base &base, qint16 code, const QString &amount, qint16 piece, qint16 slot)
{
    if (!CodeTables::IsAmmunition(code))
        return;
    const double tons = NumberRules::LeadingValue(amount);
    base.board.gsAmmoName[piece][slot] = CodeTables::EquipmentShortName(code);
    base.board.giAmmo[piece][slot] = NumberRules::RoundToInt16(tons * CodeTables::ShotsPerTon(code));
}

void Register(GHMW_base &base, int piece, const Catalog::Design &design)
{
    MechRecord &m = base.board.gMech[piece];
    m.sID = design.id;
    m.sName = design.name;
    m.iWeight = design.weight;
    m.iMP = design.mp;
    m.iHeatSink = design.heatSink;
    for (int i = 0; i < kStructLocations; ++i) {
        m.iStruct[i] = design.structure[i];
        m.iStructMax[i] = m.iStruct[i];
    }
    for (int i = 0; i < kArmorLocations; ++i) {
        m.iArmor[i] = design.armor[i];
        m.iArmorMax[i] = m.iArmor[i];
    }
    qint16 k = 0;
    qint16 s = 0;
    for (const Catalog::EquipmentGroup &g : design.equipment) {
        m.iWeapon[k] = g.code;
        if (g.amount == u"-") {
            m.sWeaponAmount[k] = QStringLiteral("0");
        } else {
            m.sWeaponAmount[k] = g.amount;
            // A numeric amount takes a slot even when the entry is no ammunition.
            SetAmmo(base, g.code, g.amount, qint16(piece), s);
            ++s;
        }
        m.iWeaponPart[k] = g.part;
        m.sStatus = CodeTables::StatusGood();
        ++k;
    }
    m.iAmmoCount = s;
    m.iWeapon[k] = kEquipmentEnd;
}

Outcome RegisterFromCatalog(GHMW_base &base, int piece, int catalogIndex)
{
    Outcome outcome;
    const Catalog::ParseResult parsed = Catalog::ParseLine(base.gsCatalog.value(catalogIndex));
    if (!parsed.design) {
        outcome.message = QStringLiteral("%1 の %2 行目は形式が正しくないため、登録できません。\n"
                                         "項目：%3\n%4\n機体のデータは変更していません。")
                              .arg(Catalog::FileName(), FormatInt(catalogIndex + 1), parsed.field, parsed.reason);
        return outcome;
    }
    Register(base, piece, *parsed.design);
    outcome.registered = true;
    return outcome;
}

void DeleteRegistration(GHMW_base &base, int piece)
{
    MechRecord &m = base.board.gMech[piece];
    ClearDesign(m);
    m.iArmorMax.fill(0);
    m.iStructMax.fill(0);
    m.iAmmoCount = 0;
    m.sStatus = CodeTables::StatusUnregistered();
}

void MarkUnregistered(GHMW_base &base)
{
    for (MechRecord &m : base.board.gMech) {
        if (!IsRegistered(m))
            m.sStatus = CodeTables::StatusUnregistered();
    }
}

QString RegistrationText(const MechRecord &record)
{
    return IsRegistered(record) ? QStringLiteral("登録済") : CodeTables::StatusUnregistered();
}

QString ShowSummary(const MechRecord &record, const QString &pieceName)
{
    if (!IsRegistered(record))
        return DataView::NotRegisteredLine();
    const QStringList lines{
        QStringLiteral("　機体データ：") + pieceName,
        QStringLiteral("　ID：") + record.sID,
        QStringLiteral("　Name：") + record.sName,
        DataView::WeightLine(record),
        DataView::MovementLine(record),
        DataView::HeatSinkLine(record),
    };
    return lines.join(QStringLiteral("\r\n"));
}

Message Refused(const QString &why)
{
    return {why, QStringLiteral("GHMW：機体データ登録"), Message::Kind::Warning};
}

} // namespace Registration
