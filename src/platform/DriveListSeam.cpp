/*
 * Finds the drives among the mounted volumes and tests whether one can be opened, asking the
 * system at every call and keeping nothing.
 */
#include "platform/DriveListSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QStringList QtDriveList::Drives()
{
    QStringList drives{QStringLiteral("/")};
    QStringList others;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid())
            continue;
        const QString root = volume.rootPath();
        if (root != u"/" && !others.contains(root))
            others.append(root);
    }
    // "/" is kept out of the sort so that it stays first.
    others.sort();
    drives += others;
    return drives;
}

bool QtDriveList::IsReady(const QString &drive)
{
    const QFileInfo info(drive);
    return info.isDir() && info.isReadable() && QDir(drive).isReadable();
}
