#pragma once

#include <QByteArray>
#include <QString>

/// Writing the program's own files (the autosave and the settings file) so that nothing
/// planted in the program folder can redirect them, and so that a finished save outlives a
/// power cut.
namespace FileSafety {

/// Writes one of the program's own files crash-safely, as TextFile::WriteBytes does; a
/// symbolic link found at `path` is replaced by the file instead of being written through,
/// so a link to another file never gets a board or a folder written into it.
bool WriteOwnFile(const QString &path, const QByteArray &bytes, QString *errorString = nullptr);

/// Makes the folder's entries of `path` durable: after the rename that completes a save, the
/// new name is only on disk once its folder is synced. Failures are ignored (the file itself
/// is already synced; some file systems cannot sync a folder).
void SyncFolderOf(const QString &path);

} // namespace FileSafety
