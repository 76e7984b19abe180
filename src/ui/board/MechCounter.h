#pragma once

#include "ui/widgets/GraphicalButton.h"

/// A counter `cmdMech(Index)` on the map, one of the control array of 24: a button in the
/// coloured style whose events name its index. Every key but Tab, Backtab and Escape is the
/// board's (Space and Enter never press it), and its tooltip is asked for as it is about to show,
/// since it tells where the pieces stand then.
class MechCounter : public GraphicalButton {
    Q_OBJECT
public:
    MechCounter(int index, const QString &caption, QWidget *parent = nullptr);

signals:
    void Click(int Index);
    void KeyDown(int Index, int KeyCode, int Shift);
    /// Shift pressed (true) or let go while the counter has the focus; the press also comes as
    /// KeyDown, after this.
    void ShiftChanged(bool held);
    /// The tooltip is about to show: a slot sets its text now (an empty one shows none).
    void ToolTipRequested(int Index);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int m_index;
};
