// Saving and restoring the board of the board window.
#include "board/frmMap.h"

void frmMap::cmdSave_Click()
{
}

void frmMap::cmdLoad_Click()
{
}
