#pragma once

#include "unitdata/MechRecord.h"

#include <QString>
#include <QStringList>

#include <array>

/// The state every window shares for the whole run. One instance is owned by the program and
/// handed by reference to each form, so every test builds a fresh world of its own.
struct GHMW_base {
    std::array<MechRecord, kPieceCount> gMech;
    std::array<std::array<qint16, kAmmoSlots>, kAmmoTablePieces> giAmmo{};
    std::array<std::array<QString, kAmmoSlots>, kAmmoTablePieces> gsAmmoName;
    QStringList gsCatalog;   ///< the unit catalogue's lines, first and last character dropped
    QString gsFolder;        ///< working folder: the map dialog opens there
    QString gsMapFile;       ///< one-shot preset for the map selection's dialog
    qint32 glPieceColor = 0; ///< colour handed to and from the rename dialog (&H00BBGGRR&)
    QString gsPieceMark;     ///< mark handed to and from the rename dialog
    QString gsNewName;       ///< name returned by the rename dialog
};
