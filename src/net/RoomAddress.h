#pragma once

#include <QString>

/// Where a seat joins: the server, the room and who sits there.
struct RoomAddress {
    /// The server: nats://host:port, or tls://host:port for a connection whose certificate is
    /// checked; several, comma-separated, for a cluster.
    QString url;
    QString room;   ///< the room's name (RoomName::check)
    QString player; ///< the seat's name, on every line of the record it adds
    /// The server's password for this player; empty when the server asks for none. Kept
    /// only in memory.
    QString secret;
    /// A certificate file of the authority that signed the server's, for a server whose
    /// certificate the system does not know; empty: the system's own.
    QString caFile;
};

/// Where a seat stands with its room.
enum class RoomState {
    Connecting,   ///< joining: not yet at the room's board
    Connected,    ///< at the room's board, following every step
    Reconnecting, ///< the link dropped; trying again, the board as it was
    Left,         ///< no room: the board is an ordinary board of one's own
};
