#pragma once

#include "core/boardlog/BoardLogMessage.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The board save: its dialog settings, its messages and the crash-safe write.
namespace SaveBoardLog {

QString DialogTitle(); ///< "盤面ログファイル保存"
QString Filter();      ///< "ﾛｸﾞﾌｧｲﾙ(*.log)|*.log", shared with the restore
QString DefaultExt();  ///< "log"
inline constexpr qint16 kFilterIndex = 1;
inline constexpr qint32 kFlags = 4096;

BoardLogMessage Cancelled();         ///< the user cancelled the dialog
BoardLogMessage EmptyName();         ///< the dialog returned an empty name
BoardLogMessage OverwriteQuestion(); ///< the chosen file exists; only OK goes on
/// The question when the record beside the log (`recordPath`) exists too, or alone (`logToo`
/// false): one question naming every file the save replaces; only OK goes on.
BoardLogMessage OverwriteWithRecordQuestion(const QString &recordPath, bool logToo);
BoardLogMessage Done(); ///< the file has been written
/// The log has been written and its record has not: both said in one message.
BoardLogMessage DoneWithoutRecord(const BoardLogMessage &recordFailed);
/// The board holds a text a log cannot store (BoardLogFormat::BuildFile's errorString).
BoardLogMessage Refused(const QString &why);

/// The chosen name with ".log" behind it when its file name has no extension, so the restore's
/// *.log filter lists it.
QString WithLogExtension(const QString &path);

/// Writes the file crash-safely: the new content replaces the old only once it is complete, so
/// a failure leaves the old file as it was. Nothing on success, else the message that says
/// what failed and why.
std::optional<BoardLogMessage> Write(const QString &path, const QByteArray &bytes);

} // namespace SaveBoardLog
