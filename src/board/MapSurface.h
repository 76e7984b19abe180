#pragma once

#include <QWidget>

/// The map picture `picMap`: the parent of the counters, the surface the markers are drawn on.
class MapSurface : public QWidget {
    Q_OBJECT
public:
    explicit MapSurface(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
