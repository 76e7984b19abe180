/*
 * Ties a dialog's undo and redo keys to the session's history, bounded by the history index found
 * at the opening. m_views runs beside the history, one pair for each step above that floor, so an
 * index in one gives the place in the other. The dialog has to call Made after the session has
 * kept a step, because the place is worked out from the new index.
 */
#include "ui/session/DialogSteps.h"

#include "core/session/BoardSession.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

DialogSteps::DialogSteps(BoardSession &session, QWidget *dialog, std::function<void()> follow,
                         std::function<void(const View &)> show)
    : QObject(dialog), m_session(session), m_follow(std::move(follow)), m_show(std::move(show)),
      m_floor(session.history().Index())
{
    const auto add = [&](const QKeySequence &keys, void (DialogSteps::*handler)()) {
        auto *shortcut = new QShortcut(keys, dialog);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), &DialogSteps::Undo);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), &DialogSteps::Redo);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &DialogSteps::Redo);
}

void DialogSteps::Made(const View &before, const View &after)
{
    // With a floor of 4, the first step brings the index to 5 and its views to place 0.
    const qsizetype k = m_session.history().Index() - m_floor - 1;
    if (k < 0)
        return;
    // A new step cuts off the steps undone before it, here as in the history.
    m_views.resize(std::size_t(k));
    m_views.emplace_back(before, after);
    // Until a first step is made here, whatever can be redone is from before the opening, and Redo
    // leaves it alone.
    m_ownsRedo = true;
}

void DialogSteps::Undo()
{
    // Taken before undo() moves the index: it names the step about to be undone.
    const qsizetype k = m_session.history().Index() - m_floor - 1;
    if (k < 0 || !m_session.undo())
        return;
    m_follow();
    if (std::size_t(k) < m_views.size())
        m_show(m_views[std::size_t(k)].first);
}

void DialogSteps::Redo()
{
    // No "- 1" here: the step to redo lies just above the index. At floor 4 and index 4 that is
    // place 0, the one Undo has just left.
    const qsizetype k = m_session.history().Index() - m_floor;
    if (!m_ownsRedo || k < 0 || !m_session.redo())
        return;
    m_follow();
    if (std::size_t(k) < m_views.size())
        m_show(m_views[std::size_t(k)].second);
}
