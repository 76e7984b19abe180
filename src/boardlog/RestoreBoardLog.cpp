/*
 * Supplies the restore's message texts and turns a chosen log file into either a parsed log or a
 * message of refusal. Reading goes through two stages, the file's lines and then their format, and
 * the first failure ends it. No board is touched here; applying the log is left to the caller.
 */
#include "boardlog/RestoreBoardLog.h"

#include "app/AppTitle.h"
#include "app/TextFile.h"

#include <QDir>

namespace RestoreBoardLog {

namespace {

QString readTitle()
{
    return QStringLiteral("ログファイル読込");
}

QString restoreTitle()
{
    return QStringLiteral("盤面再現");
}

// Appended to both refusals of Read, and true there because the caller applies nothing until a log
// comes back.
QString unchanged()
{
    return QStringLiteral("盤面は変更していません。");
}

} // namespace

QString DialogTitle()
{
    return QStringLiteral("盤面ログファイル選択");
}

BoardLogMessage Cancelled()
{
    return {QStringLiteral("盤面ログファイルの読込を中止しました。"), ApplicationTitle(),
            BoardLogMessage::Kind::Information};
}

BoardLogMessage EmptyName()
{
    return {QStringLiteral("盤面ログファイルが選択されていません。"), DialogTitle(), BoardLogMessage::Kind::Warning};
}

BoardLogMessage MissingFile()
{
    return {QStringLiteral("ログファイルが存在しません。盤面を読み込めません。"), readTitle(),
            BoardLogMessage::Kind::Information};
}

BoardLogMessage AskForMap()
{
    return {QStringLiteral("マップファイルを指定して下さい。"), restoreTitle(), BoardLogMessage::Kind::Information};
}

// Does not claim an unchanged board, since headers settled before the abort may already have
// changed the map and the turn.
BoardLogMessage Aborted()
{
    return {QStringLiteral("盤面再現処理を中断しました。"), restoreTitle(), BoardLogMessage::Kind::Information};
}

// Sets exactly one of log and refused, so a caller that finds no log can use the message directly.
// It works on its argument and local values, which lets the window run it on another thread.
ReadResult Read(const QString &path)
{
    ReadResult result;
    const TextFile::ReadResult file = TextFile::ReadLines(path);
    if (!file.ok) {
        // Both values go in through one arg() call, so a "%2" inside the path is not taken for the
        // second placeholder.
        result.refused = BoardLogMessage{QStringLiteral("盤面ログファイルを読み込めませんでした。\n%1\n理由：%2\n")
                                                 .arg(QDir::toNativeSeparators(path), file.errorString) +
                                             unchanged(),
                                         readTitle(), BoardLogMessage::Kind::Error};
        return result;
    }
    BoardLogFormat::ParseResult parsed = BoardLogFormat::ParseLines(file.lines);
    if (!parsed.ok) {
        // The parser's own text gives the reason here; the path is not added as it is for a read
        // failure.
        result.refused =
            BoardLogMessage{parsed.errorString + u'\n' + unchanged(), readTitle(), BoardLogMessage::Kind::Error};
        return result;
    }
    result.log = std::move(parsed.log);
    return result;
}

} // namespace RestoreBoardLog
