#pragma once

#include "core/board/BoardHistory.h"
#include "core/boardlog/BoardLogMessage.h"

#include <QString>

#include <optional>

/// The game's record kept with a board log: `game1.log` has its record in `game1.record.txt`
/// beside it, written by the same crash-safe writer and in the same encoding as the log. The
/// log itself is never touched, so it goes on working with everything that reads it.
namespace GameRecord {

/// The record file of a board log: its ".log" (any case) replaced by ".record.txt", or
/// ".record.txt" added when it has none.
QString PathFor(const QString &logPath);

/// Writes the record's lines crash-safely; nothing on success, else the message that says
/// what failed and why.
std::optional<BoardLogMessage> Write(const QString &path, const QList<RecordLine> &record);
/// The same for lines already turned into text (the record window saves the lines it shows).
std::optional<BoardLogMessage> WriteLines(const QString &path, const QStringList &lines);

/// How a record file is kept up to date as the game goes on: the lines it holds, its newest
/// line and whether it is UTF-8, so that lines added behind it are appended instead of the whole
/// record being written again at every step of a long game.
class RecordFile {
public:
    /// Brings the file at `path` in line with `record`: nothing when it already is, the new lines
    /// appended when the record only grew, the whole file written crash-safely otherwise.
    std::optional<BoardLogMessage> Keep(const QString &path, const QList<RecordLine> &record);

private:
    qsizetype m_lines = -1; ///< lines in the file; -1 before the first write
    QString m_newest;
    bool m_utf8 = false;
};

/// The record in `path`; nothing when there is none or it cannot be read (a log without its
/// record restores as before). A file past FileLimits::kRecordBytes is not read at all, and
/// `tooBig` says so.
std::optional<QList<RecordLine>> Read(const QString &path, bool *tooBig = nullptr);
/// The one line the record gets in place of a record file too big to read.
QString LeftAside(const QString &path);

/// The record window's save: its dialog's title, filter and extension.
QString SaveTitle();  ///< "行動記録保存"
QString SaveFilter(); ///< "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt"
QString SaveExt();    ///< "txt"

} // namespace GameRecord
