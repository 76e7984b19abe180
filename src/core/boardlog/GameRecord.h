#pragma once

#include "core/board/BoardHistory.h"
#include "core/boardlog/BoardLogMessage.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>
#include <utility>

/// The game's record kept with a board log: `game1.log` has its record in `game1.record.txt`
/// beside it, written by the same crash-safe writer and in the same encoding as the log. The
/// log itself is never touched, so it goes on working with everything that reads it.
///
/// A record file is the record's lines and nothing else. What log it belongs to is kept beside
/// its bytes, in the file's extended attribute `user.gearhold.log` (the log's size and SHA-256),
/// so a record that does not belong to its log is noticed without a byte of the file changing;
/// a file without one (an older record, a file system that keeps no attributes) reads as before.
namespace GameRecord {

/// The record file of a board log: its ".log" (any case) replaced by ".record.txt", or
/// ".record.txt" added when it has none.
QString PathFor(const QString &logPath);

/// What a record file says about the log it belongs to: the log's size and SHA-256.
QByteArray LogId(const QByteArray &logBytes);

/// Writes the record's lines crash-safely, never through a link found at `path`; nothing on
/// success, else the message that says what failed and why. A `logId` goes with the file.
std::optional<BoardLogMessage> Write(const QString &path, const QList<RecordLine> &record,
                                     const QByteArray &logId = {});
/// The same for lines already turned into text (the record window saves the lines it shows,
/// under a name the user picks, which follows links as the board log's save does).
std::optional<BoardLogMessage> WriteLines(const QString &path, const QStringList &lines);

/// What a save of a board log with its record did.
struct SaveOutcome {
    std::optional<BoardLogMessage> log;    ///< the log could not be written
    std::optional<BoardLogMessage> record; ///< the record could not be written
    /// Nothing was replaced: an old record that could not be replaced nor removed would have
    /// stayed beside the new log as if it were its record.
    bool nothingWritten = false;
};
/// Saves a board log and its record as a pair: both are written whole under temporary names
/// first, then the record is put in place and the log after it. A record that cannot be
/// written leaves no other record beside the new log (an old one is removed); one that can
/// neither be written nor removed keeps the old log too. The log follows a link at its name,
/// the record never does.
SaveOutcome SaveWithLog(const QString &logPath, const QByteArray &logBytes, const QString &recordPath,
                        const QList<RecordLine> &record);

/// How a record file is kept up to date as the game goes on: it always holds the record's
/// lines, and a step changes only the lines it changed. A line added is written behind the
/// others, a merged press rewrites the newest line in place, and only a record replaced
/// (a restore) or one that needs another encoding is written whole. A change that cannot be
/// written whole (a full disk) is taken back to the bytes before it, so no torn line stays.
class RecordFile {
public:
    /// Where a whole write runs: on the caller's thread, or beside it with the window
    /// answering (a record of megabytes takes a while to encode and write).
    enum class Pace { Here, Aside };

    /// Brings the file at `path` in line with `record` (and, with a `logId`, the log it belongs
    /// to); nothing on success, else why not: the next call tries again.
    std::optional<BoardLogMessage> Keep(const QString &path, const QList<RecordLine> &record,
                                        const QByteArray &logId = {}, Pace pace = Pace::Here);

    /// True while a whole write runs aside: a change meanwhile is kept for later.
    bool Busy() const { return m_busy; }
    /// A change came while busy: the caller keeps the record again once the write is done.
    void Again() { m_again = true; }
    bool TakeAgain() { return std::exchange(m_again, false); }

private:
    std::optional<BoardLogMessage> writeWhole(const QString &path, const QList<RecordLine> &record,
                                              const QByteArray &logId, Pace pace);
    /// Rewrites the lines from `from` on in place; false when it cannot or did not, the file then
    /// as it was (`failed` set when a write itself failed).
    bool changeInPlace(const QString &path, qsizetype from, const QStringList &texts, const QByteArray &logId,
                       QString *failed);
    bool setLogId(const QString &path, const QByteArray &logId);

    bool m_known = false; ///< the file holds m_texts, as written by this object
    QStringList m_texts;  ///< the lines in the file
    qint64 m_size = 0;    ///< its bytes
    dev_t m_device = 0;   ///< the file written, so that another put in its place is not changed
    ino_t m_inode = 0;
    bool m_utf8 = false; ///< written as UTF-8 behind a byte-order mark, else in the code page
    /// In the code page: per line, whether its bytes hold a byte from E0 up (1) and whether they
    /// are not valid UTF-8 (2). The reader takes a file that has the first and not the second for
    /// UTF-8, so a line is changed in place only while the file as a whole stays clear of that.
    QByteArray m_kinds;
    qsizetype m_high = 0;
    qsizetype m_notUtf8 = 0;
    QByteArray m_logId;
    bool m_busy = false;
    bool m_again = false;
};

/// What reading a record beside a log found.
struct ReadResult {
    enum class Found {
        None,     ///< no record file, or one that is not a regular file or cannot be read
        Lines,    ///< the record
        TooBig,   ///< a file past FileLimits::kRecordBytes, not read
        NotOfLog, ///< a record that says it belongs to another log
    };
    Found found = Found::None;
    QList<RecordLine> lines;
};
/// The record in `path`; with `logBytes`, only when it belongs to that log or says nothing of
/// its log. A FIFO, a device or a folder is never opened for reading.
ReadResult ReadFor(const QString &path, const QByteArray *logBytes);

/// The record in `path`; nothing when there is none or it cannot be read (a log without its
/// record restores as before). A file past FileLimits::kRecordBytes is not read at all, and
/// `tooBig` says so.
std::optional<QList<RecordLine>> Read(const QString &path, bool *tooBig = nullptr);
/// The one line the record gets in place of a record file too big to read.
QString LeftAside(const QString &path);
/// The one line the record gets in place of a record file of another log.
QString NotOfLog(const QString &path);

/// The record window's save: its dialog's title, filter and extension.
QString SaveTitle();  ///< "行動記録保存"
QString SaveFilter(); ///< "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt"
QString SaveExt();    ///< "txt"

/// The length of the longest run of lines the record and `texts` share from their start.
qsizetype SharedStart(const QStringList &texts, const QList<RecordLine> &record);

} // namespace GameRecord
