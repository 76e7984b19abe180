/*
 * Paints a widget's whole area in one fixed colour.
 */
#include "board/HeatScale.h"

#include "app/VbColor.h"

#include <QPainter>

HeatScale::HeatScale(QWidget *parent) : QWidget(parent)
{
    // Focus comes by a click; Tab passes the widget by.
    setFocusPolicy(Qt::ClickFocus);
}

void HeatScale::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(0x000000C0));
}
