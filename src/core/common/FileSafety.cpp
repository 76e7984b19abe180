#include "core/common/FileSafety.h"

#include "core/common/TextFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace FileSafety {

bool WriteOwnFile(const QString &path, const QByteArray &bytes, QString *errorString)
{
    // The save itself would follow the link to its target; removing the link first makes
    // the rename that completes the save put a file of our own in its place.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        if (errorString)
            *errorString = QStringLiteral("シンボリックリンクを置き換えられません。");
        return false;
    }
    return TextFile::WriteBytes(path, bytes, errorString);
}

void SyncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

} // namespace FileSafety
