/*
 * Supplies the save dialog's texts, the message for each outcome, the completed file name and the
 * write itself. Write hands the bytes to TextFile and turns a failure into a message through
 * WriteFailed. The two messages that also cover the record build on OverwriteQuestion and Done, so
 * a change of wording or title there carries over. Nothing is kept between calls, and messages are
 * returned for the caller to show.
 */
#include "core/boardlog/SaveBoardLog.h"

#include "core/common/AppTitle.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace SaveBoardLog {

QString DialogTitle()
{
    return QCoreApplication::translate("SaveBoardLog", "盤面ログファイル保存");
}

QString Filter()
{
    return QCoreApplication::translate("SaveBoardLog", "ﾛｸﾞﾌｧｲﾙ(*.log)|*.log");
}

// Has no dot of its own; WithLogExtension puts it in front.
QString DefaultExt()
{
    return QStringLiteral("log");
}

BoardLogMessage Cancelled()
{
    return {QCoreApplication::translate("SaveBoardLog", "盤面ログファイルの保存を中止しました。"), ApplicationTitle(),
            BoardLogMessage::Kind::Information};
}

BoardLogMessage EmptyName()
{
    return {QCoreApplication::translate("SaveBoardLog", "盤面ログファイル名が指定されていません。"),
            LogSelectionTitle(), BoardLogMessage::Kind::Warning};
}

BoardLogMessage OverwriteQuestion()
{
    return {QCoreApplication::translate("SaveBoardLog", "上書きしてもよろしいですか？"),
            QCoreApplication::translate("SaveBoardLog", "ログファイル上書き確認"),
            BoardLogMessage::Kind::OverwriteQuestion};
}

// Names the record by its file name only, without the folder, and keeps the log question's title
// in both cases.
BoardLogMessage OverwriteWithRecordQuestion(const QString &recordPath, bool logToo)
{
    const BoardLogMessage question = OverwriteQuestion();
    const QString record = QFileInfo(recordPath).fileName();
    // The log's own question stays as it is; the record it would replace too is named below it.
    const QString text =
        logToo
            ? question.text +
                  QCoreApplication::translate("SaveBoardLog", "\n（行動記録「%1」も上書きされます。）").arg(record)
            : QCoreApplication::translate("SaveBoardLog", "行動記録「%1」を上書きしてもよろしいですか？").arg(record);
    return {text, question.title, BoardLogMessage::Kind::OverwriteQuestion};
}

// Takes only the text of recordFailed; the title stays that of Done, while the kind rises from
// information to warning.
BoardLogMessage DoneWithoutRecord(const BoardLogMessage &recordFailed)
{
    const BoardLogMessage done = Done();
    // The record's own message names the file and why; the board itself is saved.
    return {done.text + u'\n' + recordFailed.text, done.title, BoardLogMessage::Kind::Warning};
}

BoardLogMessage Done()
{
    return {QCoreApplication::translate("SaveBoardLog", "盤面情報を記録しました。"),
            QCoreApplication::translate("SaveBoardLog", "ログファイル保存完了"), BoardLogMessage::Kind::Information};
}

BoardLogMessage Refused(const QString &why)
{
    return {why, QCoreApplication::translate("SaveBoardLog", "盤面保存"), BoardLogMessage::Kind::Error};
}

QString WithLogExtension(const QString &path)
{
    // Any dot in the file name counts as an extension: "game1" becomes "game1.log", but
    // "game1.txt" and "game.1" stay. Dots in folder names are ignored, so "/logs.d/game1" still
    // gets one.
    if (QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + DefaultExt();
}

std::optional<BoardLogMessage> Write(const QString &path, const QByteArray &bytes)
{
    QString why;
    if (TextFile::WriteBytes(path, bytes, &why))
        return std::nullopt;
    return WriteFailed(path, why);
}

// The text states that the existing file is unchanged, so use this only for a write that replaces
// the old file once the new one is complete. Both values go into one arg call, so a "%2" inside
// the path is not replaced by the reason.
BoardLogMessage WriteFailed(const QString &path, const QString &why)
{
    return BoardLogMessage{
        QCoreApplication::translate("SaveBoardLog", "盤面ログファイルを保存できませんでした。\n%1\n理由：%2\n"
                                                    "既存のファイルは変更されていません。")
            .arg(QDir::toNativeSeparators(path), why),
        QCoreApplication::translate("SaveBoardLog", "ログファイル保存エラー"), BoardLogMessage::Kind::Error};
}

} // namespace SaveBoardLog
