#pragma once

#include "core/grid/HexGrid.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>

class QPainter;

/// What the map draws over its picture for a grid: the hexes' thin outline for checking it,
/// and a range line with the hexes it passes through. The painter draws in picture pixels
/// (the view's zoom and scroll are its transform).
namespace HexOverlay {

/// The outline of one hex, in picture pixels.
QPolygonF HexPolygon(const HexGrid &grid, Hex hex);

/// The hexes that can show inside a rectangle of the picture.
QList<Hex> HexesIn(const HexGrid &grid, const QRectF &pictureRect);

/// Thin outlines of every hex within `pictureRect`.
void PaintOutline(QPainter &painter, const HexGrid &grid, const QRectF &pictureRect);

/// The range line from the centre of `from` to the centre of `to`, the hexes it passes
/// through lit.
void PaintRange(QPainter &painter, const HexGrid &grid, Hex from, Hex to);

} // namespace HexOverlay
