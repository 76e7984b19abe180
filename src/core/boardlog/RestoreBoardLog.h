#pragma once

#include "core/boardlog/BoardLogFormat.h"
#include "core/boardlog/BoardLogMessage.h"

#include <QString>
#include <QStringList>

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

/// The drive check of a header's map: the stored path is tried unchanged only when it is an
/// absolute path on one of this system's drives (`drives`: their root folders). A path with a
/// drive letter, written on another system, and "NO_MAP_FILE" never pass.
bool OnThisSystem(const QString &map, const QStringList &drives);

/// The map's file name without its folder: the text after its last "\" or "/".
QString BareName(const QString &map);

/// The ordinary file at `path`; failing that, one in the same folder whose name matches
/// without regard to case (logs come from systems whose file names ignore it). Empty when
/// there is none.
QString FindFile(const QString &path);

/// Where a header's map is found, in the order to try: the stored path when it passes the
/// drive check, then the working folder followed directly by the bare name. Only files that
/// exist, each once; empty when the user has to choose the map.
QStringList MapCandidates(const QString &map, const QString &workingFolder, const QStringList &drives);

} // namespace RestoreBoardLog
