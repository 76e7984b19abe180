// The unit-data dialogs of the board window: registration and data view.
#include "board/frmMap.h"

void frmMap::cmdRegist_Click()
{
}

void frmMap::cmdData_Click()
{
}
