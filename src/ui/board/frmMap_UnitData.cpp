// The unit-data dialogs of the board window: registration and data view.
#include "ui/board/frmMap.h"

#include "ui/unitdata/frmRegist.h"
#include "ui/unitdata/frmShow.h"

#include <QListWidget>

void frmMap::cmdRegist_Click()
{
    {
        frmRegist dlg(m_base, m_platform, this);
        addUndoKeys(&dlg, [&dlg] { dlg.ShowBoard(); });
        dlg.exec();
    }
    boardChanged(); // registration and deletion are steps of their own
}

void frmMap::cmdData_Click()
{
    frmShow dlg(m_base, m_platform, lstMech->currentRow(), this);
    dlg.exec();
}
