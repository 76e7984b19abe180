#include "core/boardlog/Autosave.h"

#include "core/boardlog/GameRecord.h"
#include "core/common/FileLimits.h"
#include "core/common/FileSafety.h"
#include "core/common/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Autosave::Autosave() = default;
Autosave::~Autosave() = default;

QString Autosave::FileName()
{
    return QStringLiteral("autosave.log");
}

QString Autosave::PreviousFileName()
{
    return QStringLiteral("autosave.prev.log");
}

QString Autosave::PathIn(const QString &programFolder)
{
    return SettingsFile::ProgramFolderWithSeparator(programFolder) + FileName();
}

QString Autosave::PreviousPath(const QString &autosavePath, int age)
{
    QString stem = QFileInfo(autosavePath).fileName();
    stem.chop(4); // ".log"
    const QString name = age <= 1 ? stem + QStringLiteral(".prev.log") : stem + QStringLiteral(".prev%1.log").arg(age);
    return QFileInfo(autosavePath).dir().filePath(name);
}

std::optional<BoardLogMessage> Autosave::Failed(const QString &path, const QString &why)
{
    if (m_failureTold)
        return std::nullopt;
    m_failureTold = true;
    return BoardLogMessage{QCoreApplication::translate(
                               "Autosave", "盤面を自動保存できませんでした。\n%1\n理由：%2\n"
                                           "このメッセージは一度だけ表示します。盤面は「盤面保存」で保存して下さい。")
                               .arg(QDir::toNativeSeparators(path), why),
                           QCoreApplication::translate("Autosave", "自動保存"), BoardLogMessage::Kind::Warning};
}

std::optional<BoardLogMessage> Autosave::Keep(const QString &path, const QByteArray &bytes)
{
    if (!NeedsWrite(bytes))
        return std::nullopt;
    keepPreviousRun(path);
    QString why;
    if (!FileSafety::WriteOwnFile(path, bytes, &why))
        return Failed(path, why);
    Written(bytes);
    return std::nullopt;
}

std::optional<BoardLogMessage> Autosave::KeepIn(const QString &programFolder, const QByteArray &bytes)
{
    if (!NeedsWrite(bytes))
        return std::nullopt;
    if (m_path.isEmpty())
        claim(programFolder);
    if (const auto failed = Keep(m_path, bytes))
        return failed;
    return std::exchange(m_notice, std::nullopt);
}

void Autosave::claim(const QString &programFolder)
{
    const QString usual = PathIn(programFolder);
    for (int n = 1; n <= kInstances; ++n) {
        const QString path =
            n == 1 ? usual
                   : SettingsFile::ProgramFolderWithSeparator(programFolder) + QStringLiteral("autosave.%1.log").arg(n);
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        // A game runs for hours: only a lock whose program is gone is stale, never an old one.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_path = path;
            if (n > 1)
                m_notice = BoardLogMessage{
                    QCoreApplication::translate(
                        "Autosave",
                        "このフォルダの自動保存ファイル（%1）は、同時に動いている別のプログラムが使っています。\n"
                        "このプログラムの盤面は %2 に自動保存します。")
                        .arg(QFileInfo(usual).fileName(), QFileInfo(path).fileName()),
                    QCoreApplication::translate("Autosave", "自動保存"), BoardLogMessage::Kind::Information};
            return;
        }
        // No lock can be made here at all (a read-only folder, a full disk): the write will
        // say why; taking another name would not help.
        if (lock->error() != QLockFile::LockFailedError)
            break;
    }
    m_path = usual;
}

void Autosave::keepPreviousRun(const QString &path)
{
    if (m_previousKept)
        return;
    m_previousKept = true;
    // Each log's record goes with it, so that every board kept aside keeps its own record and
    // no record is left beside a log it does not belong to.
    const QString record = GameRecord::PathFor(path);
    // Only a file of our own is kept: a planted link, a FIFO or a huge file is simply replaced,
    // and the record beside it goes (a rename or an unlink never follows a link).
    const QFileInfo current(path);
    if (!current.isFile() || current.isSymLink() || current.size() > FileLimits::kBoardLogBytes) {
        if (QFileInfo(record).isSymLink() || QFileInfo(record).isFile())
            QFile::remove(record);
        return;
    }
    // Each earlier run moves one place back and the oldest goes. A rename replaces its target
    // and never follows a link, so nothing planted under these names is written through.
    const auto present = [](const QString &name) { return QFileInfo(name).exists() || QFileInfo(name).isSymLink(); };
    for (int age = kPreviousRuns; age > 1; --age) {
        const QString younger = PreviousPath(path, age - 1);
        if (present(younger))
            std::rename(QFile::encodeName(younger).constData(), QFile::encodeName(PreviousPath(path, age)).constData());
        const QString youngerRecord = GameRecord::PathFor(younger);
        const QString olderRecord = GameRecord::PathFor(PreviousPath(path, age));
        if (present(youngerRecord))
            std::rename(QFile::encodeName(youngerRecord).constData(), QFile::encodeName(olderRecord).constData());
        else if (present(olderRecord))
            QFile::remove(olderRecord); // a log that had none takes that place
    }
    const QString aside = PreviousPath(path, 1);
    const QString recordAside = GameRecord::PathFor(aside);
    // The record is renamed, not linked: this run's record is written anew under its name.
    if (QFileInfo(record).isFile() && !QFileInfo(record).isSymLink())
        std::rename(QFile::encodeName(record).constData(), QFile::encodeName(recordAside).constData());
    else if (present(record))
        QFile::remove(record);
#ifdef Q_OS_UNIX
    // A second name for the file as it is: the write below puts a new file under the
    // autosave's name, so this one keeps the previous run's bytes without copying them,
    // also on a full disk.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
        return;
#endif
    const FileLimits::BoundedRead previous = FileLimits::ReadBounded(path, FileLimits::kBoardLogBytes);
    // A failure here leaves the previous file where it was; the write below then replaces it.
    if (previous.ok)
        FileSafety::WriteOwnFile(aside, previous.bytes);
}
