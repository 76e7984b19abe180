#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <future>
#include <utility>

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

    /// Runs `work` on a thread of its own and keeps the window answering until it is done;
    /// gives its result. For work that touches no widget and may take long (reading a file).
    template <typename Work> static auto Aside(Work work)
    {
        auto result = std::async(std::launch::async, std::move(work));
        KeepAnswering answering;
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            answering.Now();
        return result.get();
    }

private:
    QElapsedTimer m_since;
};
