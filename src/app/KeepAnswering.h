#pragma once

#include <QElapsedTimer>

/// For a long loop on the window's thread (a restore of a hand-made log with thousands of
/// lines): lets the window answer the system and paint every few dozen milliseconds, so it
/// is never taken for hung. Input waits until the loop is done, so nothing the user does can
/// run in the middle of it.
class KeepAnswering {
public:
    /// The longest the loop holds the window between two looks at its events.
    static constexpr int kIntervalMs = 40;

    KeepAnswering() { m_since.start(); }
    /// Call often: handles the window's pending events when kIntervalMs have passed.
    void Now();

private:
    QElapsedTimer m_since;
};
