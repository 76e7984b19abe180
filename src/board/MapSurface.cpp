#include "board/MapSurface.h"

#include <QPainter>
#include <QPaintEvent>

MapSurface::MapSurface(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void MapSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
}
