// The rename operation of the board window.
#include "board/frmMap.h"

void frmMap::cmdName_Click()
{
}
