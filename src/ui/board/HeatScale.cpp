/*
 * Fills a box and draws on it the lines HeatTable lists, and turns key events into signals. A key
 * held by a shortcut elsewhere first comes to event(), which claims it if it is a heat key; it
 * then arrives in keyPressEvent(), which reports it.
 */
#include "ui/board/HeatScale.h"

#include "core/board/HeatTable.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QKeyEvent>
#include <QPainter>

HeatScale::HeatScale(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void HeatScale::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(0x000000C0));
    for (const HeatTable::ScaleLine &line : HeatTable::ScaleLines()) {
        // The pen width is in pixels, as the scale's axis is drawn three pixels wide at any DPI.
        painter.setPen(QPen(ToQColor(0x00000000), line.widthPixels, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(Twips::ToPixels(line.X1), Twips::ToPixels(line.Y1), Twips::ToPixels(line.X2),
                         Twips::ToPixels(line.Y2));
    }
}

bool HeatScale::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver the key here as an ordinary press instead of
        // firing a matching shortcut. Other keys fall through to QWidget.
        if (!InputEvents::LeftToTheWindow(*key) && HeatTable::IsHeatKey(InputEvents::KeyDown(*key).KeyCode)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void HeatScale::keyPressEvent(QKeyEvent *event)
{
    if (InputEvents::LeftToTheWindow(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted, so the press does not go on to the parent as well.
    event->accept();
    if (event->key() == Qt::Key_Shift)
        emit ShiftChanged(true);
    const VirtualKey vk = InputEvents::KeyDown(*event);
    emit KeyDown(vk.KeyCode, vk.Shift);
}

void HeatScale::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        emit ShiftChanged(false);
    QWidget::keyReleaseEvent(event);
}
