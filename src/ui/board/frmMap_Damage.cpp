// The damage dialog of the board window.
#include "board/frmMap.h"

#include "damage/frmDamage.h"

void frmMap::cmdDamage_Click()
{
    {
        frmDamage dlg(m_base, m_platform, this);
        addUndoKeys(&dlg, [&dlg] { dlg.ShowBoard(); });
        dlg.exec();
    }
    boardChanged(); // each press in the dialog is a step of its own
}
