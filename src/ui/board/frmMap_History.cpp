// Undo, redo and the game's record of the board window, and how the window follows every
// change of the board.
#include "ui/board/frmMap.h"

#include "core/session/GHMW_base.h"
#include "platform/Platform.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmRecord.h"
#include "ui/net/RoomPort.h"

#include <QAction>
#include <QShortcut>

bool frmMap::commit(const BoardStep &step, const Board &after)
{
    return session().apply(step, after);
}

void frmMap::session_Changed(const BoardChange &change)
{
    // Only what changed is shown again: a step shares every other piece with the board before.
    for (int i = 0; i < kPieceCount; ++i) {
        if (!board().state.pieces.SharesWith(change.before.state.pieces, int(i)))
            showPiece(i);
    }
    showNames();
    showTurn();
    showHeat();
    showEditMenu();
    autosave();
    // Last: a picture that cannot be read is a change of its own (the board names it anyway).
    if (change.picture == BoardChange::Picture::Load) {
        const QString path = session().map().coming();
        if (!showMap(path))
            session().mapFailed(path);
    } else if (change.picture == BoardChange::Picture::Clear && !picMap->PictureSize().isEmpty()) {
        picMap->ClearPicture(); // back before the first map: the board names none to show
    } else if (inRoom() && board().mapFile != change.before.mapFile) {
        showRoomMap(board().mapFile, m_room->PictureFor(board().mapFile));
    }
}

void frmMap::mnuUndo_Click()
{
    session().undo();
}

void frmMap::mnuRedo_Click()
{
    session().redo();
}

void frmMap::showEditMenu()
{
    // A piece's name is the user's text: an "&" in it is shown, not taken as a mnemonic.
    const auto plain = [](QString text) { return text.replace(u'&', QStringLiteral("&&")); };
    // A shared board's menu names the room's last step, whoever made it.
    const BoardSession &s = session();
    mnuUndo->setText(plain(s.undoText()));
    mnuUndo->setEnabled(s.canUndo());
    mnuRedo->setText(plain(s.redoText()));
    mnuRedo->setEnabled(s.canRedo());
    // In a room the window's link may name whose step the items take back or make again.
    if (inRoom()) {
        if (const QString undo = m_room->UndoText(); !undo.isEmpty())
            mnuUndo->setText(plain(undo));
        if (const QString redo = m_room->RedoText(); !redo.isEmpty())
            mnuRedo->setText(plain(redo));
    }
}

void frmMap::mnuRecord_Click()
{
    if (!m_record) {
        m_record = new frmRecord(m_base, m_platform, this);
        addUndoKeys(m_record);
    }
    m_record->ShowRecord();
    if (!m_record->isVisible())
        placeBeside(m_record);
    m_record->show();
    m_record->raise();
    m_record->activateWindow();
}

void frmMap::addUndoKeys(QWidget *window)
{
    const auto add = [&](const QKeySequence &keys, void (frmMap::*handler)()) {
        auto *shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), &frmMap::mnuUndo_Click);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), &frmMap::mnuRedo_Click);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &frmMap::mnuRedo_Click);
}
