// Undo, redo and the game's record of the board window.
#include "ui/board/frmMap.h"

#include "core/board/MapRules.h"
#include "core/session/GHMW_base.h"
#include "platform/Platform.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmRecord.h"

#include <QAction>
#include <QShortcut>

void frmMap::commit(const BoardStep &step)
{
    m_base.Commit(step);
    showEditMenu();
    if (m_record)
        m_record->ShowRecord();
    autosave();
}

void frmMap::boardChanged()
{
    showBoard();
    showEditMenu();
    if (m_record)
        m_record->ShowRecord();
    autosave();
}

void frmMap::mnuUndo_Click()
{
    if (m_base.history.CanUndo())
        showHistoryBoard(m_base.history.Undo());
}

void frmMap::mnuRedo_Click()
{
    if (m_base.history.CanRedo())
        showHistoryBoard(m_base.history.Redo());
}

void frmMap::showHistoryBoard(const Board &earlier)
{
    const QString settled = board().mapFile;
    // The map the history's boards lead to now: a restored or undone step's map still
    // decoding counts as shown; a selection still decoding is no step yet.
    const QString shown = m_base.mapComing.isEmpty() ? settled : m_base.mapComing;
    board() = earlier;
    // The board names its map; should the picture be gone, the rest of the step still comes
    // back and the user is told why the picture does not. Until the picture is whole the
    // board names the map shown before it.
    if (board().mapFile != shown) {
        letPendingMapGo();
        if (MapRules::HasFolder(board().mapFile)) {
            if (showMap(earlier.mapFile)) {
                m_pendingMap->from = m_base.history.Index();
                m_pendingMap->named = true;
                m_base.mapComing = earlier.mapFile;
                board().mapFile = settled;
            }
        } else if (!picMap->PictureSize().isEmpty()) {
            picMap->ClearPicture(); // back before the first map: the board names none to show
        }
    } else if (!m_base.mapComing.isEmpty()) {
        board().mapFile = settled;
    }
    boardChanged();
}

void frmMap::showEditMenu()
{
    // A piece's name is the user's text: an "&" in it is shown, not taken as a mnemonic.
    const auto plain = [](QString text) { return text.replace(u'&', QStringLiteral("&&")); };
    mnuUndo->setText(plain(m_base.history.UndoText()));
    mnuUndo->setEnabled(m_base.history.CanUndo());
    mnuRedo->setText(plain(m_base.history.RedoText()));
    mnuRedo->setEnabled(m_base.history.CanRedo());
}

void frmMap::mnuRecord_Click()
{
    if (!m_record) {
        m_record = new frmRecord(m_base, m_platform, this);
        addUndoKeys(m_record, [] {});
    }
    m_record->ShowRecord();
    m_record->show();
    m_record->raise();
    m_record->activateWindow();
}

void frmMap::addUndoKeys(QWidget *dialog, const std::function<void()> &follow)
{
    const auto add = [&](const QKeySequence &keys, void (frmMap::*handler)()) {
        auto *shortcut = new QShortcut(keys, dialog);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, handler, follow] {
            (this->*handler)();
            follow();
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), &frmMap::mnuUndo_Click);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), &frmMap::mnuRedo_Click);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &frmMap::mnuRedo_Click);
}
