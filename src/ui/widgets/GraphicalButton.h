#pragma once

#include <QPushButton>

class QPainter;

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

    /// Paints the face of such a button into `r`: what paintEvent() draws, for a picture of
    /// buttons that are not on the screen (the counters of a saved board).
    static void PaintFace(QPainter &painter, const QRect &r, qint32 backColor, const QFont &font,
                          const QColor &textColor, const QString &caption, bool down, bool focus);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint32 m_backColor = 0x00C0C0C0;
};
