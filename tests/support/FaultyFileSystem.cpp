/*
 * Builds places on the real file system where a write fails, so that writers are tested against
 * genuine errors and not simulated ones. The FaultyPlace constructor chooses the paths, writes the
 * old file and only then puts the fault on, since a full or read-only mount could not take that
 * file any more. A test checks isReady(), takes a snapshot, holds the result of arm() during the
 * write, and compares a second snapshot. Mounts and limits are undone by destructors, so their
 * scope decides how long a fault lasts.
 */
#include "support/FaultyFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace FaultyFileSystem {

namespace {

QString lastError()
{
    // errno holds only until the next failing call, so this must run directly after the call being
    // reported.
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Longer than the 255 bytes of a name on the usual Linux file systems.
QString tooLongName(const QString &tail)
{
    // The 300 one-byte letters are already 45 over that limit, so an empty tail, as used for the
    // folder, fails too.
    return QString(300, u'n') + tail;
}

// The size limit sits below anything a writer under test puts out, so the first write is cut
// short and the next one fails.
constexpr rlim_t kSizeLimit = 4;

} // namespace

bool IsRoot()
{
    return geteuid() == 0;
}

TmpfsMount::TmpfsMount(const QString &size) : m_size(size)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = "size=" + m_size.toLatin1();
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_error = QStringLiteral("mount tmpfs: ") + lastError();
        return;
    }
    m_mounted = true;
}

TmpfsMount::~TmpfsMount()
{
    // This body runs before m_dir is destroyed, so the mount is gone when QTemporaryDir removes
    // the folder; a mount point cannot be removed while in use.
    if (!m_mounted)
        return;
    const QByteArray path = QFile::encodeName(m_dir.path());
    // A file still open somewhere must not leave the mount behind.
    if (::umount2(path.constData(), 0) != 0)
        ::umount2(path.constData(), MNT_DETACH);
}

bool TmpfsMount::fill()
{
    QFile filler(m_dir.filePath(QStringLiteral("filler")));
    // Unbuffered, so that write() itself reports the full disk; a buffered QFile would accept
    // bytes that have not reached the file system.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // A 64k mount takes at most 16 of these blocks, so filling it ends quickly.
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    // Whatever is left of the last block as well.
    while (filler.write(block.constData(), 1) > 0) {
    }
    return true;
}

bool TmpfsMount::remountReadOnly()
{
    const QByteArray options = "size=" + m_size.toLatin1();
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                options.constData()) != 0) {
        m_error = QStringLiteral("remount read-only: ") + lastError();
        return false;
    }
    return true;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        return;
    rlimit small = m_saved;
    // Only the soft limit is lowered: a process without privileges may raise that again up to the
    // hard limit, which the destructor relies on.
    small.rlim_cur = bytes;
    // The signal is ignored before the limit takes hold, so no write in between can kill the
    // process.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // The reverse order of the constructor: the limit goes first, while SIGXFSZ is still ignored.
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}

FaultyPlace::FaultyPlace(WriteFault fault, const QString &fileName, const QByteArray &oldContent)
    : m_fault(fault), m_oldContent(oldContent)
{
    if (!m_root.isValid()) {
        m_skipReason = QStringLiteral("no temporary folder");
        return;
    }
    const QDir root(m_root.path());
    m_folder = m_root.path();
    m_target = root.filePath(fileName);
    m_oldFile = m_target;
    switch (fault) {
    case WriteFault::FolderAtTarget:
        // The inner folder keeps the one at the target from being empty, so a plain rmdir cannot
        // clear it away.
        if (!root.mkpath(fileName + QStringLiteral("/inner"))) {
            m_skipReason = QStringLiteral("cannot make the folder");
            return;
        }
        m_oldFile = root.filePath(QStringLiteral("old-") + fileName);
        break;
    case WriteFault::MissingFolder:
        m_folder = root.filePath(QStringLiteral("missing"));
        m_target = m_folder + u'/' + fileName;
        m_oldFile = root.filePath(fileName);
        break;
    case WriteFault::NameTooLong:
        // The save is given the name itself; a fixed name fails in a folder named too long.
        m_target = root.filePath(tooLongName(fileName));
        // m_oldFile keeps the path set before the switch, a neighbour with the ordinary name.
        m_folder = root.filePath(tooLongName(QString()));
        break;
    case WriteFault::SizeLimit:
        // Nothing to build here; the limit comes with arm(), after the old file has been written
        // in full.
        break;
    case WriteFault::FullDisk:
    case WriteFault::ReadOnly:
        if (!IsRoot()) {
            m_skipReason = QStringLiteral("mounting a file system needs root");
            return;
        }
        m_mount = std::make_unique<TmpfsMount>();
        if (!m_mount->isMounted()) {
            m_skipReason = m_mount->errorString();
            return;
        }
        m_folder = m_mount->path();
        m_target = QDir(m_folder).filePath(fileName);
        m_oldFile = m_target;
        break;
    }
    if (!writeFile(m_oldFile, m_oldContent)) {
        m_skipReason = QStringLiteral("cannot write the old file");
        return;
    }
    if (fault == WriteFault::FullDisk && !m_mount->fill()) {
        m_skipReason = QStringLiteral("cannot fill the file system");
        return;
    }
    if (fault == WriteFault::ReadOnly && !m_mount->remountReadOnly()) {
        m_skipReason = m_mount->errorString();
        return;
    }
    m_ready = true;
}

QMap<QString, QByteArray> FaultyPlace::snapshot() const
{
    QMap<QString, QByteArray> files;
    // The mount has a temporary folder of its own, not one below m_root, so the walk must start
    // there.
    const QString top = m_mount ? m_mount->path() : m_root.path();
    QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An unreadable file still gets an entry, so losing access to it shows up as a difference.
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

std::unique_ptr<FileSizeLimit> FaultyPlace::arm() const
{
    if (m_fault != WriteFault::SizeLimit)
        return nullptr;
    return std::make_unique<FileSizeLimit>(kSizeLimit);
}

const char *FaultName(WriteFault fault)
{
    switch (fault) {
    case WriteFault::FolderAtTarget:
        return "folder at the target";
    case WriteFault::MissingFolder:
        return "missing folder";
    case WriteFault::FullDisk:
        return "full file system";
    case WriteFault::SizeLimit:
        return "file size limit";
    case WriteFault::ReadOnly:
        return "read-only file system";
    case WriteFault::NameTooLong:
        return "name too long";
    }
    return "?";
}

} // namespace FaultyFileSystem
