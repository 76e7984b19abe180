#include "ui/board/MechCounter.h"

#include "ui/widgets/InputEvents.h"

#include <QKeyEvent>

MechCounter::MechCounter(int index, const QString &caption, QWidget *parent)
    : GraphicalButton(caption, parent), m_index(index)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(m_index); });
}

bool MechCounter::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        emit ToolTipRequested(m_index);
    return GraphicalButton::event(event);
}

void MechCounter::keyPressEvent(QKeyEvent *event)
{
    if (InputEvents::LeftToTheWindow(*event)) {
        GraphicalButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->key() == Qt::Key_Shift)
        emit ShiftChanged(true);
    const VirtualKey vk = InputEvents::KeyDown(*event);
    emit KeyDown(m_index, vk.KeyCode, vk.Shift);
}

void MechCounter::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        emit ShiftChanged(false);
    GraphicalButton::keyReleaseEvent(event);
}
