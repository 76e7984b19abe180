#include "ui/widgets/GraphicalButton.h"

#include "ui/widgets/VbColor.h"

#include <QPainter>

GraphicalButton::GraphicalButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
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
    const QRect r = rect();
    painter.fillRect(r, ToQColor(m_backColor));

    // A raised bevel, sunken while pressed.
    const bool down = isDown() || isChecked();
    const QColor light = down ? QColor(0x40, 0x40, 0x40) : QColor(0xFF, 0xFF, 0xFF);
    const QColor dark = down ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x40, 0x40, 0x40);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    painter.setFont(font());
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    const QRect textRect = down ? r.translated(1, 1) : r;
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QPen focus(palette().color(QPalette::ButtonText));
        focus.setStyle(Qt::DotLine);
        painter.setPen(focus);
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}
