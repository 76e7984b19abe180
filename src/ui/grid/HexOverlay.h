#pragma once

#include "core/grid/HexGrid.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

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

/// A hex centre clicked in the grid dialog, marked on the map while the dialog is open: a
/// cross where it was clicked, a line from there to its hex's centre on the grid, and its
/// number with its miss beside it; red when it misses by more than a quarter of a hex.
struct PointMark {
    QPointF pixel;                 ///< the click, in picture pixels
    std::optional<QPointF> centre; ///< its hex's centre on the grid shown, if there is one
    QString label;                 ///< "3: 0439 1.2 px"
    bool warned = false;
    bool operator==(const PointMark &) const = default;
};

/// The marks, their crosses and labels the same size at any zoom: the painter draws in view
/// pixels, `scale` view pixels to a picture pixel.
void PaintMarks(QPainter &painter, const QList<PointMark> &marks, double scale);

} // namespace HexOverlay
