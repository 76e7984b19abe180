#pragma once

#include "ui/widgets/GraphicalButton.h"

#include <QPointF>

/// A counter `cmdMech(Index)` on the map, one of the control array of 24: a button in the
/// coloured style whose events name its index. Every key but Tab, Backtab and Escape is the
/// board's (Space and Enter never press it), and its tooltip is asked for as it is about to show,
/// since it tells where the pieces stand then.
///
/// A press that moves further than the platform's drag distance before its release drags the
/// counter instead of clicking it: the drag reports where the mouse goes and where it is let
/// go (screen pixels), and Escape ends it with nothing dropped. While it lasts, the keys are
/// the drag's: no other key does anything, Escape does not reach the window.
class MechCounter : public GraphicalButton {
    Q_OBJECT
public:
    MechCounter(int index, const QString &caption, QWidget *parent = nullptr);

    /// The piece whose counter this is.
    int Index() const { return m_index; }
    /// True while the counter is being dragged.
    bool IsDragging() const { return m_drag == Drag::Dragging; }

signals:
    void Click(int Index);
    void KeyDown(int Index, int KeyCode, int Shift);
    /// Shift pressed (true) or let go while the counter has the focus; the press also comes as
    /// KeyDown, after this.
    void ShiftChanged(bool held);
    /// The tooltip is about to show: a slot sets its text now (an empty one shows none).
    void ToolTipRequested(int Index);
    /// The counter is being dragged and the mouse is at `global`.
    void DragMoved(int Index, QPointF global);
    /// The drag was let go at `global`.
    void DragDropped(int Index, QPointF global);
    /// The drag ended with nothing dropped: Escape, or the counter lost the mouse or the keys.
    void DragCancelled(int Index);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    /// Idle; pressed, not yet moved far enough to drag; dragging; a drag ended by Escape whose
    /// button is still held.
    enum class Drag { None, Pressed, Dragging, Cancelled };
    void cancelDrag();

    int m_index;
    Drag m_drag = Drag::None;
    QPointF m_pressedAt; ///< screen pixels
};
