// Linked with the program's own main() into gh_board_small_pages: the program as it is but for
// its map picture's memory in 4 KB pages instead of 2 MB ones, so that window-load.sh times
// the board window's load against itself.
#include "picture/MapPicture.h"

namespace {
const bool kSmallPages = (MapPicture::SetSupply(MapPicture::Supply::AheadOnOwnThread), true);
}
