// The damage dialog of the board window.
#include "board/frmMap.h"

void frmMap::cmdDamage_Click()
{
}
