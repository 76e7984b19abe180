#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

/// How far work running aside has got, and whether the user stopped it.
struct AsideProgress {
    std::atomic<int> done{0};
    std::atomic<int> steps{0}; ///< 0: not known yet
    std::atomic<bool> stop{false};
};

/// Runs `work` on a thread of its own while a progress dialog over `parent` shows how far it
/// got, its button stopping it; the window keeps answering meanwhile and takes no input until
/// the work is over. Returns once the work has ended, false when the user stopped it.
bool RunAside(QWidget *parent, const QString &label, const std::function<void(AsideProgress &)> &work);
