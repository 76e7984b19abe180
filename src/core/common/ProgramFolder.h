#pragma once

#include <QString>
#include <QStringList>

/// Which folder is the program folder: the one that holds the settings file GHCF.ini, the
/// catalogue, the autosave and, by default, the board logs. A program run from a folder the
/// user can write to (the build folder, a copy of its own) keeps them beside itself; one
/// installed for the whole system keeps them in the user's own data folder instead.
namespace ProgramFolder {

/// What the choice rests on: gathered from the system at startup, set by hand in a test.
struct Facts {
    QString executableFolder;              ///< the executable's own folder (no trailing "/")
    bool executableFolderWritable = false; ///< whether files can be created there
    QString dataFolder;                    ///< the user's own data folder for the program
};

/// The choice and what the user must be told about it.
struct Choice {
    QString folder;     ///< the program folder (no trailing "/")
    QStringList copied; ///< the example files put into the data folder by this start
    QString message;    ///< not empty: to show before the board comes up
};

/// The example files (catalogue and map) a data folder gets from the executable's folder.
QStringList ExampleFileNames();

/// True when the folder exists and files can be created in it.
bool IsWritable(const QString &folder);

/// The executable's folder when it is writable; otherwise the data folder, made when missing
/// and given each example file of the executable's folder that it lacks (a file of the same
/// name in any letter case counts, as the catalogue is found that way; nothing is ever
/// overwritten). When the data folder cannot be made, the executable's folder after all, so
/// that the catalogue and the map can still be read, with a message saying that settings and
/// the autosave cannot be kept.
Choice Choose(const Facts &facts);

} // namespace ProgramFolder
