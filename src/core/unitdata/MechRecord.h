#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

/// Capacities of the unit data: fixed by the board, the record and the catalogue format.
inline constexpr int kPieceCount = 24;       ///< pieces 0..23
inline constexpr int kAmmoTablePieces = 26;  ///< rows of the ammunition tables; 24 and 25 stay unused
inline constexpr int kAmmoSlots = 11;        ///< ammunition slots per piece
inline constexpr int kArmorLocations = 11;   ///< armour locations 0..10
inline constexpr int kStructLocations = 8;   ///< structure locations 0..7
inline constexpr int kEquipmentEntries = 31; ///< 30 entries plus the end-of-list code
inline constexpr int kEquipmentEnd = 99;     ///< code that ends the equipment list

/// The unit design registered to one board piece, with its current damage.
struct MechRecord {
    QString sID; ///< empty: no design registered
    QString sName;
    qint16 iWeight = 0;
    qint16 iHeatSink = 0;
    std::array<qint16, 3> iMP{}; ///< walking, running, jumping
    std::array<qint16, kArmorLocations> iArmor{};
    std::array<qint16, kStructLocations> iStruct{};
    std::array<qint16, kArmorLocations> iArmorMax{};
    std::array<qint16, kStructLocations> iStructMax{};
    std::array<qint16, kEquipmentEntries> iWeapon{};      ///< equipment codes, ended by 99
    std::array<QString, kEquipmentEntries> sWeaponAmount; ///< "0" where the catalogue gives "-"
    std::array<qint16, kEquipmentEntries> iWeaponPart{};  ///< armour location of each entry
    QString sStatus;
    qint16 iAmmoCount = 0; ///< ammunition slots in use

    bool operator==(const MechRecord &) const = default;
};

/// The one test of whether a piece has unit data.
inline bool IsRegistered(const MechRecord &record)
{
    return !record.sID.isEmpty();
}
