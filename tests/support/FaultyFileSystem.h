#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

/// Places where writing a file fails for real, for the tests of every writer. Tests run as
/// root, so a read-only mode bit stops nothing: the faults come from the file system itself.
namespace FaultyFileSystem {

/// True when this process may mount file systems and so build every fault.
bool IsRoot();

/// A small tmpfs mounted over a fresh folder for the object's lifetime.
class TmpfsMount {
public:
    explicit TmpfsMount(const QString &size = QStringLiteral("64k"));
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString errorString() const { return m_error; }

    /// Writes a filler file until the file system has no block left.
    bool fill();
    /// Makes the file system read-only; the files on it stay readable.
    bool remountReadOnly();

private:
    QTemporaryDir m_dir;
    QString m_size;
    bool m_mounted = false;
    QString m_error;
};

/// Limits the size of every file this process writes (RLIMIT_FSIZE), with SIGXFSZ ignored so
/// a write past the limit fails with EFBIG instead of killing the test. Restored when destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

enum class WriteFault {
    FolderAtTarget, ///< a folder stands where the file goes
    MissingFolder,  ///< the folder of the file does not exist
    FullDisk,       ///< a tmpfs with no block left
    SizeLimit,      ///< a file size limit below what is written
    ReadOnly,       ///< a tmpfs remounted read-only
    NameTooLong,    ///< a name longer than the 255 bytes a file system takes
};

/// A file of a fixed name that cannot be written, with an old file that must stay as it was.
/// Two views: target() for writers that are given a full path (the save), and folder() for
/// writers that put a fixed name into a folder (the settings file, the autosave), where
/// folder()/fileName fails in the same way.
class FaultyPlace {
public:
    FaultyPlace(WriteFault fault, const QString &fileName, const QByteArray &oldContent);

    /// False when the fault cannot be built here (not root, or mounting refused).
    bool isReady() const { return m_ready; }
    QString skipReason() const { return m_skipReason; }

    QString target() const { return m_target; }
    QString folder() const { return m_folder; }

    /// The old file (the target itself where one can stand there, else a neighbour) and the
    /// bytes it must keep.
    QString oldFile() const { return m_oldFile; }
    QByteArray oldContent() const { return m_oldContent; }

    /// Every file below the place with its bytes: a failed write must leave this unchanged,
    /// its temporary file included.
    QMap<QString, QByteArray> snapshot() const;

    /// Turns the fault on for the scope of the returned object (only the size limit needs it,
    /// so that nothing but the write under test is limited).
    [[nodiscard]] std::unique_ptr<FileSizeLimit> arm() const;

private:
    WriteFault m_fault;
    QTemporaryDir m_root;
    std::unique_ptr<TmpfsMount> m_mount;
    QString m_target;
    QString m_folder;
    QString m_oldFile;
    QByteArray m_oldContent;
    bool m_ready = false;
    QString m_skipReason;
};

/// The test row name of a fault.
const char *FaultName(WriteFault fault);

} // namespace FaultyFileSystem
