// Linked with the program's own main() into gh_board_one_supplier: the program as it is but
// for one thread making its map picture's memory present, the way before four, so that
// window-load.sh times the board window's load against itself.
#include "picture/MapPicture.h"

namespace {
const bool kOneSupplier = (MapPicture::SetSupplyThreads(1), true);
}
