/*
 * Lets the caller wait for slow work while the window stays alive: the work has its own thread,
 * and a local event loop runs on the calling one. The threads share only atomics, which a timer
 * reads to move the dialog's bar, so the work never touches a widget. Stopping is a request: the
 * work has to look at `stop` and return by itself.
 */
#include "ui/print/RunAside.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <thread>

bool RunAside(QWidget *parent, const QString &label, const std::function<void(AsideProgress &)> &work)
{
    AsideProgress progress;
    std::atomic<bool> finished{false};
    QProgressDialog dialog(label, QCoreApplication::translate("RunAside", "中止"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("dlgProgress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    // Quick work shows no dialog at all.
    dialog.setMinimumDuration(400);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&progress] { progress.stop.store(true, std::memory_order_relaxed); });

    QEventLoop loop;
    std::thread thread([&] {
        work(progress);
        finished.store(true, std::memory_order_release);
        // Queued, so that quit runs on the loop's own thread. Work that ends before the loop
        // starts is caught by `finished` below, which skips exec().
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        const int steps = progress.steps.load(std::memory_order_relaxed);
        if (steps > 0 && dialog.maximum() != steps)
            dialog.setMaximum(steps);
        // Kept one short of the maximum, so the bar is not full while the work still runs: with 5
        // steps and 5 done it shows 4.
        if (steps > 0)
            dialog.setValue(std::min(steps - 1, progress.done.load(std::memory_order_relaxed)));
    });
    poll.start();
    if (!finished.load(std::memory_order_acquire))
        loop.exec();
    thread.join();
    poll.stop();
    return !progress.stop.load(std::memory_order_relaxed);
}
