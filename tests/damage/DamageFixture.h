#pragma once

#include "core/session/GHMW_base.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/MechRecord.h"

#include <QString>

/// A unit as registration leaves it: every current value at its maximum, an equipment list
/// ended by 99, status "良好". Armour 10 and structure 10 everywhere make changes easy to spot.
inline MechRecord RegisteredMech()
{
    MechRecord mech;
    mech.sID = QStringLiteral("TST-1A");
    mech.sName = QStringLiteral("テストメック");
    mech.iWeight = 50;
    mech.iHeatSink = 10;
    mech.iMP = {4, 6, 0};
    mech.iArmorMax.fill(10);
    mech.iStructMax.fill(10);
    mech.iArmor = mech.iArmorMax;
    mech.iStruct = mech.iStructMax;
    // ML right arm, AC20 right torso, a ton of AC20 rounds, a half ton of SRM6 rounds, a ton of LRM15 rounds.
    const int codes[] = {2, 8, 21, 28, 24};
    const char16_t *amounts[] = {u"0", u"0", u"1", u"0.5", u"1"};
    const int parts[] = {7, 3, 3, 5, 5};
    for (int i = 0; i < 5; ++i) {
        mech.iWeapon[i] = qint16(codes[i]);
        mech.sWeaponAmount[i] = QString::fromUtf16(amounts[i]);
        mech.iWeaponPart[i] = qint16(parts[i]);
    }
    mech.iWeapon[5] = kEquipmentEnd;
    mech.sStatus = CodeTables::StatusGood();
    mech.iAmmoCount = 3;
    return mech;
}

/// Registers RegisteredMech to a piece of a board, with its three ammunition slots.
inline void Register(Board &board, int piece)
{
    board.gMech.edit(piece) = RegisteredMech();
    auto &names = board.gsAmmoName.edit(piece);
    auto &rounds = board.giAmmo.edit(piece);
    names[0] = QStringLiteral("Ammo(AC20)");
    rounds[0] = 5;
    names[1] = QStringLiteral("Ammo(SRM6)");
    rounds[1] = 8;
    names[2] = QStringLiteral("Ammo(LRM15)");
    rounds[2] = 8;
}

/// The same on the shared board, as the program's own change (no step of its own).
inline void Register(GHMW_base &base, int piece)
{
    Board board = base.board();
    Register(board, piece);
    base.session.amend(board);
}
