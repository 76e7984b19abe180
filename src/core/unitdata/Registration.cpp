/*
 * Moves designs from the catalogue into the board's records and takes them out again.
 * RegisterFromCatalog parses a line first and calls Register only with a complete design, and
 * Register fills the ammunition tables through SetAmmo as it walks the equipment. An empty ID is
 * what marks a piece as unregistered, so the status text has to be kept in step with it by
 * DeleteRegistration and MarkUnregistered.
 */
#include "core/unitdata/Registration.h"

#include "core/board/PieceRename.h"

#include "core/board/Board.h"
#include "core/common/NumberRules.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/DataView.h"
#include "core/unitdata/InitMechData.h"

#include <QCoreApplication>

using NumberRules::FormatInt;

namespace Registration {

// Neither piece nor slot is checked here, so the caller keeps slot within 0..10. Rounding goes to
// the even neighbour: at 5 shots a ton, "0.5" makes 2.5 and stores 2.
void SetAmmo(Board &board, qint16 code, const QString &amount, qint16 piece, qint16 slot)
{
    if (!CodeTables::IsAmmunition(code))
        return;
    const double tons = NumberRules::LeadingValue(amount);
    board.gsAmmoName.edit(piece)[slot] = CodeTables::EquipmentShortName(code);
    board.giAmmo.edit(piece)[slot] = NumberRules::RoundToInt16(tons * CodeTables::ShotsPerTon(code));
}

// Relies on a checked design: with at most 30 equipment entries, the closing 99 still fits into
// the 31 places.
void Register(Board &board, int piece, const Catalog::Design &design)
{
    MechRecord &m = board.gMech.edit(piece);
    m.sID = design.id;
    m.sName = design.name;
    m.iWeight = design.weight;
    m.iMP = design.mp;
    m.iHeatSink = design.heatSink;
    for (int i = 0; i < kStructLocations; ++i) {
        m.iStruct[i] = design.structure[i];
        // The maximum is copied from the current value, so a newly registered piece starts
        // undamaged.
        m.iStructMax[i] = m.iStruct[i];
    }
    for (int i = 0; i < kArmorLocations; ++i) {
        m.iArmor[i] = design.armor[i];
        m.iArmorMax[i] = m.iArmor[i];
    }
    // k counts equipment entries and s ammunition slots. Amounts "-", "1", "-", "2" end with k at
    // 4 and s at 2.
    qint16 k = 0;
    qint16 s = 0;
    for (const Catalog::EquipmentGroup &g : design.equipment) {
        m.iWeapon[k] = g.code;
        if (g.amount == u"-") {
            m.sWeaponAmount[k] = QStringLiteral("0");
        } else {
            m.sWeaponAmount[k] = g.amount;
            // A numeric amount takes a slot even when the entry is no ammunition.
            SetAmmo(board, g.code, g.amount, qint16(piece), s);
            ++s;
        }
        m.iWeaponPart[k] = g.part;
        m.sStatus = CodeTables::StatusGood();
        ++k;
    }
    m.iAmmoCount = s;
    // Entries behind this one keep what they held before, so readers must stop at the 99.
    m.iWeapon[k] = kEquipmentEnd;
}

Outcome RegisterFromCatalog(Board &board, const QStringList &catalog, int piece, int catalogIndex)
{
    Outcome outcome;
    const Catalog::ParseResult parsed = Catalog::ParseLine(catalog.value(catalogIndex));
    if (!parsed.design) {
        outcome.message =
            QCoreApplication::translate("Registration", "%1 の %2 行目は形式が正しくないため、登録できません。\n"
                                                        "項目：%3\n%4\n機体のデータは変更していません。")
                .arg(Catalog::FileName(), FormatInt(catalogIndex + 1), parsed.field, parsed.reason);
        return outcome;
    }
    Register(board, piece, *parsed.design);
    outcome.registered = true;
    return outcome;
}

void DeleteRegistration(Board &board, int piece)
{
    MechRecord &m = board.gMech.edit(piece);
    ClearDesign(m);
    // ClearDesign leaves maxima, slot count and status alone, so a deletion resets them itself.
    m.iArmorMax.fill(0);
    m.iStructMax.fill(0);
    m.iAmmoCount = 0;
    m.sStatus = CodeTables::StatusUnregistered();
}

// Running it again changes nothing, since records already marked are passed over.
void MarkUnregistered(Board &board)
{
    for (int p = 0; p < kPieceCount; ++p) {
        // Only the records that change get a copy of their own.
        if (!IsRegistered(board.gMech[p]) && board.gMech[p].sStatus != CodeTables::StatusUnregistered())
            board.gMech.edit(p).sStatus = CodeTables::StatusUnregistered();
    }
}

QString RegistrationText(const MechRecord &record)
{
    // The dialog's narrow list names the state in a word of its own; files keep "未登録".
    return IsRegistered(record) ? QCoreApplication::translate("Registration", "登録済")
                                : QCoreApplication::translate("Registration", "未登録");
}

QString ShowSummary(const MechRecord &record, const QString &pieceName)
{
    if (!IsRegistered(record))
        return DataView::NotRegisteredLine();
    const QStringList lines{
        QCoreApplication::translate("Registration", "　機体データ：%1").arg(PieceRename::ShownName(pieceName)),
        QCoreApplication::translate("Registration", "　ID：%1").arg(record.sID),
        QCoreApplication::translate("Registration", "　Name：%1").arg(record.sName),
        DataView::WeightLine(record),
        DataView::MovementLine(record),
        DataView::HeatSinkLine(record),
    };
    return lines.join(QStringLiteral("\r\n"));
}

Message Refused(const QString &why)
{
    return {why, QCoreApplication::translate("Registration", "GHMW：機体データ登録"), Message::Kind::Warning};
}

} // namespace Registration
