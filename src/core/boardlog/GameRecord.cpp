#include "core/boardlog/GameRecord.h"

#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace GameRecord {

QString PathFor(const QString &logPath)
{
    const QString suffix = QStringLiteral(".record.txt");
    if (logPath.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive))
        return logPath.chopped(4) + suffix;
    return logPath + suffix;
}

std::optional<BoardLogMessage> Write(const QString &path, const QList<RecordLine> &record)
{
    return WriteLines(path, RecordTexts(record));
}

std::optional<BoardLogMessage> WriteLines(const QString &path, const QStringList &lines)
{
    QString why;
    if (TextFile::WriteLines(path, lines, &why))
        return std::nullopt;
    return BoardLogMessage{QStringLiteral("行動記録を保存できませんでした。\n%1\n理由：%2\n"
                                          "既存のファイルは変更されていません。")
                               .arg(QDir::toNativeSeparators(path), why),
                           QStringLiteral("行動記録"), BoardLogMessage::Kind::Error};
}

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF", 3);

} // namespace

std::optional<BoardLogMessage> RecordFile::Keep(const QString &path, const QList<RecordLine> &record)
{
    const QString newest = record.isEmpty() ? QString() : record.last().text;
    if (record.size() == m_lines && newest == m_newest)
        return std::nullopt;
    // Lines are added behind the record, or its newest one replaced (a merged press), or the
    // whole record replaced (a restore): only the first case appends.
    const bool grew = m_lines > 0 && record.size() > m_lines && record[m_lines - 1].text == m_newest;
    if (grew) {
        const QStringList added = RecordTexts(record.mid(m_lines));
        QByteArray bytes = TextFile::EncodeLines(added);
        const bool addedUtf8 = bytes.startsWith(kByteOrderMark);
        if (m_utf8 && !addedUtf8)
            bytes = (added.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        else if (addedUtf8 && m_utf8)
            bytes.remove(0, kByteOrderMark.size());
        QFile file(path);
        if ((!addedUtf8 || m_utf8) && file.open(QIODevice::WriteOnly | QIODevice::Append) &&
            file.write(bytes) == bytes.size() && file.flush()) {
            m_lines = record.size();
            m_newest = newest;
            return std::nullopt;
        }
    }
    if (const auto failed = Write(path, record))
        return failed;
    m_lines = record.size();
    m_newest = newest;
    m_utf8 = TextFile::EncodeLines(RecordTexts(record)).startsWith(kByteOrderMark);
    return std::nullopt;
}

std::optional<QList<RecordLine>> Read(const QString &path, bool *tooBig)
{
    if (tooBig)
        *tooBig = false;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const FileLimits::BoundedRead read = FileLimits::ReadBounded(path, FileLimits::kRecordBytes);
    if (tooBig)
        *tooBig = read.tooBig;
    if (!read.ok)
        return std::nullopt;
    return RecordFromTexts(TextFile::DecodeLines(read.bytes));
}

QString LeftAside(const QString &path)
{
    return QStringLiteral("（行動記録「%1」は大きすぎるため読み込みませんでした。読み込めるのは %2 までです。）")
        .arg(QFileInfo(path).fileName(), FileLimits::SizeText(FileLimits::kRecordBytes));
}

QString SaveTitle()
{
    return QStringLiteral("行動記録保存");
}

QString SaveFilter()
{
    return QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt");
}

QString SaveExt()
{
    return QStringLiteral("txt");
}

} // namespace GameRecord
