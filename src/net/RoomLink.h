#pragma once

#include "net/RoomAddress.h"
#include "net/RoomText.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QMutex>

#include <atomic>
#include <functional>

struct __natsConnection;
struct __natsSubscription;
struct __jsCtx;
struct __natsOptions;

/// A seat's link to its room's server, on a thread of its own: every call to the server
/// waits there, never on the window's thread. Its slots are called queued; its signals come
/// from its thread or the client library's and reach the seat queued, so the seat handles
/// everything on its own thread.
///
/// The room's steps are a stream of their own (one per room), the snapshot another with one
/// message kept, the map pictures a third with one message a chunk.
class RoomLink : public QObject {
    Q_OBJECT
public:
    explicit RoomLink(const RoomAddress &address);
    ~RoomLink() override;

    /// No signal after this: the seat is going. Safe from any thread.
    void silence() { m_silent = true; }
    /// The seat has handled `bytes` of a step handed to it (it bounds what waits for it).
    void handled(qint64 bytes) { m_queued -= bytes; }

    static QString stepSubject(const QString &room);

public slots:
    /// Connects, trying again with back-off until it does.
    void open();
    /// Follows the steps from `from` on (after the latest snapshot when that is further).
    void follow(quint64 from, quint64 have, int epoch);
    /// Publishes a step that builds on step `expected`; `id` makes a repeat harmless.
    void publish(const QByteArray &bytes, quint64 expected, const QString &id);
    /// Keeps the room's snapshot (the last one counts).
    void keepSnapshot(const RoomText::Snapshot &snapshot);
    /// Puts a map picture in chunks on the room (name and hash tell it apart).
    void offerPicture(const QByteArray &hashHex, const QByteArray &bytes);
    /// Fetches a map picture of at most `limit` bytes.
    void fetchPicture(const QByteArray &hashHex, qint64 limit);
    /// Closes the connection and ends the link's thread.
    void close();

signals:
    /// Connected (again), the room's streams in place, the room at step `last`.
    void ready(quint64 last);
    void dropped();
    /// A reason the link cannot go on (the streams cannot be made, a refusal of the server).
    void failed(const QString &why);
    /// The server will not have this seat (its certificate does not check out, a wrong
    /// password): the link gives up.
    void refusedSeat(const QString &why);
    void snapshot(int epoch, const RoomText::SnapshotResult &snapshot);
    /// A step as the stream numbers it, read (or not) off the window's thread.
    void step(int epoch, quint64 seq, const RoomText::ReadResult &read, qint64 bytes);
    /// Steps were lost on the way (too many waiting): follow again.
    void overrun(int epoch);
    /// What came of publish(): `conflict` when another step came first (the room is at `last`).
    void published(const QString &id, bool ok, bool conflict, quint64 last, const QString &why);
    void pictureFetched(const QByteArray &hashHex, const QByteArray &bytes, const QString &why);
    /// A seat of the room said it is there (every few seconds each does).
    void here(const QString &player);

private:
    /// What the client library's callbacks reach the link through: it outlives the link, since
    /// a callback under way may still run once the connection is closed; the connection's
    /// closed callback, its last, deletes it.
    struct Relay {
        QMutex mutex;
        RoomLink *link = nullptr;
    };
    static void onMessage(__natsConnection *, __natsSubscription *, struct __natsMsg *msg, void *closure);
    static void onConnected(__natsConnection *, void *closure);
    static void onDisconnected(__natsConnection *, void *closure);
    static void onClosed(__natsConnection *, void *closure);
    void closeConnection();
    static void onHere(__natsConnection *, __natsSubscription *, struct __natsMsg *msg, void *closure);
    void sayHere();
    void prepare();
    bool ensureStream(const QString &name, const QString &subject, qint64 perSubject, QString *why);
    quint64 lastSeq();
    void unfollow();
    void emitIfLive(const std::function<void()> &f);

    Relay *m_relay;
    RoomAddress m_address;
    QString m_stream, m_snapStream, m_mapStream;
    QByteArray m_stepSubject, m_snapSubject, m_mapPrefix;
    __natsOptions *m_opts = nullptr;
    __natsConnection *m_nc = nullptr;
    __jsCtx *m_js = nullptr;
    __natsSubscription *m_sub = nullptr;
    __natsSubscription *m_hereSub = nullptr;
    QByteArray m_hereSubject;
    class QTimer *m_hereTimer = nullptr;
    std::atomic<int> m_epoch{0};
    std::atomic<bool> m_silent{false};
    std::atomic<qint64> m_queued{0};
    qint64 m_maxPayload = 1 << 20;
    int m_failures = 0;
};
