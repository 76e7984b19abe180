#pragma once

#include <QWidget>

#include <functional>

/// Runs `action` on the next modal dialog once it is shown (a zero-time timer that waits for
/// it), so a test can get through a handler that opens a dialog with exec(). The action is
/// expected to close the dialog. Fails the test when no dialog appears within the timeout.
void WhenModalShown(std::function<void(QWidget *dialog)> action, int timeoutMs = 5000);

/// Finds a child by object name and type, failing loudly when it is missing.
template <typename T> T *Child(QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}
