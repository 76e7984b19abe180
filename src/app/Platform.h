#pragma once

#include <QString>

class MessageBoxSeam;
class FileDialogSeam;
class DriveListSeam;

/// The few things a test cannot do for real, handed to every form when it is built.
struct Platform {
    MessageBoxSeam &messages;
    FileDialogSeam &fileDialog;
    DriveListSeam &drives;
    QString programFolder;   ///< the folder of the executable, as Qt gives it (no trailing "/")
};
