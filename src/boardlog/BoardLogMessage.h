#pragma once

#include <QString>

/// A message box the board log's handlers show: the model gives the text, the title and the
/// kind; the form turns the kind into the icon and the buttons.
struct BoardLogMessage {
    enum class Kind {
        Information,       ///< information icon, OK
        Warning,           ///< warning icon, OK
        OverwriteQuestion, ///< warning icon, OK and Cancel
        Error,             ///< error icon, OK
    };

    QString text;
    QString title;
    Kind kind = Kind::Information;

    bool operator==(const BoardLogMessage &) const = default;
};

/// The title the save and the restore both give a log name that is missing, and the restore
/// its dialog: "盤面ログファイル選択".
inline QString LogSelectionTitle()
{
    return QStringLiteral("盤面ログファイル選択");
}
