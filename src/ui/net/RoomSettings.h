#pragma once

#include "ui/net/RoomTypes.h"

#include <QString>

#include <optional>

class SecretStoreSeam;

/// The connect dialog's last entries, kept in Qt's settings (UserSettings): the server, the
/// room and the player's name, and whether the password is to be kept. The password itself is
/// kept only in the desktop's secret store, never in the settings file.
namespace RoomSettings {

/// What the dialog opens with.
struct Preset {
    RoomAddress address; ///< its secret from the store, when one is kept and the store answers
    bool remember = false;
};

/// The kept entries; the password read from `store` when the player asked for it to be kept.
Preset Load(SecretStoreSeam *store);

/// Keeps the entries of a connect and, with `remember`, the password in `store` (without it,
/// any kept for the address goes). A store that does not answer keeps nothing: the message
/// that says so, or nothing when all was kept.
std::optional<QString> Keep(const RoomAddress &address, bool remember, SecretStoreSeam *store);

} // namespace RoomSettings
