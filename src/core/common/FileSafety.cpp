/*
 * Writes files so that the old content stays in place until the new is complete. A StagedFile goes
 * through Write(), then SetAttribute() if wanted, then Commit(); the open descriptor and the
 * temporary name are the state these steps share, and the destructor clears away what was not
 * committed.
 */
#include "core/common/FileSafety.h"

#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace FileSafety {

bool WriteOwnFile(const QString &path, const QByteArray &bytes, QString *errorString)
{
    // The save itself would follow the link to its target; removing the link first makes
    // the rename that completes the save put a file of our own in its place.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        if (errorString)
            *errorString = QCoreApplication::translate("FileSafety", "シンボリックリンクを置き換えられません。");
        return false;
    }
    return TextFile::WriteBytes(path, bytes, errorString);
}

void SyncFolderOf(const QString &path)
{
    // The absolute path gives a bare file name a folder to open as well.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Reads errno, so it must be called before anything else that could change it.
QString LastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

StagedFile::StagedFile(const QString &path) : m_path(path)
{
}

// An empty temporary name means no file was created, so there is nothing to remove.
StagedFile::~StagedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

bool StagedFile::Write(const QByteArray &bytes, QString *why)
{
    const auto fail = [&] {
        if (why)
            *why = LastError();
        return false;
    };
    const QByteArray target = QFile::encodeName(m_path);
    // A fresh name each try: O_EXCL refuses anything already there, a planted link included.
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try, and after 17 tries that fails too.
        if (m_fd < 0 && (errno != EEXIST || attempt >= 16)) {
            // Clearing the name keeps the destructor from unlinking a file this object did not
            // create. errno is put back afterwards because fail() reads it.
            const int error = errno;
            m_temporary.clear();
            errno = error;
            return fail();
        }
    }
    for (qsizetype done = 0; done < bytes.size();) {
        // write() may take only part of the bytes; `done` carries the loop on from there.
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        done += n;
    }
    // The content must reach the disk before Commit() renames the file, or a power cut could leave
    // the new name on incomplete data.
    if (::fsync(m_fd) != 0)
        return fail();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return fail();
    // Both stay true after Commit(), since a rename keeps the inode.
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

bool StagedFile::SetAttribute(const char *name, const QByteArray &value)
{
#ifdef Q_OS_LINUX
    return m_fd >= 0 && ::fsetxattr(m_fd, name, value.constData(), size_t(value.size()), 0) == 0;
#else
    Q_UNUSED(name);
    Q_UNUSED(value);
    return false;
#endif
}

bool StagedFile::Commit(QString *why)
{
    // Also refuses a second Commit(), as the first one resets the descriptor.
    if (m_fd < 0 || m_temporary.isEmpty()) {
        if (why)
            *why = QCoreApplication::translate("FileSafety", "書き込みが済んでいません。");
        return false;
    }
    ::close(m_fd);
    // Keeps the destructor from closing a number that may by then belong to another file.
    m_fd = -1;
    // The rename swaps the file in one step. If it fails, m_committed stays false and the
    // destructor removes the temporary.
    if (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0) {
        if (why)
            *why = LastError();
        return false;
    }
    m_committed = true;
    SyncFolderOf(m_path);
    return true;
}

} // namespace FileSafety
