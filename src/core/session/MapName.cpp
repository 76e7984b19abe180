#include "core/session/MapName.h"

QString MapName::ForSteps(const QString &settled) const
{
    return m_state == State::RestoredComing || m_state == State::ReturnedComing ? m_path : settled;
}

void MapName::Chosen(const QString &path, const BoardStep &step)
{
    m_state = State::Coming;
    m_path = path;
    m_step = step;
    m_from = -1;
}

void MapName::ChosenByRestore(const QString &path)
{
    m_state = State::Restoring;
    m_path = path;
    m_step.reset();
    m_from = -1;
    m_restored.insert(path);
}

void MapName::RestoreKept(qsizetype index)
{
    if (m_state != State::Restoring)
        return;
    m_state = State::RestoredComing;
    m_from = index;
}

void MapName::Returned(const QString &path, qsizetype index)
{
    m_state = State::ReturnedComing;
    m_path = path;
    m_step.reset();
    m_from = index;
}

void MapName::Dropped()
{
    // Steps that named it keep the name: undo or redo to them brings the picture again.
    m_state = State::Shown;
    m_path.clear();
    m_step.reset();
    m_from = -1;
}

MapName::Outcome MapName::Loaded()
{
    Outcome outcome;
    switch (m_state) {
    case State::Shown:
        return outcome;
    case State::Coming:
        outcome.nameBoard = true;
        outcome.step = m_step;
        break;
    case State::Restoring:
        // Whole while the restore that chose it still reads its log: its step names it.
        outcome.nameBoard = true;
        outcome.quiet = true;
        break;
    case State::RestoredComing:
    case State::ReturnedComing:
        // The steps taken meanwhile named it already; a board a dialog amended meanwhile did not.
        outcome.nameBoard = true;
        outcome.amendFrom = m_from;
        break;
    }
    Dropped();
    return outcome;
}

MapName::Outcome MapName::Failed(const QString &path)
{
    Outcome outcome;
    if (m_state == State::Shown || path != m_path)
        return outcome;
    if (m_state == State::ReturnedComing) {
        // An undone or redone step names its map whether or not the picture comes, as when
        // its file cannot be opened at all.
        outcome.nameBoard = true;
    } else if (m_state == State::RestoredComing) {
        // The restore's steps named a map that never came.
        outcome.renameFrom = m_from;
    }
    Dropped();
    return outcome;
}
