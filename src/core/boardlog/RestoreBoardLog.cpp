/*
 * Turns a chosen log path into a fully parsed log or a message saying why not, and turns the map
 * path in a log's header into files that exist here. Read takes the file through the size limit,
 * the line decoder and the format parser, and stops at the first that fails. MapCandidates
 * combines the drive check, the bare name and the search without regard to case. Nothing is kept
 * between calls, and messages are returned, not shown.
 */
#include "core/boardlog/RestoreBoardLog.h"

#include "core/common/AppTitle.h"
#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace RestoreBoardLog {

namespace {

QString readTitle()
{
    return QCoreApplication::translate("RestoreBoardLog", "ログファイル読込");
}

QString restoreTitle()
{
    return QCoreApplication::translate("RestoreBoardLog", "盤面再現");
}

// Closes each refusal in Read; it holds because Read only fills a result and applies nothing to a
// board.
QString unchanged()
{
    return QCoreApplication::translate("RestoreBoardLog", "盤面は変更していません。");
}

} // namespace

QString DialogTitle()
{
    return LogSelectionTitle();
}

BoardLogMessage Cancelled()
{
    return {QCoreApplication::translate("RestoreBoardLog", "盤面ログファイルの読込を中止しました。"),
            ApplicationTitle(), BoardLogMessage::Kind::Information};
}

BoardLogMessage EmptyName()
{
    return {QCoreApplication::translate("RestoreBoardLog", "盤面ログファイルが選択されていません。"), DialogTitle(),
            BoardLogMessage::Kind::Warning};
}

BoardLogMessage MissingFile()
{
    return {QCoreApplication::translate("RestoreBoardLog", "ログファイルが存在しません。盤面を読み込めません。"),
            readTitle(), BoardLogMessage::Kind::Information};
}

BoardLogMessage AskForMap()
{
    return {QCoreApplication::translate("RestoreBoardLog", "マップファイルを指定して下さい。"), restoreTitle(),
            BoardLogMessage::Kind::Information};
}

BoardLogMessage Aborted()
{
    return {QCoreApplication::translate("RestoreBoardLog", "盤面再現処理を中断しました。"), restoreTitle(),
            BoardLogMessage::Kind::Information};
}

// Every return sets exactly one of the two members, so a caller can test either.
ReadResult Read(const QString &path)
{
    ReadResult result;
    // A log is a few kilobytes: a file far beyond that is refused unread.
    const FileLimits::BoundedRead file = FileLimits::ReadBounded(path, FileLimits::kBoardLogBytes);
    // Tested before ok, so that an oversized file gets the message naming the limit.
    if (file.tooBig) {
        result.refused = BoardLogMessage{
            QCoreApplication::translate("RestoreBoardLog", "盤面ログファイルが大きすぎるため読み込めません。\n%1\n"
                                                           "読み込める盤面ログファイルは %2 までです。\n")
                    .arg(QDir::toNativeSeparators(path), FileLimits::SizeText(FileLimits::kBoardLogBytes)) +
                unchanged(),
            readTitle(), BoardLogMessage::Kind::Error};
        return result;
    }
    if (!file.ok) {
        result.refused = BoardLogMessage{
            QCoreApplication::translate("RestoreBoardLog", "盤面ログファイルを読み込めませんでした。\n%1\n理由：%2\n")
                    .arg(QDir::toNativeSeparators(path), file.errorString) +
                unchanged(),
            readTitle(), BoardLogMessage::Kind::Error};
        return result;
    }
    BoardLogFormat::ParseResult parsed = BoardLogFormat::ParseLines(TextFile::DecodeLines(file.bytes));
    if (!parsed.ok) {
        // The parser's text gets its line break here; the other two refusals carry theirs in the
        // translated text.
        result.refused =
            BoardLogMessage{parsed.errorString + u'\n' + unchanged(), readTitle(), BoardLogMessage::Kind::Error};
        return result;
    }
    result.log = std::move(parsed.log);
    return result;
}

bool OnThisSystem(const QString &map, const QStringList &drives)
{
    if (!map.startsWith(u'/'))
        return false;
    for (const QString &drive : drives) {
        // The closing slash keeps the match to whole folder names: "/mnt/d" becomes "/mnt/d/",
        // which accepts "/mnt/d/a.map" but not "/mnt/data/a.map".
        const QString root = drive.endsWith(u'/') ? drive : drive + u'/';
        if (map.startsWith(root))
            return true;
    }
    return false;
}

QString BareName(const QString &map)
{
    // A missing separator gives -1, so a plain name is returned whole from index 0. In
    // "D:\maps\a.map" the last one is at 7 and the name starts at 8.
    const qsizetype cut = qMax(map.lastIndexOf(u'\\'), map.lastIndexOf(u'/'));
    return map.mid(cut + 1);
}

QString FindFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty())
        return {};
    const QDir folder = info.absoluteDir();
    // Sorted, so that among names differing only in case the choice does not depend on the order
    // the file system lists them in.
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    }
    return {};
}

QStringList MapCandidates(const QString &map, const QString &workingFolder, const QStringList &drives)
{
    QStringList found;
    const auto add = [&found](const QString &path) {
        if (!path.isEmpty() && !found.contains(path))
            found.append(path);
    };
    // Without this return the marker would be looked up as a file name in the working folder.
    if (map == BoardLogFormat::NoMapFile())
        return found;
    if (OnThisSystem(map, drives))
        add(FindFile(map));
    const QString bare = BareName(map);
    // No separator is put in between, so workingFolder must end with one: "/work/" and "a.map"
    // give "/work/a.map".
    if (!bare.isEmpty())
        add(FindFile(workingFolder + bare));
    return found;
}

} // namespace RestoreBoardLog
