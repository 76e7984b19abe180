// Undo, redo and the game's record of the board window, and how the window follows every
// change of the board.
#include "ui/board/frmMap.h"

#include "core/session/GHMW_base.h"
#include "platform/Platform.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmRecord.h"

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
    const BoardHistory &history = session().history();
    mnuUndo->setText(plain(history.UndoText()));
    mnuUndo->setEnabled(history.CanUndo());
    mnuRedo->setText(plain(history.RedoText()));
    mnuRedo->setEnabled(history.CanRedo());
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
