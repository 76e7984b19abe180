// The damage dialog of the board window.
#include "board/frmMap.h"

#include "damage/frmDamage.h"

void frmMap::cmdDamage_Click()
{
    {
        frmDamage dlg(m_base, m_platform, this);
        dlg.exec();
    }
    autosave(); // the dialog writes the unit data directly
}
