#include "core/boardlog/GameRecord.h"

#include "core/boardlog/SaveBoardLog.h"
#include "core/common/FileLimits.h"
#include "core/common/FileSafety.h"
#include "core/common/KeepAnswering.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace GameRecord {

namespace {

constexpr const char *kLogAttribute = "user.gearhold.log";
// The encoding the board log's files use (see TextFile).
constexpr const char *kCodePage = "Shift_JIS";
const QByteArray kByteOrderMark("\xEF\xBB\xBF", 3);
// A step changes a line or two at the end; more than this is written whole.
constexpr qsizetype kInPlaceLines = 1024;
// Records of more characters than this are encoded and written beside the window.
constexpr qsizetype kAsideChars = qsizetype(256) << 10;
// The longest attribute value read back (a size and a hash are far shorter).
constexpr int kLogIdBytes = 128;

enum Kind : char { kHigh = 1, kNotUtf8 = 2 };

BoardLogMessage writeFailed(const QString &path, const QString &why)
{
    return BoardLogMessage{QCoreApplication::translate("GameRecord", "行動記録を保存できませんでした。\n%1\n理由：%2\n"
                                                                     "既存のファイルは変更されていません。")
                               .arg(QDir::toNativeSeparators(path), why),
                           QCoreApplication::translate("GameRecord", "行動記録"), BoardLogMessage::Kind::Error};
}

// Strict UTF-8 as the reader's decoder takes it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool validUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *end = p + size;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((more == 2 && code < 0x800) || (more == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

// What the reader makes of one line's code-page bytes (without their line end).
char kindOf(const char *data, qsizetype size)
{
    char kind = 0;
    bool ascii = true;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x80)
            ascii = false;
        if (c >= 0xE0)
            kind |= kHigh;
    }
    if (!ascii && !validUtf8(data, size))
        kind |= kNotUtf8;
    return kind;
}

// One line as the file holds it, or nothing when it would not read back the same.
std::optional<QByteArray> encodeLine(const QString &line, bool utf8)
{
    if (utf8) {
        const QByteArray bytes = line.toUtf8();
        if (QString::fromUtf8(bytes) != line)
            return std::nullopt;
        return bytes + "\r\n";
    }
    QStringEncoder encoder(kCodePage, QStringEncoder::Flag::Stateless);
    const QByteArray bytes = encoder.encode(line);
    QStringDecoder decoder(kCodePage, QStringDecoder::Flag::Stateless);
    if (line.contains(u'\r') || line.contains(u'\n') || QString(decoder.decode(bytes)) != line)
        return std::nullopt;
    return bytes + "\r\n";
}

// The whole record's bytes, as TextFile::EncodeLines gives them (the code page where every line
// reads back the same, else UTF-8 behind a byte-order mark), without reading them back whole: a
// record of megabytes would take twice its size again for that. With the code page, the kinds
// of its lines.
struct EncodedRecord {
    QByteArray bytes;
    bool utf8 = false;
    QByteArray kinds;
};
EncodedRecord encodeRecord(const QStringList &texts)
{
    EncodedRecord out;
    QStringEncoder encoder(kCodePage, QStringEncoder::Flag::Stateless);
    QStringDecoder decoder(kCodePage, QStringDecoder::Flag::Stateless);
    bool readsBack = encoder.isValid() && decoder.isValid();
    qsizetype chars = 0;
    for (const QString &line : texts)
        chars += line.size();
    // At most two bytes a character in the code page: no copy as the bytes grow.
    out.bytes.reserve(2 * chars + 2 * texts.size());
    qsizetype high = 0;
    qsizetype notUtf8 = 0;
    out.kinds.reserve(texts.size());
    for (qsizetype i = 0; readsBack && i < texts.size(); ++i) {
        const QString &line = texts[i];
        const QByteArray bytes = encoder.encode(line);
        // What counts is that it reads back the same, as for the board log's writer (the code
        // page's converter flags some characters it maps both ways, U+FFFD, as errors); a line
        // end inside a line would read back as two lines.
        readsBack = !line.contains(u'\r') && !line.contains(u'\n') && QString(decoder.decode(bytes)) == line;
        const char kind = kindOf(bytes.constData(), bytes.size());
        out.kinds.append(kind);
        high += (kind & kHigh) ? 1 : 0;
        notUtf8 += (kind & kNotUtf8) ? 1 : 0;
        out.bytes += bytes;
        out.bytes += "\r\n";
    }
    // The reader takes a file for UTF-8 behind a mark, or when its bytes from E0 up all form
    // valid UTF-8.
    if (readsBack && !out.bytes.startsWith(kByteOrderMark) && !(high > 0 && notUtf8 == 0))
        return out;
    out = {};
    out.utf8 = true;
    out.bytes.reserve(kByteOrderMark.size() + 3 * chars + 2 * texts.size());
    out.bytes.append(kByteOrderMark);
    for (const QString &line : texts) {
        out.bytes += line.toUtf8();
        out.bytes += "\r\n";
    }
    return out;
}

// The record's lines in decoded text, as RecordFromTexts(TextFile::DecodeLines()) gives them,
// without the list of every line between: a record of megabytes is several times its size in
// memory already.
QList<RecordLine> recordFrom(const QString &text)
{
    QList<RecordLine> record;
    record.reserve(text.count(u'\n') + 1);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\n' && text[i] != u'\r')
            continue;
        if (i > start)
            record.append({text.mid(start, i - start), -1});
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    record.squeeze();
    return record;
}

// After the buffers of a record of megabytes are freed: the allocator keeps freed memory of a
// thread for that thread, and a long game's record would otherwise cost its size several times
// over for the rest of the run.
void giveBackFreed(qint64 bytes)
{
#if defined(__GLIBC__)
    if (bytes > (qint64(1) << 20))
        malloc_trim(0);
#else
    Q_UNUSED(bytes);
#endif
}

bool writeAllAt(int fd, const QByteArray &bytes, qint64 at)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool readAllAt(int fd, QByteArray &bytes, qint64 at)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool setAttribute(int fd, const QByteArray &logId)
{
#ifdef Q_OS_LINUX
    if (logId.isEmpty())
        return ::fremovexattr(fd, kLogAttribute) == 0 || errno == ENODATA || errno == ENOTSUP;
    if (::fsetxattr(fd, kLogAttribute, logId.constData(), size_t(logId.size()), 0) == 0)
        return true;
    // A file system that keeps no attributes says nothing of the log, which reads as before.
    return errno == ENOTSUP;
#else
    Q_UNUSED(fd);
    Q_UNUSED(logId);
    return true;
#endif
}

std::optional<QByteArray> attributeOf(int fd)
{
#ifdef Q_OS_LINUX
    char value[kLogIdBytes];
    const ssize_t n = ::fgetxattr(fd, kLogAttribute, value, sizeof value);
    if (n < 0)
        return std::nullopt;
    return QByteArray(value, n);
#else
    Q_UNUSED(fd);
    return std::nullopt;
#endif
}

// Our own file, still as we left it: not a link put in its place, not another file, not changed.
int openOwn(const QString &path, dev_t device, ino_t inode, qint64 size, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != device || st.st_ino != inode ||
        st.st_size != size) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sameText(const QString &a, const QString &b)
{
    // Lines the record kept since they were written share their text: most compare by place.
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

QString PathFor(const QString &logPath)
{
    const QString suffix = QStringLiteral(".record.txt");
    if (logPath.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive))
        return logPath.chopped(4) + suffix;
    return logPath + suffix;
}

QByteArray LogId(const QByteArray &logBytes)
{
    return QByteArray::number(logBytes.size()) + ' ' +
           QCryptographicHash::hash(logBytes, QCryptographicHash::Sha256).toHex();
}

qsizetype SharedStart(const QStringList &texts, const QList<RecordLine> &record)
{
    const qsizetype n = qMin(texts.size(), record.size());
    qsizetype i = 0;
    while (i < n && sameText(texts[i], record[i].text))
        ++i;
    return i;
}

std::optional<BoardLogMessage> Write(const QString &path, const QList<RecordLine> &record, const QByteArray &logId)
{
    FileSafety::StagedFile staged(path);
    QString why;
    if (!staged.Write(encodeRecord(RecordTexts(record)).bytes, &why))
        return writeFailed(path, why);
    if (!logId.isEmpty())
        staged.SetAttribute(kLogAttribute, logId);
    if (!staged.Commit(&why))
        return writeFailed(path, why);
    return std::nullopt;
}

std::optional<BoardLogMessage> WriteLines(const QString &path, const QStringList &lines)
{
    QString why;
    if (TextFile::WriteLines(path, lines, &why))
        return std::nullopt;
    return writeFailed(path, why);
}

SaveOutcome SaveWithLog(const QString &logPath, const QByteArray &logBytes, const QString &recordPath,
                        const QList<RecordLine> &record)
{
    SaveOutcome outcome;
    // The log first, whole but not yet in place: a log that cannot be written changes nothing.
    QSaveFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        outcome.log = SaveBoardLog::WriteFailed(logPath, log.errorString());
        return outcome;
    }
    for (qint64 done = 0; done < logBytes.size();) {
        const qint64 n = log.write(logBytes.constData() + done, logBytes.size() - done);
        if (n <= 0) {
            outcome.log = SaveBoardLog::WriteFailed(logPath, log.errorString());
            log.cancelWriting();
            return outcome;
        }
        done += n;
    }
    // Then the record, put in place before the log: whatever stops between the two leaves a
    // record that names the new log beside the old one, which the restore sets aside.
    FileSafety::StagedFile staged(recordPath);
    QString why;
    bool recordWritten = staged.Write(encodeRecord(RecordTexts(record)).bytes, &why);
    if (recordWritten) {
        staged.SetAttribute(kLogAttribute, LogId(logBytes));
        recordWritten = staged.Commit(&why);
    }
    if (!recordWritten) {
        outcome.record = writeFailed(recordPath, why);
        // No record is better than another board's: an old record goes, unless it cannot,
        // and then the old log stays beside it.
        const QFileInfo old(recordPath);
        if ((old.isSymLink() || (old.exists() && !old.isDir())) &&
            ::unlink(QFile::encodeName(recordPath).constData()) != 0) {
            log.cancelWriting();
            outcome.nothingWritten = true;
            return outcome;
        }
    }
    if (!log.commit()) {
        outcome.log = SaveBoardLog::WriteFailed(logPath, log.errorString());
        return outcome;
    }
    FileSafety::SyncFolderOf(logPath);
    return outcome;
}

std::optional<BoardLogMessage> RecordFile::Keep(const QString &path, const QList<RecordLine> &record,
                                                const QByteArray &logId, Pace pace)
{
    if (m_busy) {
        m_again = true;
        return std::nullopt;
    }
    const qsizetype shared = m_known ? SharedStart(m_texts, record) : 0;
    if (m_known && shared == m_texts.size() && shared == record.size()) {
        if (logId == m_logId)
            return std::nullopt;
        if (setLogId(path, logId))
            return std::nullopt;
    } else if (m_known && shared > 0 && record.size() - shared <= kInPlaceLines) {
        const QStringList added = RecordTexts(record.mid(shared));
        QString failed;
        if (changeInPlace(path, shared, added, logId, &failed))
            return std::nullopt;
        if (!failed.isEmpty())
            return writeFailed(path, failed);
    }
    return writeWhole(path, record, logId, pace);
}

bool RecordFile::setLogId(const QString &path, const QByteArray &logId)
{
    const int fd = openOwn(path, m_device, m_inode, m_size, O_RDONLY);
    if (fd < 0)
        return false;
    const bool set = setAttribute(fd, logId);
    ::close(fd);
    if (set)
        m_logId = logId;
    return set;
}

bool RecordFile::changeInPlace(const QString &path, qsizetype from, const QStringList &added, const QByteArray &logId,
                               QString *failed)
{
    if (m_texts.size() - from > kInPlaceLines)
        return false;
    QByteArray dropped;
    qsizetype high = m_high;
    qsizetype notUtf8 = m_notUtf8;
    for (qsizetype i = from; i < m_texts.size(); ++i) {
        const std::optional<QByteArray> bytes = encodeLine(m_texts[i], m_utf8);
        if (!bytes)
            return false;
        dropped += *bytes;
        if (!m_utf8) {
            high -= (m_kinds[i] & kHigh) ? 1 : 0;
            notUtf8 -= (m_kinds[i] & kNotUtf8) ? 1 : 0;
        }
    }
    QByteArray bytes;
    QByteArray kinds;
    for (const QString &line : added) {
        const std::optional<QByteArray> encoded = encodeLine(line, m_utf8);
        if (!encoded)
            return false; // another encoding: written whole
        bytes += *encoded;
        if (!m_utf8) {
            const char kind = kindOf(encoded->constData(), encoded->size() - 2);
            kinds.append(kind);
            high += (kind & kHigh) ? 1 : 0;
            notUtf8 += (kind & kNotUtf8) ? 1 : 0;
        }
    }
    // Bytes from E0 up that all form valid UTF-8 would make the reader take the file for UTF-8.
    if (!m_utf8 && high > 0 && notUtf8 == 0)
        return false;
    const qint64 at = m_size - dropped.size();
    if (at < (m_utf8 ? kByteOrderMark.size() : 0) || (at == 0 && bytes.startsWith(kByteOrderMark)))
        return false;
    const int fd = openOwn(path, m_device, m_inode, m_size, O_RDWR);
    if (fd < 0)
        return false;
    QByteArray before(dropped.size(), Qt::Uninitialized);
    if (!readAllAt(fd, before, at) || before != dropped) {
        ::close(fd);
        return false;
    }
    const qint64 size = at + bytes.size();
    const bool written =
        writeAllAt(fd, bytes, at) && (size >= m_size || ::ftruncate(fd, off_t(size)) == 0) && ::fdatasync(fd) == 0;
    if (!written) {
        // Taken back: the old lines' bytes go where they were (their blocks are still the
        // file's) and anything past them is cut off.
        *failed = FileSafety::LastError();
        if (!writeAllAt(fd, dropped, at) || ::ftruncate(fd, off_t(m_size)) != 0)
            m_known = false; // the next change writes the file whole
        ::close(fd);
        return false;
    }
    // The file no longer holds what its attribute says: a log it cannot name is named by none.
    if (logId != m_logId && !setAttribute(fd, logId))
        setAttribute(fd, {});
    ::close(fd);
    m_logId = logId;
    m_size = size;
    m_texts.resize(from);
    m_texts += added;
    if (!m_utf8) {
        m_kinds.resize(from);
        m_kinds += kinds;
        m_high = high;
        m_notUtf8 = notUtf8;
    }
    return true;
}

std::optional<BoardLogMessage> RecordFile::writeWhole(const QString &path, const QList<RecordLine> &record,
                                                      const QByteArray &logId, Pace pace)
{
    struct Written {
        QString why;
        qint64 size = 0;
        dev_t device = 0;
        ino_t inode = 0;
        bool utf8 = false;
        QByteArray kinds;
        bool idKept = false;
        QStringList texts;
    };
    // The record is shared with the thread, not copied: a change meanwhile copies it on its side.
    const auto work = [path, record, logId] {
        Written w;
        w.texts = RecordTexts(record);
        EncodedRecord encoded = encodeRecord(w.texts);
        w.utf8 = encoded.utf8;
        w.kinds = std::move(encoded.kinds);
        QByteArray bytes = std::move(encoded.bytes);
        FileSafety::StagedFile staged(path);
        const bool written = staged.Write(bytes, &w.why);
        const qint64 size = bytes.size();
        bytes = {};
        giveBackFreed(size);
        if (!written)
            return w;
        w.idKept = logId.isEmpty() || staged.SetAttribute(kLogAttribute, logId);
        if (!staged.Commit(&w.why))
            return w;
        w.size = size;
        w.device = staged.Device();
        w.inode = staged.Inode();
        return w;
    };
    qsizetype chars = 0;
    for (const RecordLine &line : record)
        chars += line.text.size();
    Written w;
    if (pace == Pace::Aside && chars > kAsideChars) {
        m_busy = true;
        w = KeepAnswering::Aside(work);
        m_busy = false;
    } else {
        w = work();
    }
    if (!w.why.isEmpty())
        return writeFailed(path, w.why);
    m_known = true;
    m_texts = std::move(w.texts);
    m_size = w.size;
    m_device = w.device;
    m_inode = w.inode;
    m_utf8 = w.utf8;
    m_kinds = w.kinds;
    m_high = m_kinds.count(char(kHigh)) + m_kinds.count(char(kHigh | kNotUtf8));
    m_notUtf8 = m_kinds.count(char(kNotUtf8)) + m_kinds.count(char(kHigh | kNotUtf8));
    m_logId = w.idKept ? logId : QByteArray();
    return std::nullopt;
}

ReadResult ReadFor(const QString &path, const QByteArray *logBytes)
{
    ReadResult result;
    // Opened without waiting and asked what it is: a FIFO or a device is never read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return result;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return result;
    }
    if (st.st_size > FileLimits::kRecordBytes) {
        ::close(fd);
        result.found = ReadResult::Found::TooBig;
        return result;
    }
    const std::optional<QByteArray> id = attributeOf(fd);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return result;
    }
    // At most one byte past its size and the limit: a file that grows meanwhile cannot get past
    // either, and no buffer of the limit's size is taken for a small file.
    QByteArray bytes = file.read(qMin<qint64>(st.st_size, FileLimits::kRecordBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return result;
    file.close();
    if (bytes.size() > FileLimits::kRecordBytes) {
        result.found = ReadResult::Found::TooBig;
        return result;
    }
    if (logBytes && id && *id != LogId(*logBytes)) {
        result.found = ReadResult::Found::NotOfLog;
        return result;
    }
    result.found = ReadResult::Found::Lines;
    const qint64 size = bytes.size();
    QString text = TextFile::DecodeText(bytes);
    bytes = {}; // before the lines are made: the file's bytes and all its lines never at once
    result.lines = recordFrom(text);
    text.clear();
    text.squeeze();
    giveBackFreed(size);
    return result;
}

std::optional<QList<RecordLine>> Read(const QString &path, bool *tooBig)
{
    ReadResult read = ReadFor(path, nullptr);
    if (tooBig)
        *tooBig = read.found == ReadResult::Found::TooBig;
    if (read.found != ReadResult::Found::Lines)
        return std::nullopt;
    return std::move(read.lines);
}

QString LeftAside(const QString &path)
{
    return QCoreApplication::translate(
               "GameRecord", "（行動記録「%1」は大きすぎるため読み込みませんでした。読み込めるのは %2 までです。）")
        .arg(QFileInfo(path).fileName(), FileLimits::SizeText(FileLimits::kRecordBytes));
}

QString NotOfLog(const QString &path)
{
    return QCoreApplication::translate(
               "GameRecord", "（行動記録「%1」はこの盤面ログと一緒に保存されたものではないため読み込みませんでした。）")
        .arg(QFileInfo(path).fileName());
}

QString SaveTitle()
{
    return QCoreApplication::translate("GameRecord", "行動記録保存");
}

QString SaveFilter()
{
    return QCoreApplication::translate("GameRecord", "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt");
}

QString SaveExt()
{
    return QStringLiteral("txt");
}

} // namespace GameRecord
