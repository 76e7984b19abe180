// The damage dialog of the board window.
#include "ui/board/frmMap.h"

#include "ui/damage/frmDamage.h"

void frmMap::cmdDamage_Click()
{
    {
        frmDamage dlg(m_base, m_platform, this);
        addUndoKeys(&dlg, [&dlg] { dlg.ShowBoard(); });
        dlg.exec();
    }
    boardChanged(); // each press in the dialog is a step of its own
}
