#include "core/common/TextFile.h"

#include "core/common/FileSafety.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace TextFile {

namespace {

// Qt's ICU-backed "Shift_JIS" codec uses the CP932 table (NEC and IBM extensions included).
constexpr const char *kCodePage = "Shift_JIS";

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

// A UTF-8 editor writes Japanese as three-byte sequences (four for the rarest characters).
// Runs of CP932 half-width kana (A1..DF) can form valid UTF-8 too, but only as two-byte
// sequences: a file holding none longer is CP932. In valid UTF-8 a byte from E0 up can only
// lead a three- or four-byte sequence.
bool holdsLongUtf8Sequence(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
}

QString decode(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF", 3);
    if (bytes.startsWith(bom)) {
        // Only the one mark is dropped: a second one is a character of the first line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(QByteArrayView(bytes).sliced(3));
    }
    if (holdsLongUtf8Sequence(bytes) && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(kCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace

QString DecodeText(const QByteArray &bytes)
{
    return decode(bytes);
}

QStringList DecodeLines(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

ReadResult ReadLines(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorString = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.errorString = file.errorString();
        return result;
    }
    result.ok = true;
    result.lines = DecodeLines(bytes);
    return result;
}

QByteArray EncodeLines(const QStringList &lines)
{
    QStringEncoder encoder(kCodePage);
    QByteArray out;
    for (const QString &line : lines) {
        out += encoder.encode(line);
        out += "\r\n";
    }
    // A character the code page lacks comes out as "?" or a look-alike, and code-page bytes
    // may happen to form UTF-8 of the kind the reader takes for it: either way the file would
    // read back as other text. Such lines go out as UTF-8 behind a byte-order mark instead.
    if (DecodeLines(out) == lines)
        return out;
    QByteArray utf8("\xEF\xBB\xBF", 3);
    for (const QString &line : lines) {
        utf8 += line.toUtf8();
        utf8 += "\r\n";
    }
    return utf8;
}

bool CanEncode(const QString &text)
{
    QStringEncoder encoder(kCodePage, QStringEncoder::Flag::Stateless);
    const QByteArray encoded = encoder.encode(text);
    Q_UNUSED(encoded);
    return !encoder.hasError();
}

bool WriteBytes(const QString &path, const QByteArray &bytes, QString *errorString)
{
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails only when flushed at commit (a full disk, a size
    // limit) would still be committed, replacing the old file with a truncated one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    // A short write is followed by one that fails and says why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            if (errorString)
                *errorString = file.errorString();
            file.cancelWriting();
            return false;
        }
        done += n;
    }
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    FileSafety::SyncFolderOf(path); // the rename is durable only with its folder
    return true;
}

bool WriteLines(const QString &path, const QStringList &lines, QString *errorString)
{
    return WriteBytes(path, EncodeLines(lines), errorString);
}

} // namespace TextFile
