#pragma once

#include "ui/board/PaintMapRegion.h"

#include <QPointF>
#include <QWidget>

struct BoardState;
class MapSurface;

/// The overview "全体図": the whole map scaled to fit a small window, every piece on the board
/// as a dot of its colour with its mark, and the rectangle the map view shows. A click or a
/// drag asks for the view to be centred there. Not modal; it follows the board and the view
/// as they change, by watching the map surface, which every change of either repaints, moves
/// or resizes.
class frmOverview : public QWidget {
    Q_OBJECT
public:
    /// The longer side of the map in the overview, in pixels.
    static constexpr int kSide = 320;
    /// A piece's dot and the size of its mark, in pixels.
    static constexpr int kDot = 12;

    frmOverview(MapSurface &map, const BoardState &board, QWidget *parent);

    /// The overview's scale: its pixels per picture pixel.
    double Scale() const;

signals:
    /// The user clicked or dragged to this picture point (twips).
    void CentreRequested(QPointF twips);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToPicture();
    void requestCentre(QPointF at);

    const MapSurface &m_map;
    const BoardState &m_board;
    CopiesRepaint m_copiesRepaint{this}; ///< paints again while the map's reduced copies are being made
};
