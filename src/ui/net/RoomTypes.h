#pragma once

#include <QString>

// What the window side of network play says about a room: where it is and what the seat is
// doing. The seat's own library has the same two; at the seat's arrival this header includes
// its own and the rest stays as it is.

/// Where a seat takes its place: the server (`nats://host:4222` or `tls://host:4222`), the
/// room's name, the player's name and, where the server wants one, a password or token.
struct RoomAddress {
    QString url;
    QString room;
    QString player;
    QString secret; ///< never kept in a file; only the desktop's secret store keeps it
};

/// The seat in its room, as it reports it.
enum class RoomState {
    Connected,    ///< in the room, following its steps
    Reconnecting, ///< in the room, the server out of reach for now
    Left,         ///< not in a room
};
