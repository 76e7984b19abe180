/*
 * Accepts each wheel turn, so that no parent handles it too, and reports it.
 */
#include "ui/board/MapFrame.h"

#include "ui/widgets/InputEvents.h"

#include <QWheelEvent>

MapFrame::MapFrame(QWidget *parent) : QWidget(parent)
{
}

void MapFrame::wheelEvent(QWheelEvent *event)
{
    event->accept();
    emit MouseWheel(event->angleDelta(), InputEvents::ShiftState(event->modifiers()), event->position());
}
