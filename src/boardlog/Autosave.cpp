/*
 * Writes the board's bytes to the autosave file when they differ from the last ones kept, after
 * copying the previous run's file aside. Two flags limit the copy and the failure message to once
 * per object, while the remembered bytes decide whether a write is due.
 */
#include "boardlog/Autosave.h"

#include "app/SettingsFile.h"
#include "app/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

std::optional<BoardLogMessage> Autosave::Failed(const QString &path, const QString &why)
{
    if (m_failureTold)
        return std::nullopt;
    m_failureTold = true;
    return BoardLogMessage{QStringLiteral("盤面を自動保存できませんでした。\n%1\n理由：%2\n"
                                          "このメッセージは一度だけ表示します。盤面は「盤面保存」で保存して下さい。")
                               .arg(QDir::toNativeSeparators(path), why),
                           QStringLiteral("自動保存"), BoardLogMessage::Kind::Warning};
}

std::optional<BoardLogMessage> Autosave::Keep(const QString &path, const QByteArray &bytes)
{
    if (!NeedsWrite(bytes))
        return std::nullopt;
    // Must come before the write, which replaces the file this copies.
    keepPreviousRun(path);
    QString why;
    if (!TextFile::WriteBytes(path, bytes, &why))
        return Failed(path, why);
    // Reached only after a successful write; marking the bytes earlier would make a retry with the
    // same board be skipped.
    Written(bytes);
    return std::nullopt;
}

void Autosave::keepPreviousRun(const QString &path)
{
    if (m_previousKept)
        return;
    // Set before the copy is tried, even if there is no file: on a later call the path may hold
    // this run's board, and copying that would overwrite the previous run's.
    m_previousKept = true;
    QFile previous(path);
    if (!previous.exists() || !previous.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = previous.readAll();
    const QString aside = QFileInfo(path).dir().filePath(PreviousFileName());
    // A failure here leaves the previous file where it was; the write below then replaces it.
    TextFile::WriteBytes(aside, bytes);
}
