// The unit-data dialogs of the board window: registration and data view.
#include "board/frmMap.h"

#include "unitdata/frmRegist.h"
#include "unitdata/frmShow.h"

#include <QListWidget>

void frmMap::cmdRegist_Click()
{
    {
        frmRegist dlg(m_base, m_platform, this);
        dlg.exec();
    }
    autosave(); // registration and deletion write the unit data directly
}

void frmMap::cmdData_Click()
{
    frmShow dlg(m_base, m_platform, lstMech->currentRow(), this);
    dlg.exec();
}
