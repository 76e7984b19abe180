// The rename operation of the board window.
#include "board/frmMap.h"

#include "app/GHMW_base.h"
#include "app/MessageBoxSeam.h"
#include "app/Platform.h"
#include "board/PieceRename.h"
#include "board/frmName.h"

#include <QListWidget>

void frmMap::cmdName_Click()
{
    const int i = lstMech->currentRow();
    if (i < 0) {
        m_platform.messages.Show(this, PieceRename::NoPieceMessage(), PieceRename::MessageTitle(),
                                 MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
        return;
    }
    PieceState &piece = m_board.pieces[i];
    m_base.glPieceColor = piece.BackColor;
    m_base.gsPieceMark = piece.Caption;
    {
        frmName dialog(m_base, m_platform, this);
        dialog.exec();
    }
    // The colour is always written back: after Cancel it is the counter's own.
    piece.BackColor = m_base.glPieceColor;
    if (!m_base.gsPieceMark.isEmpty())
        piece.Caption = m_base.gsPieceMark;
    if (!m_base.gsNewName.isEmpty())
        lstMech->item(i)->setText(m_base.gsNewName);
    showPiece(i);
    autosave();
}
