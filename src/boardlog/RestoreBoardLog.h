#pragma once

#include "boardlog/BoardLogFormat.h"
#include "boardlog/BoardLogMessage.h"

#include <QString>

#include <optional>

/// The board restore's model part: its dialog settings, its messages, and reading a chosen
/// log whole and checked, so the handler applies it in one go or not at all.
namespace RestoreBoardLog {

QString DialogTitle(); ///< "盤面ログファイル選択"; filter, index and flags as the save's

BoardLogMessage Cancelled();   ///< the user cancelled the dialog
BoardLogMessage EmptyName();   ///< the dialog returned an empty name
BoardLogMessage MissingFile(); ///< no file of the chosen name exists
BoardLogMessage AskForMap();   ///< the map has to be chosen by the user
BoardLogMessage Aborted();     ///< the user did not choose the map

/// A chosen log read and checked: the log, or the message that says why it is refused (the
/// file could not be read, or its line and field that do not follow the format).
struct ReadResult {
    std::optional<BoardLogFormat::BoardLog> log;
    std::optional<BoardLogMessage> refused;
};
ReadResult Read(const QString &path);

} // namespace RestoreBoardLog
