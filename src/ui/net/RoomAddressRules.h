#pragma once

#include "ui/net/RoomTypes.h"

#include <QString>

#include <optional>

/// What the connect dialog checks before a seat tries the server: a server address the seat
/// can reach, a room's name the server takes as a stream's and a subject's, and a player's name.
namespace RoomAddressRules {

/// Longest room and player name, in characters: the server takes longer ones, but every
/// player sees them in a window and the room's name stands in the server's names.
inline constexpr int kNameLength = 32;

/// The first fault found, the field it lies in and the message that names it.
struct Fault {
    enum class Field { Server, Room, Player };
    Field field;
    QString message;
};

/// The address as the seat takes it: the server and the player's name without the blanks
/// around them, the room's name as typed (a blank in it is a fault).
RoomAddress Tidy(const RoomAddress &typed);

/// Nothing when `address` (tidied) will do; the password is the server's to judge.
std::optional<Fault> Check(const RoomAddress &address);

/// The secret store's key of the address's password: one a player and server, whatever the
/// room.
QString SecretKey(const RoomAddress &address);

} // namespace RoomAddressRules
