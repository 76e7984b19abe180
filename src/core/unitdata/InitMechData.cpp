#include "core/unitdata/InitMechData.h"

#include "core/session/GHMW_base.h"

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
    for (MechRecord &m : board.gMech)
        ClearDesign(m);
    for (auto &row : board.giAmmo)
        row.fill(0);
    for (auto &row : board.gsAmmoName)
        row.fill(QString());
}

void InitMechData(GHMW_base &base)
{
    InitMechData(base.board);
}
