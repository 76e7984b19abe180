#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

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

/// A new file for `path`, written whole under a temporary name in its folder and put in place
/// only by Commit(): a failure anywhere before leaves whatever is at `path` as it was, and the
/// temporary goes with the object. The temporary is made exclusively and never through a
/// link, and the rename that completes it replaces a link found at `path` instead of
/// following it, so nothing planted under either name gets the bytes.
class StagedFile {
public:
    explicit StagedFile(const QString &path);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    /// Writes and syncs the bytes; false with why on failure.
    bool Write(const QByteArray &bytes, QString *why = nullptr);
    /// Gives the written file an extended attribute; false where the file system keeps none.
    bool SetAttribute(const char *name, const QByteArray &value);
    /// Puts the written file in place of `path` and makes the rename durable.
    bool Commit(QString *why = nullptr);
    /// The device and inode of the written file (valid after Write).
    dev_t Device() const { return m_device; }
    ino_t Inode() const { return m_inode; }

private:
    QString m_path;
    QByteArray m_temporary;
    int m_fd = -1;
    bool m_committed = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

/// Why the last system call failed, as a reason for a message.
QString LastError();

} // namespace FileSafety
