#pragma once

// What the window side of network play says about a room, where it is and what the seat is
// doing, are the seat's own types.
#include "net/RoomAddress.h"
