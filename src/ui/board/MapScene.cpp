/*
 * Paints a board in layers from the values of one scene: picture or blank fill, outline, markers
 * under the counters, counters, markers on sides. The methods leave the scene unchanged, so any
 * exposed part can be painted on its own. With a pieces' grid PaintMarkers() serves two layers,
 * and its onSide flag picks the markers of each.
 */
#include "ui/board/MapScene.h"

#include "core/board/PieceRules.h"
#include "core/grid/HexPieces.h"
#include "ui/board/PaintMapRegion.h"
#include "ui/grid/HexOverlay.h"
#include "ui/widgets/GraphicalButton.h"
#include "ui/widgets/VbColor.h"

#include <QPainter>

bool MapScene::PaintBelowCounters(QPainter &painter, const QRect &exposed, const OutlineSquare &outlineSquare) const
{
    const bool standIn = PaintMap(painter, exposed, outlineSquare);
    PaintMarkers(painter, exposed, false);
    return standIn;
}

bool MapScene::PaintMap(QPainter &painter, const QRect &exposed, const OutlineSquare &outlineSquare) const
{
    const bool standIn = picture ? PaintMapRegionScaled(painter, exposed, *picture, view.scale, blank) : false;
    if (!picture)
        painter.fillRect(exposed, blank);
    if (outline) {
        // Cut to the map, so no square is asked for beyond it and the indices below are never
        // negative.
        const QRect area = exposed.intersected(QRect(QPoint(0, 0), size));
        if (!area.isEmpty()) {
            // right() and bottom() are the last pixels inside, hence <=. An area from x 300 to 600
            // takes columns 1 and 2, the squares starting at 256 and 512.
            for (int ty = area.top() / kOutlineTile; ty <= area.bottom() / kOutlineTile; ++ty) {
                for (int tx = area.left() / kOutlineTile; tx <= area.right() / kOutlineTile; ++tx) {
                    const QRect square(tx * kOutlineTile, ty * kOutlineTile, kOutlineTile, kOutlineTile);
                    painter.drawImage(square.topLeft(), outlineSquare
                                                            ? outlineSquare(square)
                                                            : HexOverlay::OutlineImage(*outline, view.scale, square));
                }
            }
        }
    }
    return standIn;
}

void MapScene::PaintMarkers(QPainter &painter, const QRect &exposed, bool onSide) const
{
    if (!hasBoard)
        return;
    // Saved so that smoothing, pen and brush do not carry over into the layers painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(markerPen, 1));
    const double tpp = view.twipsPerPixel;
    const auto drawMarker = [&](const PieceState &piece, const BoardControl &marker, const QColor &fill) {
        if (marker.PutAway)
            return;
        QPointF corner(marker.Left, marker.Top);
        if (pieces) {
            const std::optional<QPointF> side = HexPieces::MarkerOnSide(*pieces, tpp, piece, marker);
            // A marker with a side belongs to the onSide pass alone, one without to the other, so
            // none is drawn twice.
            if (side.has_value() != onSide)
                return;
            if (side)
                corner = *side;
        } else if (onSide) {
            return;
        }
        const QRect r = view.ControlRect(corner.x(), corner.y(), PieceRules::kMarkerSize, MapView::kMinMarkerPixels);
        if (!r.adjusted(-1, -1, 1, 1).intersects(exposed))
            return;
        painter.setBrush(fill);
        // The 1-pixel pen straddles its path: half a pixel in on each side, a 10-pixel box gets a
        // 9-pixel ellipse whose line ends at the box's edge.
        painter.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    };
    // Facing markers first, so that a twist marker on the same side lies on top of them.
    const QColor twistFill = ToQColor(PieceRules::kTwistColor);
    for (const PieceState &piece : board.pieces)
        drawMarker(piece, piece.facing, facingFill);
    for (const PieceState &piece : board.pieces)
        drawMarker(piece, piece.twist, twistFill);
    painter.restore();
}

QRect MapScene::CounterRect(int i) const
{
    // i must be a valid index into board.pieces; it is not checked here.
    const PieceState &piece = board.pieces[i];
    return view.ControlRect(piece.counter.Left, piece.counter.Top, PieceRules::kCounterSize,
                            MapView::kMinCounterPixels);
}

void MapScene::PaintCounters(QPainter &painter, const QRect &exposed) const
{
    if (!hasBoard)
        return;
    // Lowest first, so a later counter covers those beneath it.
    for (const int i : counters) {
        const QRect r = CounterRect(i);
        if (!r.intersects(exposed))
            continue;
        const PieceState &piece = board.pieces[i];
        painter.save();
        // The face is painted from (0, 0), so the origin moves to the counter; restore() undoes
        // this and the clip before the next one.
        painter.translate(r.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), r.size()), Qt::IntersectClip);
        GraphicalButton::PaintFace(painter, QRect(QPoint(0, 0), r.size()), piece.BackColor, counterFont, counterText,
                                   piece.Caption, false, false);
        painter.restore();
    }
}

void MapScene::PaintAboveCounters(QPainter &painter, const QRect &exposed) const
{
    if (pieces)
        PaintMarkers(painter, exposed, true);
}

void MapScene::PaintAll(QPainter &painter, const QRect &exposed) const
{
    PaintBelowCounters(painter, exposed);
    PaintCounters(painter, exposed);
    PaintAboveCounters(painter, exposed);
}
