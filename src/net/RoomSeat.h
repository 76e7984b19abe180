#pragma once

#include "core/session/BoardSession.h"
#include "core/session/StepGate.h"
#include "net/RoomAddress.h"
#include "net/RoomParts.h"
#include "net/RoomText.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>

class QThread;
class QTimer;
class RoomLink;

/// One player's seat in a room: the board of a session shared with every other seat through
/// the room's server. Every change the session is asked for becomes a step of the room; the
/// server numbers the steps, and every seat, this one included, lays them over its board in
/// that order. The session changes only then: a change shows once the room has it (a few
/// milliseconds on a near server). Undo and redo take back the room's last step, whoever made
/// it, as a step of their own.
///
/// Two changes made at once: the server takes the one that builds on the room's last step and
/// refuses the other; that one is made again on the new board when the parts it touches (a
/// piece, the turn, the heat, the map) did not change meanwhile, and is otherwise dropped with
/// a line in every seat's record.
///
/// It lives on the window's thread and never waits there for the server.
class RoomSeat : public QObject, public StepGate {
    Q_OBJECT
public:
    explicit RoomSeat(QObject *parent = nullptr);
    ~RoomSeat() override;

    /// Takes `session` into the room: its board becomes the room's (a new room starts with
    /// it). Joining again leaves the room before.
    void join(const RoomAddress &address, BoardSession &session);
    /// Leaves the room: the board stays, an ordinary board of one's own from now on.
    void leave();

    RoomState state() const { return m_state; }
    /// The seats in the room now (heard from within the last few seconds), this one first.
    QStringList seats() const { return m_seats; }
    /// The room's last step this seat's board has (the stream's sequence number).
    quint64 lastStep() const { return m_applied; }
    /// The room step this seat took its board at when it came (a snapshot's); 0 from the start.
    quint64 startStep() const { return m_startSeq; }
    /// Changes of this seat's the room does not have yet.
    int waiting() const { return int(m_queue.size()); }
    /// How long the server may stay away before the seat leaves the room by itself.
    void setGiveUpAfter(int ms) { m_giveUpMs = ms; }
    /// Where map pictures fetched from the room are kept (a folder in the program folder);
    /// without one the seat fetches none.
    void setMapCache(const QString &folder) { m_mapCache = folder; }
    /// The picture to show for the board's map `mapFile`: the file itself when this machine
    /// has it, else the copy fetched from the room; empty when there is none (yet).
    QString pictureFor(const QString &mapFile) const;
    /// The room keeps a snapshot of its board every so many steps.
    static constexpr int kSnapshotEvery = 100;

    // StepGate: the session's changes while in the room.
    void offerStep(const BoardStep &step, const Board &before, const Board &after) override;
    void offerAmend(const Board &before, const Board &after) override;
    bool offerUndo() override;
    bool offerRedo() override;
    bool canUndo() const override;
    bool canRedo() const override;
    QString undoText() const override;
    QString redoText() const override;

signals:
    void stateChanged(RoomState state);
    void seatsChanged(const QStringList &seats);
    /// A step of a peer's that could not be read, as the record names it.
    void refused(const QString &recordLine);
    /// Something the player should know, in one sentence.
    void notice(const QString &text);
    /// The picture of the map `mapFile` is here now, at `path` (the map cache).
    void mapArrived(const QString &mapFile, const QString &path);

private:
    struct Pending {
        RoomText::Kind kind = RoomText::Kind::Do;
        BoardStep step;
        Board before; ///< the board it was made on
        Board after;
        RoomParts::Set parts;
        quint64 target = 0; ///< Undo and Redo
        QString line;       ///< Note
        QString id;
        QByteArray bytes;
        quint64 expected = 0;
        bool sent = false;
        bool conflict = false;
        quint64 conflictLast = 0;
    };

    void setState(RoomState state);
    void follow();
    void onReady(quint64 last);
    void onDropped();
    void onFailed(const QString &why);
    void onSnapshot(int epoch, const RoomText::SnapshotResult &snapshot);
    void onStep(int epoch, quint64 seq, const RoomText::ReadResult &read, qint64 bytes);
    void onPublished(const QString &id, bool ok, bool conflict, quint64 last, const QString &why);
    void startFromScratch(quint64 seq);
    void nameMapPicture(RoomText::Step &s, const Board &after);
    void lookForPicture(const RoomText::Step &s);
    void onPictureFetched(const QByteArray &sha, const QByteArray &bytes, const QString &why);
    bool lay(quint64 seq, const RoomText::ReadResult &read);
    void refuse(quint64 seq, const QString &seat, const QString &why);
    void sendNext();
    bool prepare(Pending &p);
    void drop(const Pending &p, const QString &otherSeat);
    void publish(Pending &p);
    void keepSnapshot();
    void seen(const QString &seat);
    void dropGoneSeats();
    QString seatName(const QString &seat);
    /// History index of the board after room step `seq`; -1 when this seat does not have it.
    qsizetype indexOf(quint64 seq) const;
    quint64 undoTarget() const;
    quint64 redoTarget() const;
    QString lineOf(quint64 seq) const;
    QString nameOf(quint64 seq) const;
    QString newId();
    void stopLink();

    QPointer<BoardSession> m_session;
    RoomAddress m_address;
    RoomLink *m_link = nullptr;
    QThread *m_thread = nullptr;
    QTimer *m_giveUp = nullptr;
    int m_giveUpMs = 5 * 60 * 1000;
    RoomState m_state = RoomState::Left;
    int m_epoch = 0;
    bool m_synced = false;
    bool m_ready = false;
    quint64 m_applied = 0;
    quint64 m_gapAt = ~quint64(0); ///< where the last gap made the seat follow again
    quint64 m_startSeq = 0;        ///< the room step of the session's board 0
    QList<qint32> m_index;         ///< history index of the board after step m_startSeq + i
    QList<QString> m_seatOf;       ///< the seat of step m_startSeq + i
    QList<quint64> m_done, m_undone;
    std::array<QString, RoomParts::kCount> m_changedBy; ///< the seat that changed each part last
    Board m_board;                                      ///< the room's board after step m_applied
    std::deque<Pending> m_queue;
    RoomText::Hasher m_hasher;
    QStringList m_seats;
    QHash<QString, qint64> m_heard; ///< when each seat was last heard of
    QTimer *m_presence = nullptr;
    QString m_mapCache;
    QHash<QString, QString> m_pictures;        ///< map file named by the board → picture on this machine
    QHash<QByteArray, QStringList> m_fetching; ///< picture SHA-256 → the map files waiting for it
    quint64 m_ids = 0;
};
