// The rename operation of the board window.
#include "ui/board/frmMap.h"

#include "core/board/BoardStep.h"
#include "core/board/PieceRename.h"
#include "core/session/GHMW_base.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/frmName.h"

#include <QListWidget>

// Works on a copy of the board and hands it to commit with the step describing the rename; board()
// is not edited directly here.
void frmMap::cmdName_Click()
{
    const int i = lstMech->currentRow();
    if (i < 0) {
        m_platform.messages.Show(this, PieceRename::NoPiece());
        return;
    }
    // Declared outside the block so the answer outlives the dialog, which is destroyed before the
    // board is copied.
    std::optional<PieceRename::Decision> decision;
    {
        frmName dialog(board().state.pieces[i], m_platform, this);
        dialog.exec();
        decision = dialog.Decision();
    }
    const QString before = board().Name(i);
    Board after = board();
    if (decision)
        PieceRename::Apply(*decision, after.state.pieces.edit(i), after.names[i]);
    // Taken after Apply, so the step carries the caption and colour as they stand in the edited
    // copy.
    const PieceState &piece = after.state.pieces[i];
    commit(BoardSteps::Rename(i, before, after.Name(i), piece.Caption, piece.BackColor), after);
}
