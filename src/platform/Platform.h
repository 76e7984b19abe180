#pragma once

#include <QString>

class MessageBoxSeam;
class FileDialogSeam;
class DriveListSeam;
class SecretStoreSeam;

/// The few things a test cannot do for real, handed to every form when it is built.
struct Platform {
    MessageBoxSeam &messages;
    FileDialogSeam &fileDialog;
    DriveListSeam &drives;
    QString programFolder; ///< settings, catalogue and autosave (ProgramFolder::Choose; no trailing "/")
    /// Where a room's password is kept when the player asks for it; none: no store answers.
    SecretStoreSeam *secrets = nullptr;
};
