#include "ui/grid/HexOverlay.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace HexOverlay {

QPolygonF HexPolygon(const HexGrid &grid, Hex hex)
{
    const QPointF c = grid.Centre(hex);
    const double w = grid.columnPitch * 2.0 / 3.0, q = w / 2.0, h = grid.rowPitch / 2.0;
    return QPolygonF({c + QPointF(-w, 0), c + QPointF(-q, -h), c + QPointF(q, -h), c + QPointF(w, 0), c + QPointF(q, h),
                      c + QPointF(-q, h), c + QPointF(-w, 0)});
}

QList<Hex> HexesIn(const HexGrid &grid, const QRectF &pictureRect)
{
    const Hex a = grid.HexAt(pictureRect.topLeft()), b = grid.HexAt(pictureRect.bottomRight());
    const Hex c = grid.HexAt(pictureRect.topRight()), d = grid.HexAt(pictureRect.bottomLeft());
    const int left = std::min({a.column, b.column, c.column, d.column}) - 1;
    const int right = std::max({a.column, b.column, c.column, d.column}) + 1;
    const int top = std::min({a.row, b.row, c.row, d.row}) - 1;
    const int bottom = std::max({a.row, b.row, c.row, d.row}) + 1;
    QList<Hex> hexes;
    if (qint64(right - left + 1) * qint64(bottom - top + 1) > 4'000'000)
        return hexes; // a grid far too fine for the view: nothing to check by eye
    hexes.reserve((right - left + 1) * (bottom - top + 1));
    for (int column = left; column <= right; ++column)
        for (int row = top; row <= bottom; ++row)
            hexes.append({column, row});
    return hexes;
}

void PaintOutline(QPainter &painter, const HexGrid &grid, const QRectF &pictureRect)
{
    painter.save();
    QPen pen(QColor(255, 0, 255, 200));
    pen.setCosmetic(true); // one screen pixel at every zoom
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Each hex draws its upper three sides; the lower ones are the next hexes' upper sides.
    for (const Hex &hex : HexesIn(grid, pictureRect)) {
        const QPolygonF p = HexPolygon(grid, hex);
        painter.drawPolyline(p.constData(), 4);
    }
    painter.restore();
}

void PaintRange(QPainter &painter, const HexGrid &grid, Hex from, Hex to)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 0, 90));
    for (const Hex &hex : HexRules::Trace(from, to, grid.evenColumnsLow))
        painter.drawPolygon(HexPolygon(grid, hex));
    QPen line(QColor(200, 0, 0));
    line.setCosmetic(true);
    line.setWidthF(2);
    painter.setPen(line);
    painter.drawLine(grid.Centre(from), grid.Centre(to));
    painter.restore();
}

} // namespace HexOverlay
