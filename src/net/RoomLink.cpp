#include "net/RoomLink.h"

#include "core/common/FileLimits.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <nats/nats.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Once the link has dropped, it tries again soon, then less and less often, up to this.
constexpr int64_t kFirstRetryMs = 100;
constexpr int64_t kLongestRetryMs = 5000;
// How long a call to the server may take before the link counts it as failed.
constexpr int64_t kCallMs = 3000;
// Steps waiting for the seat: beyond this the link drops them and follows again.
constexpr qint64 kQueuedBytes = qint64(64) << 20;
// Streams that could not be made are asked for again after this.
constexpr int kRetryPrepareMs = 1000;
// A few of those in a row are usual after a node of a cluster went; more are worth a word.
constexpr int kFailuresTold = 5;
// Each seat says it is in the room this often.
constexpr int kHereMs = 2000;
// A map picture travels in chunks of this size.
constexpr int kChunkBytes = 256 * 1024;

QString statusText(natsStatus s)
{
    return QString::fromUtf8(natsStatus_GetText(s));
}

int64_t backOff(natsConnection *, int attempts, void *)
{
    const int64_t wait = std::min<int64_t>(kLongestRetryMs, kFirstRetryMs << std::min(attempts, 6));
    // A little spread so that seats that dropped together do not all come back at once.
    return wait / 2 + (nats_Now() % (wait / 2 + 1));
}

} // namespace

RoomLink::RoomLink(const RoomAddress &address) : m_relay(new Relay), m_address(address)
{
    m_relay->link = this;
    const QString room = address.room;
    m_stream = QStringLiteral("GH_") + room;
    m_snapStream = QStringLiteral("GH_") + room + QStringLiteral("_SNAP");
    m_mapStream = QStringLiteral("GH_") + room + QStringLiteral("_MAP");
    m_stepSubject = stepSubject(room).toUtf8();
    m_snapSubject = (QStringLiteral("gh.") + room + QStringLiteral(".snap")).toUtf8();
    m_mapPrefix = (QStringLiteral("gh.") + room + QStringLiteral(".map.")).toUtf8();
    m_hereSubject = (QStringLiteral("gh.") + room + QStringLiteral(".here")).toUtf8();
}

RoomLink::~RoomLink()
{
    m_silent = true;
    if (m_relay) {
        QMutexLocker lock(&m_relay->mutex);
        m_relay->link = nullptr;
    }
    unfollow();
    if (m_hereSub) {
        natsSubscription_Unsubscribe(m_hereSub);
        natsSubscription_Destroy(m_hereSub);
    }
    closeConnection();
    jsCtx_Destroy(m_js);
    natsOptions_Destroy(m_opts);
}

void RoomLink::closeConnection()
{
    if (m_nc) {
        natsConnection_Close(m_nc); // its closed callback lets the relay go
        natsConnection_Destroy(m_nc);
        m_nc = nullptr;
    } else if (m_relay) {
        delete m_relay; // no connection was made: no callback can come
    }
    m_relay = nullptr;
}

QString RoomLink::stepSubject(const QString &room)
{
    return QStringLiteral("gh.") + room + QStringLiteral(".step");
}

void RoomLink::emitIfLive(const std::function<void()> &f)
{
    if (!m_silent)
        f();
}

void RoomLink::open()
{
    natsOptions_Create(&m_opts);
    // Several servers (a cluster) as a list: the client tries each in turn.
    QList<QByteArray> urls;
    for (const QString &u : m_address.url.split(u',', Qt::SkipEmptyParts))
        urls << u.trimmed().toUtf8();
    std::vector<const char *> servers;
    for (const QByteArray &u : urls)
        servers.push_back(u.constData());
    natsOptions_SetServers(m_opts, servers.data(), int(servers.size()));
    natsOptions_SetName(m_opts, "gearhold");
    // A step goes out at once rather than with the client's next batch.
    natsOptions_SetSendAsap(m_opts, true);
    natsOptions_SetMaxReconnect(m_opts, -1);
    natsOptions_SetCustomReconnectDelay(m_opts, backOff, nullptr);
    natsOptions_SetTimeout(m_opts, kCallMs);
    // A server that went away without closing the link is noticed within a few seconds.
    natsOptions_SetPingInterval(m_opts, 2000);
    natsOptions_SetMaxPingsOut(m_opts, 2);
    natsOptions_SetDisconnectedCB(m_opts, onDisconnected, m_relay);
    natsOptions_SetReconnectedCB(m_opts, onConnected, m_relay);
    natsOptions_SetClosedCB(m_opts, onClosed, m_relay);
    if (m_address.url.trimmed().startsWith(QStringLiteral("tls://"), Qt::CaseInsensitive)) {
        // The client checks the certificate and that it names the host of the URL it connects
        // to; there is no way here to turn that off.
        natsOptions_SetSecure(m_opts, true);
        if (!m_address.caFile.isEmpty())
            natsOptions_LoadCATrustedCertificates(m_opts, m_address.caFile.toUtf8().constData());
    }
    if (!m_address.secret.isEmpty()) {
        const QByteArray user = m_address.player.toUtf8();
        const QByteArray secret = m_address.secret.toUtf8();
        natsOptions_SetUserInfo(m_opts, user.constData(), secret.constData());
    }
    // Once without trying again, so that a server that refuses the seat (a certificate that
    // does not check out, a wrong password) is told at once rather than tried for ever.
    natsOptions_SetRetryOnFailedConnect(m_opts, false, nullptr, nullptr);
    natsStatus s = natsConnection_Connect(&m_nc, m_opts);
    if (s == NATS_SSL_ERROR || s == NATS_NOT_PERMITTED || s == NATS_CONNECTION_AUTH_FAILED) {
        const QString why = s == NATS_SSL_ERROR ? tr("サーバーの証明書を確かめられないため、つなぎません。")
                                                : tr("サーバーが参加を認めません（名前かパスワードが違います）。");
        emitIfLive([&] { emit refusedSeat(why); });
        return;
    }
    if (s != NATS_OK) {
        natsOptions_SetRetryOnFailedConnect(m_opts, true, onConnected, m_relay);
        s = natsConnection_Connect(&m_nc, m_opts);
    }
    if (s == NATS_OK)
        prepare();
    else if (s != NATS_NOT_YET_CONNECTED)
        emitIfLive([&] { emit failed(statusText(s)); });
}

void RoomLink::onConnected(natsConnection *, void *closure)
{
    auto *relay = static_cast<Relay *>(closure);
    QMutexLocker lock(&relay->mutex);
    RoomLink *self = relay->link;
    if (!self)
        return;
    // The client's thread: the streams are asked for on the link's own.
    QMetaObject::invokeMethod(
        self, [self] { self->prepare(); }, Qt::QueuedConnection);
}

void RoomLink::onClosed(natsConnection *, void *closure)
{
    // The connection's last callback: the relay is done with once no callback holds it.
    auto *relay = static_cast<Relay *>(closure);
    {
        QMutexLocker lock(&relay->mutex);
    }
    delete relay;
}

void RoomLink::onDisconnected(natsConnection *, void *closure)
{
    auto *relay = static_cast<Relay *>(closure);
    QMutexLocker lock(&relay->mutex);
    RoomLink *self = relay->link;
    if (!self)
        return;
    self->emitIfLive([self] { emit self->dropped(); });
}

bool RoomLink::ensureStream(const QString &name, const QString &subject, qint64 perSubject, QString *why)
{
    const QByteArray n = name.toUtf8();
    jsStreamInfo *info = nullptr;
    jsErrCode jerr = jsErrCode(0);
    natsStatus s = js_GetStreamInfo(&info, m_js, n.constData(), nullptr, &jerr);
    jsStreamInfo_Destroy(info);
    if (s == NATS_OK)
        return true;
    if (jerr != JSStreamNotFoundErr) {
        *why = statusText(s); // no answer yet (a cluster choosing its leader): asked again later
        return false;
    }
    const QByteArray subj = subject.toUtf8();
    const char *subjects[] = {subj.constData()};
    jsStreamConfig cfg;
    jsStreamConfig_Init(&cfg);
    cfg.Name = n.constData();
    cfg.Subjects = subjects;
    cfg.SubjectsLen = 1;
    cfg.Storage = js_FileStorage;
    cfg.MaxMsgsPerSubject = perSubject;
    cfg.MaxMsgSize = int32_t(std::min<qint64>(m_maxPayload, FileLimits::kBoardLogBytes));
    // Three copies where the server is a cluster, so a room outlives a node; one where not.
    for (int64_t replicas : {3, 1}) {
        cfg.Replicas = replicas;
        jsStreamInfo *made = nullptr;
        jerr = jsErrCode(0);
        s = js_AddStream(&made, m_js, &cfg, nullptr, &jerr);
        jsStreamInfo_Destroy(made);
        if (s == NATS_OK || jerr == JSStreamNameExistErr)
            return true;
    }
    *why = statusText(s);
    return false;
}

void RoomLink::prepare()
{
    if (!m_nc)
        return;
    m_maxPayload = std::max<int64_t>(4096, natsConnection_GetMaxPayload(m_nc));
    if (!m_js) {
        jsOptions o;
        jsOptions_Init(&o);
        o.Wait = kCallMs;
        natsConnection_JetStream(&m_js, m_nc, &o);
    }
    QString why;
    if (!ensureStream(m_stream, QString::fromUtf8(m_stepSubject), -1, &why) ||
        !ensureStream(m_snapStream, QString::fromUtf8(m_snapSubject), 1, &why) ||
        !ensureStream(m_mapStream, QString::fromUtf8(m_mapPrefix) + u'>', 1, &why)) {
        // A cluster still choosing its leader answers so for a few seconds: try again.
        if (++m_failures == kFailuresTold)
            emitIfLive([&] { emit failed(tr("部屋を用意できません：%1").arg(why)); });
        QTimer::singleShot(kRetryPrepareMs, this, [this] { prepare(); });
        return;
    }
    m_failures = 0;
    if (!m_hereSub) {
        // Who sits in the room: each seat says so every few seconds on a subject of the room's.
        natsConnection_Subscribe(&m_hereSub, m_nc, m_hereSubject.constData(), onHere, m_relay);
        m_hereTimer = new QTimer(this);
        connect(m_hereTimer, &QTimer::timeout, this, &RoomLink::sayHere);
        m_hereTimer->start(kHereMs);
    }
    sayHere();
    const quint64 last = lastSeq();
    emitIfLive([&] { emit ready(last); });
}

quint64 RoomLink::lastSeq()
{
    jsStreamInfo *info = nullptr;
    const QByteArray n = m_stream.toUtf8();
    quint64 last = 0;
    if (js_GetStreamInfo(&info, m_js, n.constData(), nullptr, nullptr) == NATS_OK)
        last = info->State.LastSeq;
    jsStreamInfo_Destroy(info);
    return last;
}

void RoomLink::unfollow()
{
    if (m_sub) {
        natsSubscription_Unsubscribe(m_sub);
        natsSubscription_Destroy(m_sub);
        m_sub = nullptr;
    }
}

void RoomLink::follow(quint64 from, quint64 have, int epoch)
{
    unfollow();
    m_epoch = epoch;
    m_queued = 0;
    if (!m_js)
        return;
    // The latest snapshot first, when it is further than what the seat has.
    natsMsg *msg = nullptr;
    jsErrCode jerr = jsErrCode(0);
    const QByteArray snapStream = m_snapStream.toUtf8();
    natsStatus s = js_GetLastMsg(&msg, m_js, snapStream.constData(), m_snapSubject.constData(), nullptr, &jerr);
    if (s == NATS_OK) {
        const QByteArray bytes(natsMsg_GetData(msg), natsMsg_GetDataLength(msg));
        natsMsg_Destroy(msg);
        RoomText::SnapshotResult snap = RoomText::ReadSnapshot(bytes);
        if (snap.ok && snap.snapshot.seq > have) {
            from = snap.snapshot.seq + 1;
            emitIfLive([&] { emit snapshot(epoch, snap); });
        }
    } else if (s != NATS_NOT_FOUND) {
        emitIfLive([&] { emit overrun(epoch); });
        return;
    }
    jsSubOptions so;
    jsSubOptions_Init(&so);
    const QByteArray stream = m_stream.toUtf8();
    so.Stream = stream.constData();
    so.Ordered = true;
    so.Config.DeliverPolicy = from <= 1 ? js_DeliverAll : js_DeliverByStartSequence;
    so.Config.OptStartSeq = from <= 1 ? 0 : from;
    so.Config.Heartbeat = int64_t(1000) * 1000 * 1000;
    s = js_Subscribe(&m_sub, m_js, m_stepSubject.constData(), onMessage, m_relay, nullptr, &so, &jerr);
    if (s != NATS_OK) {
        m_sub = nullptr;
        emitIfLive([&] { emit overrun(epoch); });
        return;
    }
    natsSubscription_SetPendingLimits(m_sub, 100000, int(kQueuedBytes));
}

void RoomLink::onMessage(natsConnection *, natsSubscription *, natsMsg *msg, void *closure)
{
    auto *relay = static_cast<Relay *>(closure);
    QMutexLocker lock(&relay->mutex);
    RoomLink *self = relay->link;
    if (!self) {
        natsMsg_Destroy(msg);
        return;
    }
    jsMsgMetaData *meta = nullptr;
    quint64 seq = 0;
    if (natsMsg_GetMetaData(&meta, msg) == NATS_OK)
        seq = meta->Sequence.Stream;
    jsMsgMetaData_Destroy(meta);
    const int epoch = self->m_epoch;
    const qint64 size = natsMsg_GetDataLength(msg);
    if (seq == 0) {
        natsMsg_Destroy(msg);
        return;
    }
    RoomText::ReadResult read;
    if (size > FileLimits::kBoardLogBytes) {
        read.errorString = tr("手順が大きすぎます（%1）。").arg(FileLimits::SizeText(size));
    } else if (self->m_queued + size > kQueuedBytes) {
        natsMsg_Destroy(msg);
        self->emitIfLive([&] { emit self->overrun(epoch); });
        return;
    } else {
        read = RoomText::Read(QByteArray::fromRawData(natsMsg_GetData(msg), int(size)));
    }
    natsMsg_Destroy(msg);
    self->m_queued += size;
    self->emitIfLive([&] { emit self->step(epoch, seq, read, size); });
}

void RoomLink::sayHere()
{
    if (!m_nc)
        return;
    const QByteArray name = m_address.player.left(RoomText::kSeatChars).toUtf8();
    natsConnection_Publish(m_nc, m_hereSubject.constData(), name.constData(), int(name.size()));
}

void RoomLink::onHere(natsConnection *, natsSubscription *, natsMsg *msg, void *closure)
{
    auto *relay = static_cast<Relay *>(closure);
    QMutexLocker lock(&relay->mutex);
    RoomLink *self = relay->link;
    const int size = natsMsg_GetDataLength(msg);
    if (self && size > 0 && size <= RoomText::kSeatChars * 4) {
        const QString name = QString::fromUtf8(natsMsg_GetData(msg), size);
        self->emitIfLive([&] { emit self->here(name); });
    }
    natsMsg_Destroy(msg);
}

void RoomLink::publish(const QByteArray &bytes, quint64 expected, const QString &id)
{
    if (!m_js) {
        emitIfLive([&] { emit published(id, false, false, 0, tr("サーバーにつながっていません。")); });
        return;
    }
    natsMsg *msg = nullptr;
    natsMsg_Create(&msg, m_stepSubject.constData(), nullptr, bytes.constData(), int(bytes.size()));
    const QByteArray seq = QByteArray::number(expected);
    const QByteArray msgId = id.toUtf8();
    // The server takes the step only when the room is still at the step it builds on (also
    // at 0: the first step of a new room).
    natsMsgHeader_Set(msg, "Nats-Expected-Last-Sequence", seq.constData());
    natsMsgHeader_Set(msg, "Nats-Msg-Id", msgId.constData());
    jsPubOptions po;
    jsPubOptions_Init(&po);
    po.MaxWait = kCallMs;
    jsPubAck *ack = nullptr;
    jsErrCode jerr = jsErrCode(0);
    const natsStatus s = js_PublishMsg(&ack, m_js, msg, &po, &jerr);
    jsPubAck_Destroy(ack);
    natsMsg_Destroy(msg);
    if (s == NATS_OK) {
        emitIfLive([&] { emit published(id, true, false, 0, {}); });
    } else if (jerr == JSStreamWrongLastSequenceErr) {
        const quint64 last = lastSeq();
        emitIfLive([&] { emit published(id, false, true, last, {}); });
    } else {
        const QString why = statusText(s);
        emitIfLive([&] { emit published(id, false, false, 0, why); });
    }
}

void RoomLink::keepSnapshot(const RoomText::Snapshot &snapshot)
{
    if (!m_js)
        return;
    const QByteArray bytes = RoomText::WriteSnapshot(snapshot, m_maxPayload - 4096);
    if (bytes.size() > m_maxPayload)
        return;
    jsPubOptions po;
    jsPubOptions_Init(&po);
    po.MaxWait = kCallMs;
    js_Publish(nullptr, m_js, m_snapSubject.constData(), bytes.constData(), int(bytes.size()), &po, nullptr);
}

void RoomLink::offerPicture(const QByteArray &hashHex, const QByteArray &bytes)
{
    if (!m_js)
        return;
    const QByteArray base = m_mapPrefix + hashHex + '.';
    const QByteArray head = base + "n";
    const QByteArray headStream = m_mapStream.toUtf8();
    natsMsg *have = nullptr;
    if (js_GetLastMsg(&have, m_js, headStream.constData(), head.constData(), nullptr, nullptr) == NATS_OK) {
        natsMsg_Destroy(have);
        return; // another seat put it there already
    }
    jsPubOptions po;
    jsPubOptions_Init(&po);
    po.MaxWait = kCallMs;
    const int chunkBytes = int(std::min<qint64>(kChunkBytes, m_maxPayload));
    int chunks = 0;
    for (qsizetype at = 0; at < bytes.size(); at += chunkBytes, ++chunks) {
        const QByteArray subject = base + QByteArray::number(chunks);
        const qsizetype n = std::min<qsizetype>(chunkBytes, bytes.size() - at);
        if (js_Publish(nullptr, m_js, subject.constData(), bytes.constData() + at, int(n), &po, nullptr) != NATS_OK)
            return;
    }
    // The count last: a seat that finds it finds every chunk.
    const QByteArray count = QByteArray::number(chunks) + ',' + QByteArray::number(bytes.size());
    js_Publish(nullptr, m_js, head.constData(), count.constData(), int(count.size()), &po, nullptr);
}

void RoomLink::fetchPicture(const QByteArray &hashHex, qint64 limit)
{
    const auto fail = [&](const QString &why) { emitIfLive([&] { emit pictureFetched(hashHex, {}, why); }); };
    if (!m_js)
        return fail(tr("サーバーにつながっていません。"));
    const QByteArray base = m_mapPrefix + hashHex + '.';
    const QByteArray stream = m_mapStream.toUtf8();
    natsMsg *msg = nullptr;
    if (js_GetLastMsg(&msg, m_js, stream.constData(), (base + "n").constData(), nullptr, nullptr) != NATS_OK)
        return fail(tr("部屋にマップの画像がありません。"));
    const QList<QByteArray> head = QByteArray(natsMsg_GetData(msg), natsMsg_GetDataLength(msg)).split(',');
    natsMsg_Destroy(msg);
    bool okChunks = false, okSize = false;
    const int chunks = head.value(0).toInt(&okChunks);
    const qint64 size = head.value(1).toLongLong(&okSize);
    if (!okChunks || !okSize || chunks < 0 || size < 0 || size > limit)
        return fail(tr("部屋のマップの画像が大きすぎます。"));
    QByteArray bytes;
    bytes.reserve(size);
    for (int k = 0; k < chunks; ++k) {
        if (js_GetLastMsg(&msg, m_js, stream.constData(), (base + QByteArray::number(k)).constData(), nullptr,
                          nullptr) != NATS_OK)
            return fail(tr("部屋のマップの画像が欠けています。"));
        const int n = natsMsg_GetDataLength(msg);
        if (bytes.size() + n > size) {
            natsMsg_Destroy(msg);
            return fail(tr("部屋のマップの画像が大きすぎます。"));
        }
        bytes.append(natsMsg_GetData(msg), n);
        natsMsg_Destroy(msg);
    }
    emitIfLive([&] { emit pictureFetched(hashHex, bytes, {}); });
}

void RoomLink::close()
{
    m_silent = true;
    if (m_relay) {
        QMutexLocker lock(&m_relay->mutex);
        m_relay->link = nullptr;
    }
    unfollow();
    if (m_hereSub) {
        natsSubscription_Unsubscribe(m_hereSub);
        natsSubscription_Destroy(m_hereSub);
        m_hereSub = nullptr;
    }
    closeConnection();
    jsCtx_Destroy(m_js);
    m_js = nullptr;
    natsOptions_Destroy(m_opts);
    m_opts = nullptr;
    thread()->quit();
}
