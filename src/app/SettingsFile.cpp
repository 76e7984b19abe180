/*
 * Picks the working folder at startup from the first line of GHCF.ini in the program folder, and
 * writes that line back. The line counts only if it lists at least one file; otherwise the program
 * folder, ending in "/", is the answer.
 */
#include "app/SettingsFile.h"

#include "app/TextFile.h"

#include <QDir>
#include <QFileInfo>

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
    if (pattern.isEmpty())
        return false;
    // A text ending in the separator lists the folder's files; otherwise the part after the
    // last separator is a file name or a wildcard pattern.
    const qsizetype cut = pattern.lastIndexOf(u'/');
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : pattern.left(cut));
    QString namePattern = pattern.mid(cut + 1);
    if (namePattern.isEmpty())
        namePattern = QStringLiteral("*");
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
    // Returned untrimmed: the trimming above only detects a blank line.
    return firstLine;
}

QString DecideWorkingFolder(const QString &programFolder)
{
    const QString p = ProgramFolderWithSeparator(programFolder);
    const QString s = SettingsPath(programFolder);
    const QFileInfo info(s);
    if (!info.exists() || !info.isFile())
        return p;
    const TextFile::ReadResult r = TextFile::ReadLines(s);
    // An empty list has no first line to take, so it counts as unread.
    const bool read = r.ok && !r.lines.isEmpty();
    return DecideFromLine(p, read, read ? r.lines.first() : QString());
}

bool Write(const QString &programFolder, const QString &folderText, QString *errorString)
{
    return TextFile::WriteLines(SettingsPath(programFolder), {folderText}, errorString);
}

} // namespace SettingsFile
