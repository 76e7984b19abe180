#pragma once

#include "core/boardlog/BoardLogMessage.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

/// Keeps the board as a board log in the program folder after every change, so that a board
/// ended by Escape, the close box, a crash or a power cut can be restored like any log. It
/// writes only when the content changed, and tells a failing write once per run, not at
/// every click.
class Autosave {
public:
    Autosave();
    ~Autosave();
    static QString FileName(); ///< "autosave.log"
    /// The previous run's autosave, kept aside by the first write of a run, so that a board
    /// changed before the crashed game was restored does not take the crashed game with it.
    static QString PreviousFileName(); ///< "autosave.prev.log"
    /// The autosave file of a program folder.
    static QString PathIn(const QString &programFolder);
    /// How many earlier runs' boards are kept beside the autosave.
    static constexpr int kPreviousRuns = 5;
    /// The board of the run `age` runs back (1: the previous run) beside an autosave file:
    /// autosave.prev.log, autosave.prev2.log … autosave.prev5.log, so a file list sorted by
    /// name shows them newest first.
    static QString PreviousPath(const QString &autosavePath, int age);
    /// How many programs may keep an autosave in one folder at once.
    static constexpr int kInstances = 9;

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

    /// The whole step for the autosave of a program folder. The first write of a run claims
    /// the folder's autosave with a lock file; while another running program holds it, this
    /// run keeps its board under a name of its own (autosave.2.log …), says so once, and never
    /// touches the other's files. A lock left by a program that ended without freeing it
    /// (a crash) does not count.
    std::optional<BoardLogMessage> KeepIn(const QString &programFolder, const QByteArray &bytes);
    /// The file this run's autosave goes to; empty before its first write.
    QString ClaimedPath() const { return m_path; }

private:
    /// Keeps the file found at the first write of a run under the previous run's name.
    void keepPreviousRun(const QString &path);

    /// Takes the first autosave name of the folder that no running program holds.
    void claim(const QString &programFolder);

    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    std::optional<BoardLogMessage> m_notice; ///< this run's own name, to tell once
    QByteArray m_last;
    bool m_failureTold = false;
    bool m_previousKept = false;
};
