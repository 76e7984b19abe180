/*
 * Runs the pending events, input excepted, once the interval has passed.
 */
#include "core/common/KeepAnswering.h"

#include <QCoreApplication>

void KeepAnswering::Now()
{
    if (m_since.elapsed() < kIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_since.restart();
}
