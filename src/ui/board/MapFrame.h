#pragma once

#include <QPoint>
#include <QPointF>
#include <QWidget>

/// The map's viewport `picFrame`: the part of the map picture in view lies in it. The wheel
/// turned over what the picture leaves bare (a picture smaller than the viewport, the range
/// label) comes here and is reported as the map reports its own.
class MapFrame : public QWidget {
    Q_OBJECT
public:
    explicit MapFrame(QWidget *parent = nullptr);

signals:
    /// The wheel turned: its angle, the shift state (1 Shift, 2 Ctrl, 4 Alt) and the mouse in
    /// the viewport's pixels.
    void MouseWheel(QPoint angleDelta, int Shift, QPointF at);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
