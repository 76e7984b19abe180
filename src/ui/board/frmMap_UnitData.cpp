// The unit-data dialogs of the board window: registration and data view.
#include "ui/board/frmMap.h"

#include "ui/unitdata/frmRegist.h"
#include "ui/unitdata/frmShow.h"

#include <QListWidget>

void frmMap::cmdRegist_Click()
{
    // Registration and deletion are steps of their own, and the window follows them at once.
    frmRegist dlg(m_base, m_platform, this);
    dlg.exec();
}

void frmMap::cmdData_Click()
{
    frmShow dlg(m_base, m_platform, lstMech->currentRow(), this);
    dlg.exec();
}
