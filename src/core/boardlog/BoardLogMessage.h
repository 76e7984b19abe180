#pragma once

#include "core/common/Message.h"

#include <QCoreApplication>
#include <QString>

/// A message box the board log's handlers show: the program's one message type.
using BoardLogMessage = Message;

/// The title the save and the restore both give a log name that is missing, and the restore
/// its dialog: "盤面ログファイル選択".
inline QString LogSelectionTitle()
{
    return QCoreApplication::translate("BoardLogMessage", "盤面ログファイル選択");
}
