#pragma once

#include "boardlog/BoardLogMessage.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Keeps the board as a board log in the program folder after every change, so that a board
/// ended by Escape, the close box, a crash or a power cut can be restored like any log. It
/// writes only when the content changed, and tells a failing write once per run, not at
/// every click.
class Autosave {
public:
    static QString FileName(); ///< "autosave.log"
    /// The previous run's autosave, kept aside by the first write of a run, so that a board
    /// changed before the crashed game was restored does not take the crashed game with it.
    static QString PreviousFileName(); ///< "autosave.prev.log"
    /// The autosave file of a program folder.
    static QString PathIn(const QString &programFolder);

    /// Takes the board the run starts with as written, so that a handler that changes nothing
    /// never replaces the previous run's file with an empty board.
    void SetBaseline(const QByteArray &bytes) { m_last = bytes; }

    /// True when these bytes differ from those last written (or taken as the baseline).
    bool NeedsWrite(const QByteArray &bytes) const { return bytes != m_last; }
    /// The bytes are now in the file.
    void Written(const QByteArray &bytes) { m_last = bytes; }
    /// A write failed: the message to show the first time in a run, nothing afterwards. The
    /// bytes are not taken as written, so the next change tries again.
    std::optional<BoardLogMessage> Failed(const QString &path, const QString &why);

    /// The whole step: writes the bytes to `path` crash-safely when they changed. Nothing to
    /// show on success, on a skip, or on a failure already told.
    std::optional<BoardLogMessage> Keep(const QString &path, const QByteArray &bytes);

private:
    /// Keeps the file found at the first write of a run under the previous run's name.
    void keepPreviousRun(const QString &path);

    QByteArray m_last;
    bool m_failureTold = false;
    bool m_previousKept = false;
};
