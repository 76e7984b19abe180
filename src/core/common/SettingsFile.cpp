#include "core/common/SettingsFile.h"

#include "core/common/FileLimits.h"
#include "core/common/FileSafety.h"
#include "core/common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace SettingsFile {

QString ProgramFolderWithSeparator(const QString &programFolder)
{
    if (programFolder.endsWith(u'/'))
        return programFolder;
    return programFolder + u'/';
}

QString SettingsPath(const QString &programFolder)
{
    return ProgramFolderWithSeparator(programFolder) + QStringLiteral("GHCF.ini");
}

bool PatternListsAFile(const QString &pattern)
{
    // No path holds a zero byte; asking the system about one only prints a warning.
    if (pattern.isEmpty() || pattern.contains(QChar(0)))
        return false;
    // A text ending in the separator lists the folder's files; otherwise the part after the
    // last separator is a file name or a wildcard pattern.
    const qsizetype cut = pattern.lastIndexOf(u'/');
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : pattern.left(cut));
    QString namePattern = pattern.mid(cut + 1);
    if (namePattern.isEmpty())
        namePattern = QStringLiteral("*");
    // A pattern Qt cannot turn into a regular expression (an unclosed "[") matches nothing;
    // it is not listed, which would print a warning for every file of the folder.
    if (!QRegularExpression(QRegularExpression::wildcardToRegularExpression(namePattern)).isValid())
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return false;
    // Hidden files (a name beginning with ".") and folders do not count.
    const QStringList found = dir.entryList({namePattern}, QDir::Files | QDir::NoDotAndDotDot);
    return !found.isEmpty();
}

QString DecideFromLine(const QString &programFolderWithSeparator, bool read, const QString &firstLine)
{
    if (!read)
        return programFolderWithSeparator;
    if (firstLine.trimmed().isEmpty())
        return programFolderWithSeparator;
    if (!PatternListsAFile(firstLine))
        return programFolderWithSeparator;
    return firstLine;
}

std::optional<QString> ReadFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line counts, and no path is longer than kSettingsLineBytes: the rest of
    // the file is never read, and a longer line is no folder (not a pattern to list).
    constexpr qint64 kLongest = FileLimits::kSettingsLineBytes + 3; // a byte-order mark may come first
    const QByteArray head = file.read(kLongest + 1);
    qsizetype end = head.size();
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == '\r' || head[i] == '\n') {
            end = i;
            break;
        }
    }
    const bool marked = head.startsWith("\xEF\xBB\xBF");
    if (end > FileLimits::kSettingsLineBytes + (marked ? 3 : 0))
        return std::nullopt;
    // Decoded as read, so a file of up to that size reads exactly as a file read whole.
    const QStringList lines = TextFile::DecodeLines(head);
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first();
}

QString DecideWorkingFolder(const QString &programFolder)
{
    const QString p = ProgramFolderWithSeparator(programFolder);
    const QString s = SettingsPath(programFolder);
    const QFileInfo info(s);
    if (!info.exists() || !info.isFile())
        return p;
    const std::optional<QString> line = ReadFirstLine(s);
    return DecideFromLine(p, line.has_value(), line.value_or(QString()));
}

bool Write(const QString &programFolder, const QString &folderText, QString *errorString)
{
    return FileSafety::WriteOwnFile(SettingsPath(programFolder), TextFile::EncodeLines({folderText}), errorString);
}

} // namespace SettingsFile
