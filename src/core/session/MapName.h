#pragma once

#include "core/board/BoardStep.h"

#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The map's name while a picture decodes. The board names the map whose picture is whole (so
/// a save and the autosave never name a picture that may never come); what a picture still
/// decoding leads to depends on how it was chosen, and each way is a state of its own.
class MapName {
public:
    enum class State {
        Shown,          ///< nothing decodes: the board names the map shown
        Coming,         ///< a map selection decodes; its step is kept once the picture is whole
        Restoring,      ///< a restore under way chose it; the restore's step will name it
        RestoredComing, ///< the restore's steps name it; the board does once it is whole
        ReturnedComing, ///< an undo or redo leads to it; its steps name it, whole or not
    };

    /// What the board and the history do now that a picture came whole or was found damaged.
    struct Outcome {
        bool nameBoard = false;        ///< the board takes the picture's name
        std::optional<BoardStep> step; ///< the selection's step, to keep now
        qsizetype amendFrom = -1;      ///< the current history board, from this index on, takes the name
        qsizetype renameFrom = -1;     ///< the history's boards from this index name the earlier map instead
        bool quiet = false;            ///< nothing to keep yet: the restore that chose it is still reading
        bool operator==(const Outcome &) const = default;
    };

    State state() const { return m_state; }
    /// The picture decoding; empty when Shown.
    const QString &coming() const { return m_path; }
    /// The name steps taken now give the map: the coming one where steps already name it,
    /// else `settled` (the board's).
    QString ForSteps(const QString &settled) const;
    /// The history's board from which steps name the coming map; -1 while none does.
    qsizetype From() const { return m_from; }

    /// A map selection's picture started decoding; `step` is kept once it is whole.
    void Chosen(const QString &path, const BoardStep &step);
    /// A restore's header chose this picture and it started decoding; the restore has shown it.
    void ChosenByRestore(const QString &path);
    /// The restore's step was kept as history board `index`.
    void RestoreKept(qsizetype index);
    /// An undo or redo to history board `index` leads to this map, whose picture decodes now.
    void Returned(const QString &path, qsizetype index);
    /// The picture decoding will not name the board: a newer choice, an undo elsewhere.
    void Dropped();

    /// The picture decoding is whole.
    Outcome Loaded();
    /// The picture at `path` turned out damaged; the board names `settled`.
    Outcome Failed(const QString &path);

    /// Maps the restore under way has shown already (its headers may repeat the same map).
    void StartRestore() { m_restored.clear(); }
    void RestoreShown(const QString &path) { m_restored.insert(path); }
    bool RestoreHasShown(const QString &path) const { return m_restored.contains(path); }

private:
    State m_state = State::Shown;
    QString m_path;
    std::optional<BoardStep> m_step;
    qsizetype m_from = -1;
    QSet<QString> m_restored;
};
