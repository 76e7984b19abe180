#pragma once

#include <QString>

/// A room's name becomes a token of the server's subjects and the name of its stream, so it
/// holds none of the characters those give a meaning to.
namespace RoomName {

/// The longest name a room may have.
inline constexpr int kMaxChars = 32;

struct Check {
    bool ok = false;
    QString message; ///< why the name cannot name a room, for the user (empty when ok)
};

/// Whether `name` can name a room: 1 to 32 characters, no "*", ">", ".", no white space or
/// control character, no "/" or "\\" (the server keeps a stream in a folder of its name).
Check check(const QString &name);

} // namespace RoomName
