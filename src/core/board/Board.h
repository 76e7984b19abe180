#pragma once

#include "core/board/BoardState.h"
#include "core/board/CowArray.h"
#include "core/unitdata/MechRecord.h"

#include <QString>
#include <QStringList>

#include <array>

/// The heat pointer's Top at the start of a game, in twips on the heat scale.
inline constexpr float kHeatStartTop = 3600;

/// The whole board as one value: the pieces with their markers, colours and marks, their names,
/// the turn, the heat, the map and every piece's unit record with its ammunition. Two boards are
/// equal when everything a player sees or a board log holds is equal, so putting an earlier
/// value back is all an undo does. Pieces and records are shared between copies until they
/// change, so keeping many boards costs little more than what changed between them.
struct Board {
    BoardState state;              ///< counters and markers
    QStringList names;             ///< one per piece, in piece order ("未設定1" … at the start)
    qint16 turn = 0;               ///< tRnd: 0 is "Start"
    float heatTop = kHeatStartTop; ///< the heat pointer's Top; it holds the heat (not in a log)
    QString mapFile;               ///< the full path of the map shown (a bare name after a cancelled preset)
    CowArray<MechRecord, kPieceCount> gMech;
    CowArray<std::array<qint16, kAmmoSlots>, kAmmoTablePieces> giAmmo;
    CowArray<std::array<QString, kAmmoSlots>, kAmmoTablePieces> gsAmmoName;

    /// The start board: every piece put away and named "未設定n", no map, turn Start.
    Board();

    /// The name of piece i as the board lists it; empty outside 0..23.
    QString Name(int i) const;

    bool operator==(const Board &) const = default;
};
