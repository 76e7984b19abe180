/*
 * A push button that draws its own face, bevel, caption and focus frame. paintEvent() gathers the
 * widget's state and hands it to the static PaintFace(), which uses nothing but its arguments and
 * so can paint onto other surfaces too.
 */
#include "ui/widgets/GraphicalButton.h"

#include "ui/widgets/VbColor.h"

#include <QPainter>

GraphicalButton::GraphicalButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // PaintFace() fills the whole rectangle, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicalButton::SetBackColor(qint32 backColor)
{
    if (backColor == m_backColor)
        return;
    m_backColor = backColor;
    update();
}

void GraphicalButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintFace(painter, rect(), m_backColor, font(),
              isEnabled() ? palette().color(QPalette::ButtonText)
                          : palette().color(QPalette::Disabled, QPalette::ButtonText),
              text(), isDown() || isChecked(), hasFocus());
}

void GraphicalButton::PaintFace(QPainter &painter, const QRect &r, qint32 backColor, const QFont &font,
                                const QColor &textColor, const QString &caption, bool down, bool focus)
{
    painter.fillRect(r, ToQColor(backColor));

    // A raised bevel, sunken while pressed.
    const QColor light = down ? QColor(0x40, 0x40, 0x40) : QColor(0xFF, 0xFF, 0xFF);
    const QColor dark = down ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x40, 0x40, 0x40);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    painter.setFont(font);
    painter.setPen(textColor);
    // The caption moves one pixel right and down with the sunken bevel.
    const QRect textRect = down ? r.translated(1, 1) : r;
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption);

    if (focus) {
        QPen pen(textColor);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // drawRect() reaches one pixel past the width and height, hence 4 against 3: on a face 80
        // wide the frame runs from 3 to 76, three pixels free on either side.
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}
