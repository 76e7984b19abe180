// The record file kept through any run of steps: lines added, the newest replaced (a merged
// press), lines taken back, the whole record replaced (a restore), the log changed alone, a new
// run. After each, the file reads back as the record exactly and says it belongs to the log.
// The input bytes are the steps; the same bytes also go to the reader as a record file, which
// must give what its lines say and nothing else.
#include "core/boardlog/GameRecord.h"
#include "core/common/TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageLogContext>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Characters a record can hold and that tell the encodings apart: ASCII, the marker-like "#",
// kana and kanji of the code page, half-width kana (single code-page bytes that can form
// UTF-8), characters outside the code page (which make the file UTF-8), a byte-order mark, a
// character beyond the basic plane.
const char16_t kAlphabet[] = u"aZ09 #:：-Rtart向き駒熱弾ｱｲｳｴｵｶﾞﾟ｡｢ｰ아틀€\uFEFF\u00E9\u4E00\u9FA0\uFF5E";

struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

QString lineFrom(Input &in)
{
    const int length = 1 + in.next() % 24;
    QString text;
    for (int i = 0; i < length && in.more(); ++i) {
        const uint8_t b = in.next();
        if (b == 0xFF) {
            text += QString::fromUtf16(u"\U0001F600"); // a surrogate pair, whole
            continue;
        }
        text += QChar(kAlphabet[b % (sizeof kAlphabet / sizeof kAlphabet[0] - 1)]);
    }
    return text.isEmpty() ? QStringLiteral("x") : text;
}

[[noreturn]] void fail(const char *what)
{
    qWarning("%s", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
                fprintf(stderr, "%s\n", qPrintable(text));
        });
        return true;
    }();
    (void)quiet;
    // On a RAM disk where there is one: every step syncs its file.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/fuzz_record-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/fuzz_record-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("autosave.record.txt"));
    const QString raw = folder.filePath(QStringLiteral("raw.record.txt"));

    // The bytes as a record file of their own.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    const GameRecord::ReadResult read = GameRecord::ReadFor(raw, nullptr);
    if (read.found != GameRecord::ReadResult::Found::Lines ||
        RecordTexts(read.lines) != RecordTexts(RecordFromTexts(TextFile::DecodeLines(bytes))))
        fail("a record file read as other lines than it holds");

    QFile::remove(path);
    auto kept = std::make_unique<GameRecord::RecordFile>();
    QList<RecordLine> record;
    QByteArray log = "log 0";
    Input in{data, size};
    bool fresh = true; // the keeper's first write is whole
    for (int steps = 0; in.more() && steps < 64; ++steps) {
        switch (in.next() % 7) {
        case 0:
        case 1:
            record.append({lineFrom(in), int(in.next() % 25) - 1});
            break;
        case 2:
            if (!record.isEmpty())
                record.last().text = lineFrom(in);
            break;
        case 3:
            if (!record.isEmpty())
                record.removeLast();
            break;
        case 4: {
            // A restore: the record as a file would give it, from a slice of the input.
            const int length = in.next() * 2;
            const QByteArray slice = bytes.mid(qsizetype(in.at), length);
            in.at += size_t(slice.size());
            record = RecordFromTexts(TextFile::DecodeLines(slice));
            record.append({lineFrom(in), -1});
            break;
        }
        case 5:
            log = "log " + QByteArray::number(in.next());
            break;
        case 6:
            kept = std::make_unique<GameRecord::RecordFile>(); // a new run writes the file anew
            fresh = true;
            break;
        }
        if (const auto failed = kept->Keep(path, record, GameRecord::LogId(log)))
            fail(qPrintable(failed->text));
        if (std::exchange(fresh, false)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != TextFile::EncodeLines(RecordTexts(record)))
                fail("a record written whole holds other bytes than the board log's writer gives");
        }
        const GameRecord::ReadResult back = GameRecord::ReadFor(path, &log);
        if (back.found != GameRecord::ReadResult::Found::Lines)
            fail("the kept record was not read back as its log's");
        if (RecordTexts(back.lines) != RecordTexts(record))
            fail("the kept record reads back as other lines");
    }
    return 0;
}
