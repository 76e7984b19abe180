#pragma once

#include "core/board/BoardState.h"
#include "core/board/MapView.h"
#include "core/grid/HexGrid.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class MapPicture;
class QPainter;

/// What the map view paints, as values: the picture at a scale, the grid's outline, the
/// markers and the counters. The view paints its exposed part from one of these, and a
/// picture of the board is painted from the same, band by band on a thread of its own, so that
/// both have the same pixels at the same scale. The range line and a drag's landing mark,
/// which only follow the mouse, are the view's alone.
struct MapScene {
    const MapPicture *picture = nullptr; ///< kept by the map view; it outlives a paint
    MapView view;                        ///< scale and twips per pixel; offset 0 (the picture's corner)
    QSize size;                          ///< the whole map at the scale, in view pixels
    QColor blank;                        ///< where no picture is
    QColor markerPen, facingFill;        ///< the markers' outline and the facing marker's fill
    QColor counterText;                  ///< the counters' caption colour
    QFont counterFont;                   ///< their caption font at the scale
    bool hasBoard = false;
    BoardState board;
    std::optional<HexGrid> outline; ///< the grid whose outline is shown
    std::optional<HexGrid> pieces;  ///< the grid the pieces stand on (markers on its sides)
    std::vector<int> counters;      ///< the counters shown, the lowest first

    /// Squares of the outline, of kOutlineTile view pixels each: the view keeps those it drew.
    static constexpr int kOutlineTile = 256;
    using OutlineSquare = std::function<QImage(const QRect &square)>;

    /// The picture and the outline (its squares from `outlineSquare`, or made afresh). True
    /// when some of the picture came from a stand-in for reduced copies still being made.
    bool PaintMap(QPainter &painter, const QRect &exposed, const OutlineSquare &outlineSquare = {}) const;
    /// The map and the markers that lie under the counters.
    bool PaintBelowCounters(QPainter &painter, const QRect &exposed, const OutlineSquare &outlineSquare = {}) const;
    /// The counters, each in its coloured face with its mark, as raised buttons.
    void PaintCounters(QPainter &painter, const QRect &exposed) const;
    /// What lies above the counters: the markers turned to a side of the pieces' grid.
    void PaintAboveCounters(QPainter &painter, const QRect &exposed) const;
    /// Everything, in the view's order.
    void PaintAll(QPainter &painter, const QRect &exposed) const;

    /// The markers: with `onSide` those on a side of the pieces' grid, otherwise the rest.
    void PaintMarkers(QPainter &painter, const QRect &exposed, bool onSide) const;
    /// Where counter i lies, in view pixels.
    QRect CounterRect(int i) const;
};
