#pragma once

#include <QString>

#include <optional>

/// The settings file GHCF.ini in the program folder: one line, the working folder.
namespace SettingsFile {

/// The program folder with a "/" at its end ("/" itself stays "/").
QString ProgramFolderWithSeparator(const QString &programFolder);

/// Full path of the settings file for a program folder.
QString SettingsPath(const QString &programFolder);

/// The working folder at startup: the settings file's first line when it names a folder or
/// pattern that lists at least one ordinary file, else the program folder with its "/".
QString DecideWorkingFolder(const QString &programFolder);

/// The startup decision on the first line of a settings file that exists. `read` is false when
/// the file could not be read or ends before its first line.
QString DecideFromLine(const QString &programFolderWithSeparator, bool read, const QString &firstLine);

/// The first line of a settings file; nothing when the file cannot be read, ends before its
/// first line, or when that line is longer than any path can be (the rest is never read).
std::optional<QString> ReadFirstLine(const QString &path);

/// True when a listing of the text taken as a file pattern finds an ordinary, visible file.
bool PatternListsAFile(const QString &pattern);

/// Writes the settings file so that it holds exactly one line, the folder text.
bool Write(const QString &programFolder, const QString &folderText, QString *errorString);

} // namespace SettingsFile
