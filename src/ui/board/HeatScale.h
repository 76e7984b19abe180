#pragma once

#include <QWidget>

/// The heat scale `picSlider`: a dark-red box with its axis and ticks; the pointer is a child.
/// It reports the keys pressed while it, or its pointer, has the focus.
class HeatScale : public QWidget {
    Q_OBJECT
public:
    explicit HeatScale(QWidget *parent = nullptr);

signals:
    /// A key pressed; Tab, Backtab and Escape are left to the window.
    void KeyDown(int KeyCode, int Shift);
    /// Shift pressed (true) or let go; the press also comes as KeyDown, after this.
    void ShiftChanged(bool held);

protected:
    /// While the scale has the focus its keys are its own: Ctrl with keypad plus steps the heat
    /// instead of zooming the map.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
