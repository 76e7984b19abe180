/*
 * Resets unit records field by field, so a field not named here keeps its value; deleting a
 * registration starts from the same ClearDesign.
 */
#include "core/unitdata/InitMechData.h"

#include "core/board/Board.h"
#include "core/unitdata/MechRecord.h"

void ClearDesign(MechRecord &m)
{
    m.sID.clear();
    m.sName.clear();
    m.iWeight = 0;
    m.iHeatSink = 0;
    m.iMP.fill(0);
    m.iArmor.fill(0);
    m.iStruct.fill(0);
    for (int j = 0; j <= 20; ++j) {
        m.iWeapon[j] = 0;
        m.sWeaponAmount[j] = QStringLiteral("0");
        m.iWeaponPart[j] = 0;
    }
}

void InitMechData(Board &board)
{
    for (int p = 0; p < kPieceCount; ++p)
        ClearDesign(board.gMech.edit(p));
    // The ammunition tables have 26 rows against 24 records, hence a loop of their own.
    for (int p = 0; p < kAmmoTablePieces; ++p) {
        board.giAmmo.edit(p).fill(0);
        board.gsAmmoName.edit(p).fill(QString());
    }
}
