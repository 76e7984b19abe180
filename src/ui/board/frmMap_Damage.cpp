// The damage dialog of the board window.
#include "ui/board/frmMap.h"

#include "ui/damage/frmDamage.h"

void frmMap::cmdDamage_Click()
{
    // Each press in the dialog is a step of its own, and the window follows it at once.
    frmDamage dlg(m_base, m_platform, this);
    dlg.exec();
}
