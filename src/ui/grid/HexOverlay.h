#pragma once

#include "core/grid/HexGrid.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRectF>

class QPainter;

/// What the map draws over its picture for a grid: the hexes' thin outline for checking it,
/// and a range line with the hexes it passes through. The painter draws in picture pixels
/// (the view's zoom and scroll are its transform).
namespace HexOverlay {

/// The outline of one hex, in picture pixels.
QPolygonF HexPolygon(const HexGrid &grid, Hex hex);

/// How many hexes can show inside a rectangle of the picture, on every sheet (at most
/// LLONG_MAX).
qint64 HexCountIn(const HexGrid &grid, const QRectF &pictureRect);

/// The hexes that can show inside a rectangle of the picture; none for a grid far too fine
/// for it (more than 4 million hexes).
QList<Hex> HexesIn(const HexGrid &grid, const QRectF &pictureRect);

/// Thin outlines of every hex within `pictureRect`.
void PaintOutline(QPainter &painter, const HexGrid &grid, const QRectF &pictureRect);

/// The outline over `viewRect` of a view `scale` view pixels to a picture pixel, as an
/// image of that rectangle (transparent between the lines) at `devicePixelRatio`. Its cost
/// follows the rectangle's pixels, not the grid's hexes: where hexes are too small on the
/// screen for each to be drawn in its turn, the lines are found pixel by pixel.
QImage OutlineImage(const HexGrid &grid, double scale, const QRect &viewRect, qreal devicePixelRatio = 1);

/// The range line from the centre of `from` to the centre of `to`, the hexes it passes
/// through lit; with `pictureRect`, only what shows inside it is traced and drawn.
void PaintRange(QPainter &painter, const HexGrid &grid, Hex from, Hex to, const QRectF &pictureRect = QRectF());

/// Where the range line from `from` to `to` paints, in picture pixels.
QRectF RangeBounds(const HexGrid &grid, Hex from, Hex to);

} // namespace HexOverlay
