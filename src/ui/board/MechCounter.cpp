#include "ui/board/MechCounter.h"

#include "ui/widgets/InputEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

MechCounter::MechCounter(int index, const QString &caption, QWidget *parent)
    : GraphicalButton(caption, parent), m_index(index)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(m_index); });
}

bool MechCounter::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // A drag shows its landing mark, not a tooltip.
        if (m_drag == Drag::Dragging)
            return true;
        emit ToolTipRequested(m_index);
    }
    // During a drag every key comes here first, so that none of the window's shortcuts (Escape
    // ends the program) acts on it.
    if (event->type() == QEvent::ShortcutOverride && m_drag == Drag::Dragging) {
        event->accept();
        return true;
    }
    return GraphicalButton::event(event);
}

void MechCounter::keyPressEvent(QKeyEvent *event)
{
    if (m_drag == Drag::Dragging) {
        event->accept();
        if (event->key() == Qt::Key_Escape)
            cancelDrag();
        return;
    }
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

void MechCounter::mousePressEvent(QMouseEvent *event)
{
    // Each press of the left button begins afresh, also after a drag whose release never came.
    if (event->button() == Qt::LeftButton) {
        m_drag = Drag::Pressed;
        m_pressedAt = event->globalPosition();
    }
    GraphicalButton::mousePressEvent(event);
}

void MechCounter::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::Pressed && (event->buttons() & Qt::LeftButton) &&
        (event->globalPosition() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Past the drag distance the press is a drag: the button lets go of its pressed look,
        // and its release will be no click.
        m_drag = Drag::Dragging;
        setDown(false);
        setFocus(Qt::MouseFocusReason); // for Escape
        setCursor(Qt::ClosedHandCursor);
    }
    if (m_drag == Drag::Dragging) {
        event->accept();
        emit DragMoved(m_index, event->globalPosition());
        return;
    }
    if (m_drag == Drag::Cancelled) {
        event->accept();
        return;
    }
    GraphicalButton::mouseMoveEvent(event);
}

void MechCounter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None || m_drag == Drag::Pressed) {
        if (event->button() == Qt::LeftButton)
            m_drag = Drag::None;
        GraphicalButton::mouseReleaseEvent(event);
        return;
    }
    const bool drop = m_drag == Drag::Dragging;
    m_drag = Drag::None;
    unsetCursor();
    // The button is no longer down, so its own handling ends the press without a click.
    setDown(false);
    GraphicalButton::mouseReleaseEvent(event);
    event->accept();
    if (drop)
        emit DragDropped(m_index, event->globalPosition());
}

void MechCounter::focusOutEvent(QFocusEvent *event)
{
    // Something else took the keys (a window opened): the drag ends where it began.
    if (m_drag == Drag::Dragging)
        cancelDrag();
    GraphicalButton::focusOutEvent(event);
}

void MechCounter::hideEvent(QHideEvent *event)
{
    if (m_drag == Drag::Dragging)
        cancelDrag();
    if (m_drag != Drag::None) {
        m_drag = Drag::None;
        setDown(false);
    }
    GraphicalButton::hideEvent(event);
}

void MechCounter::cancelDrag()
{
    // The button stays held: its moves and its release are let pass with nothing done.
    m_drag = Drag::Cancelled;
    unsetCursor();
    emit DragCancelled(m_index);
}
