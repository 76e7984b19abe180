#pragma once

#include "core/board/CowArray.h"

#include <QString>
#include <QtGlobal>

#include <array>

/// Where a put-away counter or marker is parked: below any ordinary map picture.
inline constexpr float kPutAwayTop = 30000.0f;
/// The counters' start colour, red (&H00BBGGRR&).
inline constexpr qint32 kCounterRed = 0x000000FF;

/// A counter or marker on the map picture, in twips from the picture's top-left corner.
/// "Put away" is a state of its own, so that a piece low on a tall map (Top 30000 or more)
/// still counts as on the board; a put-away control is parked at Top 30000 and not drawn.
struct BoardControl {
    float Left = 0;
    float Top = kPutAwayTop;
    bool PutAway = true;

    bool operator==(const BoardControl &) const = default;
};

/// One piece: its counter with colour and mark, its facing and its twist marker.
struct PieceState {
    BoardControl counter;
    BoardControl facing; ///< `shpMech`
    BoardControl twist;  ///< `shpMill`
    qint32 BackColor = kCounterRed;
    QString Caption;

    bool operator==(const PieceState &) const = default;
};

/// The board's pieces, each shared between copies of the board until it changes.
struct BoardState {
    CowArray<PieceState, 24> pieces;

    /// The start layout: every control put away, red counters captioned 1 … 24.
    BoardState()
    {
        for (int i = 0; i < int(pieces.size()); ++i) {
            PieceState &p = pieces.edit(i);
            p.counter.Left = p.facing.Left = p.twist.Left = float(i * 240);
            p.Caption = QString::number(i + 1);
        }
    }

    bool operator==(const BoardState &) const = default;
};
