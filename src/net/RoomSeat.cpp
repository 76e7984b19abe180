/*
 * Keeps one seat's board level with a room whose changes are numbered steps on a server, and sends
 * this seat's own changes there. A local change waits in m_queue; sendNext() takes the front one,
 * prepare() builds it anew on m_board, and the link publishes it for the number it expects. It
 * counts as made once it comes back through onStep() and lay(), which move m_board, m_applied and
 * the undo and redo stacks on. When another step came first, the entry waits for that step and is
 * prepared again. Sending needs both m_ready and m_synced.
 */
#include "net/RoomSeat.h"

#include "net/RoomLink.h"
#include "net/RoomName.h"

#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

namespace {

// A snapshot keeps this many steps of the undo and redo stacks; a seat that joins from it
// has no board further back anyway.
constexpr qsizetype kStackKept = 256;
// A publish that failed on the way (not refused) is tried again after this.
constexpr int kRetryMs = 300;
// A seat not heard of for this long has left the room (each says it is there every 2 s).
constexpr qint64 kGoneMs = 7000;
// The most seats a room lists: names beyond are not kept.
constexpr qsizetype kMostSeats = 256;

// These types travel in queued calls between the seat's thread and the link's, where Qt copies
// arguments through its meta-type system.
struct MetaTypes {
    MetaTypes()
    {
        qRegisterMetaType<RoomText::ReadResult>();
        qRegisterMetaType<RoomText::SnapshotResult>();
        qRegisterMetaType<RoomText::Snapshot>();
    }
};

} // namespace

RoomSeat::RoomSeat(QObject *parent) : QObject(parent)
{
    static const MetaTypes registered;
    m_giveUp = new QTimer(this);
    m_giveUp->setSingleShot(true);
    connect(m_giveUp, &QTimer::timeout, this, [this] {
        emit notice(tr("サーバーに戻れないため部屋を出ました。盤面はこのまま残ります。"));
        leave();
    });
    m_presence = new QTimer(this);
    connect(m_presence, &QTimer::timeout, this, &RoomSeat::dropGoneSeats);
}

RoomSeat::~RoomSeat()
{
    // Should the session have another gate by now, that one stays.
    if (m_session && m_session->gate() == this)
        m_session->setGate(nullptr);
    stopLink();
}

// Silences the link before anything else, so that it reports nothing more to a seat that is going.
// The close is queued behind the calls already posted to the link, and runs on the link's thread.
void RoomSeat::stopLink()
{
    if (!m_link)
        return;
    m_link->silence();
    QMetaObject::invokeMethod(m_link, &RoomLink::close, Qt::QueuedConnection);
    m_link = nullptr;
    m_thread = nullptr; // ends by itself, and deletes itself and the link then
}

// Reconnecting starts the give-up timer and any other state stops it. Because an unchanged state
// returns early, further drops while reconnecting do not start the time again: it runs from the
// first drop.
void RoomSeat::setState(RoomState state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state == RoomState::Reconnecting)
        m_giveUp->start(m_giveUpMs);
    else
        m_giveUp->stop();
    emit stateChanged(state);
}

void RoomSeat::join(const RoomAddress &address, BoardSession &session)
{
    // The old room is left first, since its queue and step lists live in the fields filled anew
    // below.
    if (m_link)
        leave();
    const RoomName::Check room = RoomName::check(address.room);
    if (!room.ok) {
        emit notice(room.message);
        return;
    }
    const QString player = address.player.trimmed();
    if (player.isEmpty() || player.size() > RoomText::kSeatChars || player.contains(u'\n') || player.contains(u'\r')) {
        emit notice(tr("席の名前は1～%1文字で、改行を含まないものにして下さい。").arg(RoomText::kSeatChars));
        return;
    }
    m_address = address;
    m_session = &session;
    session.setGate(this);
    m_synced = false;
    m_ready = false;
    m_applied = 0;
    m_startSeq = 0;
    m_index.clear();
    m_seatOf.clear();
    m_done.clear();
    m_undone.clear();
    m_queue.clear();
    m_seats = QStringList{address.player};
    m_heard.clear();
    emit seatsChanged(m_seats);
    m_presence->start(1000);

    // Neither the thread nor the link has a parent: they outlive the seat until the connection is
    // closed, and an object with a parent could not be moved to another thread.
    m_thread = new QThread;
    m_link = new RoomLink(address);
    m_link->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_link, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(m_link, &RoomLink::ready, this, &RoomSeat::onReady);
    connect(m_link, &RoomLink::dropped, this, &RoomSeat::onDropped);
    connect(m_link, &RoomLink::failed, this, &RoomSeat::onFailed);
    connect(m_link, &RoomLink::refusedSeat, this, [this](const QString &why) {
        emit notice(why);
        leave();
    });
    connect(m_link, &RoomLink::snapshot, this, &RoomSeat::onSnapshot);
    connect(m_link, &RoomLink::step, this, &RoomSeat::onStep);
    connect(m_link, &RoomLink::overrun, this, [this](int epoch) {
        // An overrun of an earlier follow() no longer matters, as a newer one is under way.
        if (epoch == m_epoch)
            QTimer::singleShot(kRetryMs, this, [this] { follow(); });
    });
    connect(m_link, &RoomLink::published, this, &RoomSeat::onPublished);
    connect(m_link, &RoomLink::pictureFetched, this, &RoomSeat::onPictureFetched);
    connect(m_link, &RoomLink::here, this, &RoomSeat::seen);
    m_thread->start();
    setState(RoomState::Connecting);
    QMetaObject::invokeMethod(m_link, &RoomLink::open, Qt::QueuedConnection);
}

void RoomSeat::leave()
{
    if (m_session && m_session->gate() == this)
        m_session->setGate(nullptr);
    const int lost = int(m_queue.size());
    m_queue.clear();
    stopLink();
    m_presence->stop();
    if (lost > 0)
        emit notice(tr("部屋に届かなかった変更%1件は取り消しました。").arg(lost));
    // Set last, so that whoever hears stateChanged finds the gate, the queue and the link gone
    // already.
    setState(RoomState::Left);
}

// Each call takes a new epoch, which comes back with the steps and snapshots it brings, so that
// those still under way from an earlier call can be ignored. A synced seat at step 40 asks from 41
// and has 40; a seat without the room's board asks from 1 and has 0.
void RoomSeat::follow()
{
    if (!m_link)
        return;
    ++m_epoch;
    const quint64 have = m_synced ? m_applied : 0;
    const quint64 from = m_synced ? m_applied + 1 : 1;
    QMetaObject::invokeMethod(
        m_link, [link = m_link, from, have, epoch = m_epoch] { link->follow(from, have, epoch); },
        Qt::QueuedConnection);
}

void RoomSeat::onReady(quint64 last)
{
    m_ready = true;
    if (!m_synced && last == 0) {
        // A new room: it starts with this seat's board, its record with it.
        m_synced = true;
        m_applied = 0;
        m_startSeq = 0;
        // Entry 0 stands for the time before step 1: where the session's history is now.
        m_index = {qint32(m_session->history().Index())};
        m_seatOf = {QString()};
        Pending p;
        p.kind = RoomText::Kind::Join;
        p.after = m_session->board();
        m_board = p.after;
        p.line = tr("部屋を開きました");
        // In front of any change made while connecting, since lay() takes a Join as step 1 and
        // under no other number.
        m_queue.push_front(p);
    }
    setState(RoomState::Connected);
    // Needed after a reconnect too: other seats may have made steps in the meantime.
    follow();
    sendNext();
}

void RoomSeat::onDropped()
{
    if (m_state != RoomState::Left)
        setState(RoomState::Reconnecting);
    // Holds sendNext() back until onReady(); the queue is kept for then.
    m_ready = false;
}

void RoomSeat::onFailed(const QString &why)
{
    emit notice(why);
}

// Starts from an empty board when a step arrives with no snapshot before it. `seq` is the number
// just below that step, so a first step 1 gives 0 here and then follows on without a gap.
void RoomSeat::startFromScratch(quint64 seq)
{
    m_session->setSharedRecord({});
    m_session->reset(Board());
    m_board = Board();
    m_startSeq = seq;
    m_applied = seq;
    m_index = {0};
    m_seatOf = {QString()};
    m_done.clear();
    m_undone.clear();
    m_synced = true;
}

void RoomSeat::onSnapshot(int epoch, const RoomText::SnapshotResult &result)
{
    // A snapshot no further on than the board would take the seat back: at step 300, one of step
    // 256 is ignored.
    if (epoch != m_epoch || !m_session || (m_synced && result.snapshot.seq <= m_applied))
        return;
    const RoomText::Snapshot &s = result.snapshot;
    m_session->setSharedRecord(s.record);
    m_session->reset(s.board);
    m_board = s.board;
    m_startSeq = m_applied = s.seq;
    m_index = {0};
    m_seatOf = {QString()};
    // The stacks may name steps from before the snapshot, whose boards this seat does not have.
    // canUndo() turns those down through indexOf(), but lay() needs their numbers to check the
    // undo and redo steps of other seats.
    m_done = s.done;
    m_undone = s.undone;
    m_changedBy = {};
    m_synced = true;
}

void RoomSeat::onStep(int epoch, quint64 seq, const RoomText::ReadResult &read, qint64 bytes)
{
    // Counted off before any test, so that steps ignored below do not go on weighing on the link's
    // count of waiting bytes.
    if (m_link)
        m_link->handled(bytes);
    if (epoch != m_epoch || !m_session)
        return;
    if (!m_synced)
        startFromScratch(seq - 1);
    if (seq <= m_applied)
        return;
    if (seq > m_applied + 1) {
        // m_gapAt is where the seat last asked again. At step 40 with 43 arriving, it becomes 40
        // and the room is followed from 41; if 43 comes next once more, 41 and 42 are given up.
        if (m_gapAt != m_applied) {
            m_gapAt = m_applied;
            follow(); // a step missing: take the room again from where this seat is
            return;
        }
        // Missing again from the room itself (taken out of its stream): the board goes on
        // without them, and the record says so.
        const QString line = tr("部屋に%1～%2番目の手順がないため、それなしで続けます").arg(m_applied + 1).arg(seq - 1);
        m_session->note(line);
        emit refused(line);
        // Missing steps get their entries as well: both lists are read by distance from
        // m_startSeq, and a hole would shift the later ones.
        while (m_applied + 1 < seq) {
            ++m_applied;
            m_index.append(qint32(m_session->history().Index()));
            m_seatOf.append(QString());
        }
    }
    const bool laid = lay(seq, read);
    if (!m_queue.empty()) {
        Pending &front = m_queue.front();
        // One entry at a time is sent, the front one, so this seat's own step can match no other.
        // The id decides, since the step's number is not known beforehand.
        if (front.sent && !front.id.isEmpty() && read.step.id == front.id) {
            m_queue.pop_front();
            if (!laid) {
                // This seat's own step did not fit its own board: its board is not the room's.
                emit notice(tr("この席の盤面が部屋の盤面と違っていたため、部屋の盤面を取り直します。"));
                // Without m_synced, follow() asks from the beginning, onSnapshot() takes a
                // snapshot of any number, and the rest of the queue waits.
                m_synced = false;
                follow();
                return;
            }
            // Just the seat whose own step got this number writes the snapshot, so the others do
            // not all send the same one.
            if (seq % kSnapshotEvery == 0)
                keepSnapshot();
        }
    }
    // After another seat's step too: a change held back by a conflict may now have the steps it
    // waited for.
    sendNext();
}

// Passes over a step that cannot be laid. It still uses up its number, so m_applied and both lists
// move on and the next step fits; m_board and the stacks stay as they are.
void RoomSeat::refuse(quint64 seq, const QString &seat, const QString &why)
{
    const QString line = tr("%1から届いた%2番目の手順は読めないため、盤面を変えずに続けます（%3）")
                             .arg(seat.isEmpty() ? tr("ある席") : QStringLiteral("「%1」").arg(seat))
                             .arg(seq)
                             .arg(why);
    m_session->note(line);
    m_applied = seq;
    m_index.append(qint32(m_session->history().Index()));
    m_seatOf.append(QString());
    emit refused(line);
}

// Lays one step on the room's board, the session and the stacks. The tests all come before the
// first change to these, so a refused step leaves no half-made state behind.
bool RoomSeat::lay(quint64 seq, const RoomText::ReadResult &read)
{
    using RoomText::Kind;
    const QString seat = read.ok ? seatName(read.step.seat) : QString();
    if (!read.ok)
        return refuse(seq, seat, read.errorString), false;
    const RoomText::Step &s = read.step;
    // Step 12 must have been built on step 11. A Join replaces the whole board and record, so it
    // counts as the room's first step alone.
    if (s.base != seq - 1 || (s.kind == Kind::Join && seq != 1))
        return refuse(seq, seat, tr("前の手順の上に作られていません")), false;
    // Undo and redo work on the top of their stack: with 5, 6 and 7 done, 7 is the one step that
    // can be undone.
    if ((s.kind == Kind::Undo && (m_done.isEmpty() || m_done.last() != s.target)) ||
        (s.kind == Kind::Redo && (m_undone.isEmpty() || m_undone.last() != s.target)))
        return refuse(seq, seat, tr("取り消す手順が部屋の手順と合いません")), false;
    // Laid over the room's board as this seat has it, whatever the session shows meanwhile.
    const Board before = m_board;
    Board laid = before;
    if (!RoomText::Lay(s, laid, m_hasher))
        return refuse(seq, seat, tr("盤面が送り手の盤面と合いません")), false;

    const QString line = QCoreApplication::translate("RoomSeat", "[%1] %2").arg(seat, s.step.line);
    BoardStep step = s.step;
    step.line = line;
    // The stacks hold the numbers of Do steps, not of the undo or redo steps themselves. With 2
    // and 3 done, step 4 undoing 3 leaves 2 done and 3 undone; step 5 redoing 3 puts it back. A
    // new Do empties the redo stack.
    switch (s.kind) {
    case Kind::Join:
        m_session->setSharedRecord(s.record);
        m_session->reset(laid);
        m_session->note(line);
        // The lists start again here, and the append after the switch makes this step their entry
        // 0.
        m_startSeq = seq;
        m_index.clear();
        m_seatOf.clear();
        m_done.clear();
        m_undone.clear();
        break;
    case Kind::Do:
        m_session->applyShared(step, laid);
        m_done.append(seq);
        m_undone.clear();
        break;
    case Kind::Undo:
        m_session->applyShared(step, laid);
        m_done.removeLast();
        m_undone.append(s.target);
        break;
    case Kind::Redo:
        m_session->applyShared(step, laid);
        m_undone.removeLast();
        m_done.append(s.target);
        break;
    case Kind::Amend:
        m_session->amendShared(laid);
        break;
    case Kind::Note:
        m_session->note(line);
        break;
    }
    m_board = laid;
    lookForPicture(s);
    // Remembers who last changed each part, so that prepare() can name that seat when a waiting
    // change clashes with it.
    const RoomParts::Set changed = RoomParts::Changed(before, laid);
    for (int i = 0; i < RoomParts::kCount; ++i) {
        if (changed[i])
            m_changedBy[i] = seat;
    }
    m_applied = seq;
    // Read after the session has taken the step, so it is the place in the history the step led
    // to.
    m_index.append(qint32(m_session->history().Index()));
    m_seatOf.append(seat);
    seen(seat);
    return true;
}

QString RoomSeat::seatName(const QString &seat)
{
    // One string a name, shared by every step of that seat.
    for (const QString &known : std::as_const(m_seats)) {
        if (known == seat)
            return known;
    }
    return seat;
}

void RoomSeat::seen(const QString &seat)
{
    // This seat's own name is put in the list by join() and kept out of m_heard, so
    // dropGoneSeats() cannot remove it.
    if (seat.isEmpty() || seat == m_address.player || seat.size() > RoomText::kSeatChars)
        return;
    // At the limit, new names are turned away while known seats still renew their time.
    if (!m_heard.contains(seat) && m_heard.size() >= kMostSeats)
        return;
    m_heard.insert(seat, QDateTime::currentMSecsSinceEpoch());
    if (m_seats.contains(seat))
        return;
    m_seats.append(seat);
    emit seatsChanged(m_seats);
}

void RoomSeat::dropGoneSeats()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool changed = false;
    for (auto it = m_heard.begin(); it != m_heard.end();) {
        // With a sign every 2 s, a seat can miss three in a row, at 2, 4 and 6 s, before it is
        // dropped.
        if (now - it.value() > kGoneMs) {
            m_seats.removeAll(it.key());
            it = m_heard.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed)
        emit seatsChanged(m_seats);
}

// Turns a step's number into its place in the session's history, or -1 when this seat does not
// have it. With m_startSeq 40 and three entries, 40 to 42 are found and 39 and 43 are not. The
// lower bound is tested first because 39 - 40 would wrap round in unsigned numbers.
qsizetype RoomSeat::indexOf(quint64 seq) const
{
    if (seq < m_startSeq || seq - m_startSeq >= quint64(m_index.size()))
        return -1;
    return m_index[qsizetype(seq - m_startSeq)];
}

QString RoomSeat::lineOf(quint64 seq) const
{
    const qsizetype i = indexOf(seq);
    // Place i in the history is the board after i steps, so the step that led there is i - 1 and
    // place 0 has none.
    if (i <= 0 || !m_session)
        return {};
    // The step's own words, without the seat in front that its record line has.
    const QString seat = m_seatOf.value(qsizetype(seq - m_startSeq));
    const QString line = m_session->history().StepAt(i - 1).line;
    // Made from the same translated pattern as in lay(), with nothing for the text, so it matches
    // what was put in front there.
    const QString prefix = QCoreApplication::translate("RoomSeat", "[%1] %2").arg(seat, QString());
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

QString RoomSeat::nameOf(quint64 seq) const
{
    const qsizetype i = indexOf(seq);
    return i > 0 && m_session ? m_session->history().StepAt(i - 1).name : QString();
}

quint64 RoomSeat::undoTarget() const
{
    // Undo pressed again before the room has the first takes back the step below it.
    qsizetype queued = 0;
    for (const Pending &p : m_queue)
        queued += p.kind == RoomText::Kind::Undo;
    // With 5, 6 and 7 done and one undo waiting, this is 3 - 1 - 1 = 1, which is step 6. A result
    // of 0 means there is nothing to undo.
    const qsizetype at = m_done.size() - 1 - queued;
    return at >= 0 ? m_done[at] : 0;
}

quint64 RoomSeat::redoTarget() const
{
    qsizetype queued = 0;
    for (const Pending &p : m_queue)
        queued += p.kind == RoomText::Kind::Redo;
    const qsizetype at = m_undone.size() - 1 - queued;
    return at >= 0 ? m_undone[at] : 0;
}

bool RoomSeat::canUndo() const
{
    const quint64 t = undoTarget();
    // Undoing step t brings back the board after step t - 1, so the history must reach that far; t
    // itself must be there for its name.
    return m_synced && t > 0 && indexOf(t - 1) >= 0 && indexOf(t) > 0;
}

bool RoomSeat::canRedo() const
{
    const quint64 t = redoTarget();
    // Redoing brings back the board after step t itself, so t - 1 is not asked for.
    return m_synced && t > 0 && indexOf(t) > 0;
}

QString RoomSeat::undoText() const
{
    const QString caption = QStringLiteral("元に戻す");
    return canUndo() ? caption + QStringLiteral("：") + nameOf(undoTarget()) : caption;
}

QString RoomSeat::redoText() const
{
    const QString caption = QStringLiteral("やり直し");
    return canRedo() ? caption + QStringLiteral("：") + nameOf(redoTarget()) : caption;
}

// Queues a change with the boards on both sides of it. The parts it touched are fixed here;
// whether they clash with other seats' steps is judged in prepare(), on the board of that moment.
void RoomSeat::offerStep(const BoardStep &step, const Board &before, const Board &after)
{
    Pending p;
    p.kind = RoomText::Kind::Do;
    p.step = step;
    p.before = before;
    p.after = after;
    p.parts = RoomParts::Changed(before, after);
    m_queue.push_back(p);
    sendNext();
}

void RoomSeat::offerAmend(const Board &before, const Board &after)
{
    Pending p;
    p.kind = RoomText::Kind::Amend;
    p.before = before;
    p.after = after;
    p.parts = RoomParts::Changed(before, after);
    m_queue.push_back(p);
    sendNext();
}

bool RoomSeat::offerUndo()
{
    if (!canUndo())
        return false;
    Pending p;
    p.kind = RoomText::Kind::Undo;
    // Worked out before the entry joins the queue, since undoTarget() counts the undos waiting
    // there and would count this one too.
    p.target = undoTarget();
    m_queue.push_back(p);
    sendNext();
    return true;
}

bool RoomSeat::offerRedo()
{
    if (!canRedo())
        return false;
    Pending p;
    p.kind = RoomText::Kind::Redo;
    p.target = redoTarget();
    m_queue.push_back(p);
    sendNext();
    return true;
}

QString RoomSeat::newId()
{
    // The random part tells apart two seats whose names begin alike, and the count tells apart the
    // steps of one seat.
    return m_address.player.left(16) + u'-' + QString::number(QRandomGenerator::global()->generate64(), 36) + u'-' +
           QString::number(++m_ids);
}

// Queues a note for the room's record saying that a change was given up. The entry itself is
// removed by sendNext() when prepare() returns false.
void RoomSeat::drop(const Pending &p, const QString &otherSeat)
{
    const QString what = p.kind == RoomText::Kind::Do     ? p.step.name
                         : p.kind == RoomText::Kind::Undo ? tr("元に戻す（%1）").arg(nameOf(p.target))
                                                          : tr("やり直し（%1）").arg(nameOf(p.target));
    Pending note;
    note.kind = RoomText::Kind::Note;
    note.line = tr("%1は先に届いた「%2」の変更と重なったため取り消しました").arg(what, otherSeat);
    m_queue.push_back(note);
}

// Builds the step for a queued entry on the board as it is now, so it can run again after a
// conflict, each time with a new id. False means the entry is to be dropped, not tried later.
bool RoomSeat::prepare(Pending &p)
{
    using RoomText::Kind;
    const Board &now = m_board;
    RoomText::Step s;
    s.kind = p.kind;
    s.base = m_applied;
    s.seat = m_address.player.left(RoomText::kSeatChars);
    s.id = newId();
    Board after = now;
    RoomParts::Set parts;
    switch (p.kind) {
    case Kind::Join:
        after = p.after;
        parts.set();
        s.step.line = p.line;
        s.record = m_session->record();
        break;
    case Kind::Note:
        s.step.line = p.line;
        break;
    case Kind::Do:
    case Kind::Amend: {
        // The parts this change touched that other steps have changed since. If the user moved
        // piece 3 and a step on piece 5 came first, none are left and both stand; a step on piece
        // 3 makes them clash.
        const RoomParts::Set since = RoomParts::Changed(p.before, now) & p.parts;
        if (since.any()) {
            if (p.kind == Kind::Do) {
                int first = 0;
                while (!since[first])
                    ++first;
                drop(p, m_changedBy[first].isEmpty() ? tr("別の席") : m_changedBy[first]);
            }
            return false;
        }
        // Copies just the change's own parts, so that what others did to the rest of the board is
        // kept.
        RoomParts::Copy(p.after, after, p.parts);
        parts = RoomParts::Changed(now, after);
        // The room may already be as the change would make it, which leaves nothing to send.
        if (parts.none())
            return false;
        s.step = p.step;
        break;
    }
    case Kind::Undo:
    case Kind::Redo: {
        const bool undo = p.kind == Kind::Undo;
        // Other seats may have moved the stacks since the key was pressed. Unless the target is
        // still on top, the undo would take back something else.
        const quint64 top = undo ? (m_done.isEmpty() ? 0 : m_done.last()) : (m_undone.isEmpty() ? 0 : m_undone.last());
        const qsizetype i = indexOf(undo ? p.target - 1 : p.target);
        if (top != p.target || i < 0) {
            drop(p, m_seatOf.value(qsizetype(m_applied - m_startSeq), tr("別の席")));
            return false;
        }
        // The history gives the whole board to return to; what goes into the step is its
        // difference from the present one.
        after = m_session->history().At(i);
        parts = RoomParts::Changed(now, after);
        s.target = p.target;
        s.step.kind = BoardStep::Kind::Restore;
        s.step.name = nameOf(p.target);
        s.step.line = (undo ? QStringLiteral("取り消し：") : QStringLiteral("やり直し：")) + lineOf(p.target);
        break;
    }
    }
    if (p.kind == Kind::Join || (p.kind == Kind::Do && parts[RoomParts::kMap]))
        nameMapPicture(s, after);
    Board made;
    p.bytes = RoomText::Seal(s, now, after, parts, m_hasher, &made);
    // What the room's lines cannot hold (a comma in a name) would not come back as it was made.
    if (p.bytes.isEmpty() || (p.kind != Kind::Note && m_hasher.hash(made) != m_hasher.hash(after))) {
        emit notice(tr("この変更は部屋の盤面に書けないため、部屋に送りませんでした。"));
        return false;
    }
    // Kept with the entry: onPublished() knows its answer by the id, and a repeat must send the
    // same id and number.
    p.id = s.id;
    p.expected = m_applied;
    return true;
}

// Sends at most one step and waits for it to come back, since the next must build on it. The loop
// goes round again just for entries that prepare() gave up.
void RoomSeat::sendNext()
{
    while (m_synced && m_ready && m_link && !m_queue.empty()) {
        Pending &p = m_queue.front();
        if (p.sent)
            return;
        // Refused with the room at 12 while this seat is at 10, the entry waits until 11 and 12
        // are laid.
        if (p.conflict && m_applied < p.conflictLast)
            return; // the steps that came first are still on their way here
        p.conflict = false;
        if (!prepare(p)) {
            m_queue.pop_front();
            continue;
        }
        publish(p);
        return;
    }
}

void RoomSeat::publish(Pending &p)
{
    p.sent = true;
    // The lambda holds copies, as the entry may leave the queue before the link's thread gets to
    // it.
    QMetaObject::invokeMethod(
        m_link,
        [link = m_link, bytes = p.bytes, expected = p.expected, id = p.id] { link->publish(bytes, expected, id); },
        Qt::QueuedConnection);
}

void RoomSeat::onPublished(const QString &id, bool ok, bool conflict, quint64 last, const QString &why)
{
    Q_UNUSED(why);
    if (m_queue.empty() || m_queue.front().id != id || !m_queue.front().sent)
        return; // landed already, or an earlier try
    Pending &p = m_queue.front();
    if (ok)
        return; // it comes back with the room's steps
    if (conflict) {
        // The winner's Join arrives as step 1, and lay() then replaces this seat's board and
        // record with it.
        if (p.kind == RoomText::Kind::Join) {
            // Another seat opened the room first: its board is the room's.
            m_queue.pop_front();
            sendNext();
            return;
        }
        p.sent = false;
        p.conflict = true;
        p.conflictLast = last;
        sendNext();
        return;
    }
    // Lost on the way (the server went, a timeout): the same step again, which the server
    // knows by its id should it have it already.
    QTimer::singleShot(kRetryMs, this, [this, id] {
        // Looked at again when the timer fires: by then the step may have come back or the seat
        // may have left the room.
        if (m_link && !m_queue.empty() && m_queue.front().id == id && m_queue.front().sent) {
            Pending &q = m_queue.front();
            QMetaObject::invokeMethod(
                m_link,
                [link = m_link, bytes = q.bytes, expected = q.expected, id] { link->publish(bytes, expected, id); },
                Qt::QueuedConnection);
        }
    });
}

void RoomSeat::keepSnapshot()
{
    if (!m_link || !m_session)
        return;
    RoomText::Snapshot s;
    s.seq = m_applied;
    s.board = m_board;
    // Keeps the newest end of the stack: of 300 entries the first 44 are left out, and with fewer
    // than 256 qMax() holds the start at 0.
    s.done = m_done.mid(qMax<qsizetype>(0, m_done.size() - kStackKept));
    s.undone = m_undone.mid(qMax<qsizetype>(0, m_undone.size() - kStackKept));
    s.record = m_session->record();
    // Written on the link's thread: a long record takes a while to encode.
    QMetaObject::invokeMethod(
        m_link, [link = m_link, s] { link->keepSnapshot(s); }, Qt::QueuedConnection);
}

QString RoomSeat::pictureFor(const QString &mapFile) const
{
    // A file of that name on this machine goes before the picture received from the room; with
    // neither, the result is empty.
    if (QFileInfo(mapFile).isFile())
        return mapFile;
    return m_pictures.value(mapFile);
}

void RoomSeat::nameMapPicture(RoomText::Step &s, const Board &after)
{
    const QFileInfo file(after.mapFile);
    if (!file.isFile() || !m_link)
        return;
    const FileLimits::BoundedRead read = FileLimits::ReadBounded(after.mapFile, FileLimits::kRoomPictureBytes);
    if (!read.ok) {
        if (read.tooBig)
            emit notice(tr("マップの画像が%1を超えるため、部屋には送りません。")
                            .arg(FileLimits::SizeText(FileLimits::kRoomPictureBytes)));
        return;
    }
    s.mapSha = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256).toHex();
    // The suffix ends up in a file name on other seats, so just ASCII letters and digits of its
    // first 8 characters are kept.
    QString suffix;
    for (const QChar c : file.suffix().left(8)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            suffix += c;
    }
    s.mapSuffix = suffix;
    QMetaObject::invokeMethod(
        m_link, [link = m_link, sha = s.mapSha, bytes = read.bytes] { link->offerPicture(sha, bytes); },
        Qt::QueuedConnection);
}

void RoomSeat::lookForPicture(const RoomText::Step &s)
{
    if (s.mapSha.isEmpty() || s.map.isEmpty() || QFileInfo(s.map).isFile() || m_mapCache.isEmpty())
        return;
    // The cache's file is named by the picture's hash alone: nothing a peer sends names a path.
    const QString path =
        QDir(m_mapCache)
            .filePath(QString::fromLatin1(s.mapSha) + (s.mapSuffix.isEmpty() ? QString() : u'.' + s.mapSuffix));
    if (QFileInfo(path).isFile()) {
        m_pictures.insert(s.map, path);
        emit mapArrived(s.map, path);
        return;
    }
    // A flat list of pairs, map name then cache path, for those waiting on one picture. Two
    // entries after the append mean this is the first request; more mean a fetch is already
    // running.
    QStringList &waiting = m_fetching[s.mapSha];
    waiting << s.map << path;
    if (waiting.size() > 2 || !m_link)
        return; // already on its way
    QMetaObject::invokeMethod(
        m_link, [link = m_link, sha = s.mapSha] { link->fetchPicture(sha, FileLimits::kRoomPictureBytes); },
        Qt::QueuedConnection);
}

void RoomSeat::onPictureFetched(const QByteArray &sha, const QByteArray &bytes, const QString &why)
{
    // Taken out whatever the outcome, so that after a failure a later step with the same picture
    // starts a new fetch.
    const QStringList waiting = m_fetching.take(sha);
    if (waiting.isEmpty())
        return;
    if (!why.isEmpty()) {
        emit notice(tr("マップの画像を部屋から受け取れませんでした：%1").arg(why));
        return;
    }
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != sha) {
        emit notice(tr("部屋から受け取ったマップの画像が壊れていたため、使いません。"));
        return;
    }
    QDir().mkpath(m_mapCache);
    QString error;
    // One file serves all who wait: they share the hash, so the first pair's path is written and
    // given to each.
    const QString path = waiting[1];
    if (!TextFile::WriteBytes(path, bytes, &error)) {
        emit notice(tr("マップの画像を保存できません：%1").arg(error));
        return;
    }
    for (qsizetype i = 0; i + 1 < waiting.size(); i += 2) {
        m_pictures.insert(waiting[i], path);
        emit mapArrived(waiting[i], path);
    }
}
