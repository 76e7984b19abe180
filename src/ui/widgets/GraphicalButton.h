#pragma once

#include <QPushButton>

/// A command button in the coloured style: a flat face of its own colour with a raised bevel,
/// the caption in the button-text colour. It paints itself, so the forty buttons of the board
/// need no style sheet each (which costs the board window its quick start).
class GraphicalButton : public QPushButton {
    Q_OBJECT
public:
    explicit GraphicalButton(const QString &caption, QWidget *parent = nullptr);

    /// The face colour, &H00BBGGRR&.
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 backColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint32 m_backColor = 0x00C0C0C0;
};
