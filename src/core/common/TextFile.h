#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The one place that knows how the board aid's text files are encoded: CR LF lines in the
/// Japanese ANSI code page (CP932), as the files users already have were written on Japanese
/// Windows systems. Reading also takes UTF-8: always behind a byte-order mark; without one only
/// when the bytes are valid UTF-8 and hold the three- or four-byte sequences a UTF-8 editor
/// writes for Japanese (half-width kana in CP932 can form valid two-byte UTF-8 by chance).
/// LF-only lines are read too.
namespace TextFile {

struct ReadResult {
    bool ok = false;     ///< false when the file could not be opened or read
    QStringList lines;   ///< the lines without their line ends
    QString errorString; ///< why reading failed, for a message to the user
};

/// Reads a whole text file as lines. An empty file gives ok with no lines.
ReadResult ReadLines(const QString &path);

/// Decodes file content as lines (see ReadLines).
QStringList DecodeLines(const QByteArray &bytes);
/// Decodes file content whole, line ends and all, as DecodeLines does before it splits it (for
/// a reader of megabytes that keeps its lines in a list of its own).
QString DecodeText(const QByteArray &bytes);

/// Encodes lines as CP932, each followed by CR LF. Lines that would not read back the same
/// from CP932 (a character it lacks, or bytes that happen to read as UTF-8) are written as
/// UTF-8 with a byte-order mark, so what is written is always what is read.
QByteArray EncodeLines(const QStringList &lines);

/// True when every character of the text has a CP932 code.
bool CanEncode(const QString &text);

/// Writes the lines crash-safely: a temporary file beside the target replaces the target only
/// once it is complete. On failure the target is untouched and errorString says why.
bool WriteLines(const QString &path, const QStringList &lines, QString *errorString = nullptr);

/// Writes bytes the same crash-safe way.
bool WriteBytes(const QString &path, const QByteArray &bytes, QString *errorString = nullptr);

} // namespace TextFile
