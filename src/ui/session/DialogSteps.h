#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class BoardSession;
class QWidget;

/// Undo and redo inside a dialog over the board: Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z) reach only
/// the steps made in this opening of the dialog, and what the dialog shows beside the board
/// (a box's remainder, a hint) comes back with each of them. The board window's earlier steps
/// are undone from the board window.
class DialogSteps : public QObject {
    Q_OBJECT
public:
    /// What a dialog shows beside the board, as it puts it back: its texts in its own order.
    using View = QStringList;

    /// `follow` brings the dialog's lists in line with the board after an undo or redo;
    /// `show` then puts a view back.
    DialogSteps(BoardSession &session, QWidget *dialog, std::function<void()> follow,
                std::function<void(const View &)> show);

    /// A press of the dialog was kept as a step: the view before and after it.
    void Made(const View &before, const View &after);

    void Undo();
    void Redo();

private:
    BoardSession &m_session;
    std::function<void()> m_follow;
    std::function<void(const View &)> m_show;
    qsizetype m_floor;       ///< the history's board when the dialog opened: undo stops there
    bool m_ownsRedo = false; ///< the steps to redo are this opening's (a step of it cut off the others)
    std::vector<std::pair<View, View>> m_views; ///< before and after each step since the floor
};
