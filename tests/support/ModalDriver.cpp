/*
 * Lets a test act on a dialog whose exec() blocks its caller: the timer is queued beforehand,
 * fires in the dialog's own event loop and polls for a visible modal window.
 */
#include "support/ModalDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>

void WhenModalShown(std::function<void(QWidget *dialog)> action, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, clock, poll, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            action(modal);
            *poll = nullptr; // break the self-reference
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            qWarning("WhenModalShown: no modal dialog appeared");
            *poll = nullptr;
            return;
        }
        // The timer runs a copy, so clearing *poll does not destroy the running closure.
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}
