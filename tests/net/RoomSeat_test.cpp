/*
 * Plays whole games between seats over real NATS servers and checks that their boards and records
 * agree afterwards. One data-driven test starts a server or a small cluster, joins the seats, then
 * branches into a scenario that changes boards, breaks something and compares what is left. A
 * change goes from a session through its seat to the room's stream and comes back to the seats in
 * stream order. The seats share one thread, so nothing arrives unless a helper runs the event
 * loop; results are compared only after the seats have settled.
 */
#include "NatsServer.h"

#include "core/board/BoardStep.h"
#include "core/board/PieceRules.h"
#include "core/board/TurnCounter.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/session/BoardSession.h"
#include "net/RoomLink.h"
#include "net/RoomSeat.h"
#include "net/RoomText.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <nats/nats.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// A player without a window: the session and the seat, each with a connection of its own.
struct Player {
    // The session stands before the seat because members are destroyed in reverse order: the seat,
    // which was handed a reference to the session in join, goes first, while the session still
    // exists.
    BoardSession session;
    RoomSeat seat;
    QString name;
    int offered = 0;

    // The lambda holds its own copy of the name. The member `name` is declared after the seat and
    // so destroyed before it, and a notice sent while the seat goes down must not read it.
    Player(const QString &playerName) : name(playerName)
    {
        // What the seat tells its player shows in the test's output.
        QObject::connect(&seat, &RoomSeat::notice,
                         [n = name](const QString &text) { qInfo("%s: %s", qPrintable(n), qPrintable(text)); });
    }

    void join(const QString &url, const QString &room, const QString &caFile = {})
    {
        seat.join(RoomAddress{url, room, name, {}, caFile}, session);
    }

    QByteArray log() const { return BoardLogFormat::BuildFile(session.board()).bytes; }
    QStringList record() const { return RecordTexts(session.record()); }
};

/// A random change of the board such as a player makes: a piece placed, turned, renamed,
/// damaged; the turn; the heat.
void randomChange(Player &p, QRandomGenerator &rng)
{
    // The change is made on a copy, and only apply hands it to the session. The session's own
    // board therefore stays as the reference for the comparison further down.
    Board b = p.session.board();
    const int piece = int(rng.bounded(6));
    BoardStep step;
    // Six equally likely draws, two of which place a piece, so placing comes up about one time in
    // three. Only pieces 0 to 5 are touched, which makes seats collide often and leaves the higher
    // ones free for the scenarios.
    switch (rng.bounded(6)) {
    case 0:
    case 1:
        PieceRules::Place(b.state.pieces.edit(piece), float(15 * rng.bounded(400)), float(15 * rng.bounded(300)));
        step = BoardSteps::Place(piece, b.Name(piece));
        break;
    case 2:
        b.turn = TurnCounter::Next(b.turn);
        step = BoardSteps::Turn(TurnCounter::Text(b.turn));
        break;
    case 3: {
        const int heat = int(rng.bounded(30));
        // Heat lowers the marker's top by 120 a point: a draw of 5 puts it 600 above the start
        // position.
        b.heatTop = kHeatStartTop - float(heat * 120);
        step = BoardSteps::Heat(heat);
        break;
    }
    case 4: {
        // The old name has to be read before the new one is written, since the step carries both.
        // The new name holds the player's own, as in 席1機42, so two seats cannot pick the same one.
        const QString before = b.Name(piece);
        b.names[piece] = u"%1機%2"_s.arg(p.name).arg(rng.bounded(100));
        step = BoardSteps::Rename(piece, before, b.names[piece], b.state.pieces[piece].Caption, 255);
        break;
    }
    default: {
        // A copy, not a reference: the step needs the record as it was before the edit on the next
        // line, next to the record after it.
        const MechRecord was = b.gMech[piece];
        b.gMech.edit(piece).iArmor[int(rng.bounded(11))] = qint16(rng.bounded(40));
        step = BoardSteps::Damage(piece, b.Name(piece), u"ダメージ"_s, 5, u"胴中央"_s, was, b.gMech[piece]);
        break;
    }
    }
    // A draw can hit the value already there, such as the same heat twice running. Advancing the
    // turn then makes sure the board handed over differs from the session's.
    if (b == p.session.board())
        b.turn = TurnCounter::Next(b.turn);
    // The count goes up whatever apply returns. It is the number that linesOf is held against
    // later, so a change that vanished without a line would show.
    p.session.apply(step, b);
    ++p.offered;
}

/// Runs the event loop until `done` holds, at most `ms`.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0. The limit is checked only between rounds and can be overrun by the length of one
    // round.
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        // This is where the seats get to work: their queued signals and timers run inside this
        // call. The short sleep after it keeps the loop from using a whole core when nothing is
        // pending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::usleep(200);
    }
    return true;
}

bool connected(const std::vector<std::unique_ptr<Player>> &players)
{
    for (const auto &p : players) {
        // Being connected is not enough: a last step of 0 means the seat has not yet taken in
        // anything from the room. Empty places in the list, left by a killed seat, are passed
        // over.
        if (p && (p->seat.state() != RoomState::Connected || p->seat.lastStep() == 0))
            return false;
    }
    return true;
}

/// Every seat at the same step with nothing of its own on the way, for a while.
bool converged(const std::vector<std::unique_ptr<Player>> &players, int ms)
{
    // Kept outside the lambda because it must last from one round to the next; it measures how
    // long the agreed step has stood still.
    QElapsedTimer stable;
    quint64 last = 0;
    return waitFor(
        [&] {
            quint64 step = 0;
            for (const auto &p : players) {
                if (!p)
                    continue;
                // A step of 0 means there is nothing to compare with yet, as for the first seat
                // looked at. Seats at 40, 40 and 41 fail at the third one.
                if (p->seat.waiting() > 0 || (step && p->seat.lastStep() != step))
                    return false;
                step = p->seat.lastStep();
            }
            // The clock starts over whenever the common step moves, say from 40 to 41. More than
            // 400 ms at one step are needed, because a step still travelling would otherwise be
            // missed.
            if (step != last || !stable.isValid()) {
                last = step;
                stable.start();
            }
            return stable.elapsed() > 400;
        },
        ms);
}

/// What every seat must agree on: the board log byte for byte, the heat and which counters
/// are put away (the room's hash covers both) and the record line for line.
void checkSame(const std::vector<std::unique_ptr<Player>> &players, bool records = true)
{
    // Each seat is compared with the first one present, which is enough to make them all equal to
    // one another.
    const Player *first = nullptr;
    for (const auto &p : players) {
        if (!p)
            continue;
        if (!first) {
            first = p.get();
            continue;
        }
        QCOMPARE(p->log(), first->log());
        QCOMPARE(RoomText::Hash(p->session.board()), RoomText::Hash(first->session.board()));
        // Callers pass false where a seat came back from a snapshot: a snapshot written under a
        // size limit may hold only the newest part of the record, so its lines need not match.
        if (records)
            QCOMPARE(p->record(), first->record());
    }
}

/// Lines of the record that this seat made: a step of its own, or one it dropped.
int linesOf(const Player &p)
{
    int n = 0;
    // The brackets and the blank belong to the mark: with them 席1 does not match a line of 席12,
    // nor a piece whose new name merely contains 席1.
    const QString mark = u"[%1] "_s.arg(p.name);
    for (const QString &line : p.record())
        n += line.contains(mark);
    return n;
}

/// A peer that sends what it likes to the room's stream, past any seat.
class RawPeer {
public:
    explicit RawPeer(const QString &url)
    {
        natsConnection_ConnectTo(&m_nc, url.toUtf8().constData());
        natsConnection_JetStream(&m_js, m_nc, nullptr);
    }
    ~RawPeer()
    {
        // The context was made from the connection, so it is destroyed first.
        jsCtx_Destroy(m_js);
        natsConnection_Destroy(m_nc);
    }
    bool send(const QString &room, const QByteArray &bytes)
    {
        const QByteArray subject = RoomLink::stepSubject(room).toUtf8();
        // js_Publish returns after the stream has acknowledged the message. Messages sent one
        // after another are therefore stored in that order, on which the bad steps' base numbers
        // rely.
        return js_Publish(nullptr, m_js, subject.constData(), bytes.constData(), int(bytes.size()), nullptr, nullptr) ==
               NATS_OK;
    }

    /// Takes a step out of the room's stream, as an operator could.
    bool erase(const QString &room, quint64 seq)
    {
        // The stream's name is the room's with GH_ in front. `seq` is a place in that stream, the
        // same numbering that the seats' lastStep uses.
        const QByteArray stream = (u"GH_"_s + room).toUtf8();
        return js_DeleteMsg(m_js, stream.constData(), seq, nullptr, nullptr) == NATS_OK;
    }

private:
    natsConnection *m_nc = nullptr;
    jsCtx *m_js = nullptr;
};

/// A certificate authority and a server certificate for 127.0.0.1 signed by it, made with
/// openssl in `dir`.
bool makeCertificates(const QString &dir)
{
    const auto run = [&](const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(u"openssl"_s, args);
        // If openssl cannot be started, waitForFinished returns false, so a machine without it
        // fails here and not later at the handshake.
        return p.waitForFinished(30000) && p.exitCode() == 0;
    };
    QFile ext(dir + u"/ext.cnf"_s);
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    // The client checks the address it dialled against this entry. It goes in by a file of its own
    // because `openssl x509 -req` does not take extensions over from the request by default.
    ext.write("subjectAltName=IP:127.0.0.1\n");
    ext.close();
    // The order matters: the last command signs server.csr with ca.pem and ca.key, which the first
    // two write. The && stops at the first failure. File names are relative to `dir`, the working
    // directory set above.
    return run({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, u"ca.key"_s, u"-out"_s,
                u"ca.pem"_s, u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=gearhold test CA"_s}) &&
           run({u"req"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, u"server.key"_s, u"-out"_s,
                u"server.csr"_s, u"-subj"_s, u"/CN=127.0.0.1"_s}) &&
           run({u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"ca.pem"_s, u"-CAkey"_s, u"ca.key"_s,
                u"-CAcreateserial"_s, u"-out"_s, u"server.pem"_s, u"-days"_s, u"2"_s, u"-extfile"_s, u"ext.cnf"_s});
}

// Picks the branch of room() and, for a few values, the set-up as well: a cluster has three nodes,
// and TLS needs certificates before the server starts.
enum class Scenario {
    AtOnce,
    SamePiece,
    UndoRedo,
    MapPicture,
    ServerGone,
    Tls,
    SeatKilled,
    ServerRestarted,
    LateJoiner,
    HostilePeer,
    ClusterNodeKilled
};

} // namespace

// Lets a column of the test table hold a Scenario. The macro has to stand at global scope, hence
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Scenario)

class RoomSeat_test : public QObject {
    Q_OBJECT
private slots:
    void room_data()
    {
        // `steps` is per seat, so four seats with 500 make 2000 changes. The scenarios for one
        // piece, undo, the map picture and TLS do not read it. The late joiner's row counts one
        // seat because the second is made in the scenario.
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("steps");
        QTest::newRow("four seats, 500 random steps each at once") << Scenario::AtOnce << 4 << 500;
        QTest::newRow("two changes of one piece at once") << Scenario::SamePiece << 2 << 1;
        QTest::newRow("undo and redo take back the room's last step") << Scenario::UndoRedo << 2 << 1;
        QTest::newRow("a map picture a seat lacks comes through the room") << Scenario::MapPicture << 2 << 1;
        QTest::newRow("tls:// with the server's certificate checked") << Scenario::Tls << 1 << 1;
        QTest::newRow("the server gone for good") << Scenario::ServerGone << 2 << 20;
        QTest::newRow("a seat killed mid-game comes back") << Scenario::SeatKilled << 3 << 300;
        QTest::newRow("the server restarted mid-game") << Scenario::ServerRestarted << 3 << 200;
        QTest::newRow("a late joiner after 10,000 steps") << Scenario::LateJoiner << 1 << 10000;
        QTest::newRow("a peer sending bad steps") << Scenario::HostilePeer << 2 << 20;
        QTest::newRow("a node of a 3-node cluster killed") << Scenario::ClusterNodeKilled << 3 << 200;
    }

    void room()
    {
        // Sets up servers and seats the same way for each row, then runs the row's scenario. A
        // failed QVERIFY returns at once, so the clean-up at the end is reached only on success;
        // otherwise the destructors do it.
        QFETCH(Scenario, scenario);
        QFETCH(int, seats);
        QFETCH(int, steps);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The hash of the row's name gives a number from 0 to 999, so a row keeps its room name
        // between runs. Two rows with the same number do no harm, since each has its own server
        // and directory.
        const QString room =
            u"卓%1"_s.arg(QTest::currentDataTag() ? qHash(QString::fromUtf8(QTest::currentDataTag())) % 1000 : 0);

        // One server, or three in a cluster.
        std::vector<std::unique_ptr<NatsServer>> servers;
        const int nodes = scenario == Scenario::ClusterNodeKilled ? 3 : 1;
        std::vector<int> clusterPorts;
        // The ports are chosen before any server is made because each node's routes name the other
        // nodes' ports: node 0 is given those of nodes 1 and 2.
        for (int i = 0; i < nodes; ++i)
            clusterPorts.push_back(NatsServer::FreePort());
        for (int i = 0; i < nodes; ++i) {
            servers.push_back(std::make_unique<NatsServer>(dir.filePath(u"n%1"_s.arg(i))));
            if (nodes > 1) {
                QStringList routes;
                for (int j = 0; j < nodes; ++j) {
                    if (j != i)
                        routes << u"nats://127.0.0.1:%1"_s.arg(clusterPorts[j]);
                }
                servers.back()->setCluster(u"n%1"_s.arg(i), clusterPorts[i], routes);
            }
            if (scenario == Scenario::Tls) {
                // Must come before start, whose arguments name the files written here.
                QVERIFY(makeCertificates(dir.path()));
                servers.back()->setExtraArguments({u"--tls"_s, u"--tlscert"_s, dir.filePath(u"server.pem"_s),
                                                   u"--tlskey"_s, dir.filePath(u"server.key"_s)});
            }
            QVERIFY(servers.back()->start());
        }
        QStringList urls;
        for (const auto &s : servers)
            urls << (scenario == Scenario::Tls ? s->url().replace(u"nats://"_s, u"tls://"_s) : s->url());
        // One comma-separated list of addresses, so that a seat can turn to another node when the
        // one it uses goes away.
        const QString url = urls.join(u',');
        if (nodes > 1)
            QVERIFY(NatsServer::JetStreamReady(urls.first(), nodes, 30000));
        const QString caFile = scenario == Scenario::Tls ? dir.filePath(u"ca.pem"_s) : QString();

        // Declared after the servers and the directory, so on an early return the seats go first,
        // then the servers, then the directory.
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < seats; ++i) {
            players.push_back(std::make_unique<Player>(u"席%1"_s.arg(i + 1)));
            players.back()->join(url, room, caFile);
            // The others join only once the first step is there. This makes the first seat the one
            // that opens the room, which the count of its record lines depends on later.
            if (i == 0) // the first opens the room
                QVERIFY(waitFor([&] { return players[0]->seat.lastStep() >= 1; }, 20000));
        }
        QVERIFY(waitFor([&] { return connected(players); }, 20000));

        // The fixed seed repeats the sequence of draws, but not which seat is ready at which
        // moment, so the order of steps in the room still varies from run to run.
        QRandomGenerator rng(20261221);
        // Every seat steps at random moments, a change or two ahead of what the room has.
        const auto play = [&](int count, const std::function<void(int)> &meanwhile) {
            // How many changes each seat has yet to make. The result is true once all are handed
            // over, not once the room has them, so callers wait for converged before comparing.
            std::vector<int> left(players.size(), count);
            int round = 0;
            return waitFor(
                [&] {
                    bool any = false;
                    for (size_t i = 0; i < players.size(); ++i) {
                        if (!players[i] || left[i] == 0)
                            continue;
                        any = true;
                        // At most two changes of a seat are on the way at a time, and it moves in
                        // about one round out of three. Both mix the seats' steps instead of
                        // letting one run through.
                        if (players[i]->seat.waiting() < 2 && rng.bounded(3) == 0) {
                            randomChange(*players[i], rng);
                            --left[i];
                        }
                    }
                    // Called on each round, the last included, so a hook that should act once
                    // needs a flag of its own.
                    if (meanwhile)
                        meanwhile(++round);
                    return !any;
                },
                240000);
        };

        switch (scenario) {
        case Scenario::AtOnce:
        case Scenario::ClusterNodeKilled: {
            bool killed = false;
            QVERIFY(play(steps, [&](int) {
                // By step 150 a good part of the 600 changes is still to come. The node killed is
                // the first in the address list; the two left are a majority of three, which
                // JetStream needs to go on storing.
                if (scenario == Scenario::ClusterNodeKilled && !killed && players[0]->seat.lastStep() > 150) {
                    servers[0]->kill();
                    killed = true;
                }
            }));
            QVERIFY(converged(players, 60000));
            checkSame(players);
            // Never a lost step: each change is in the record, as a step or as dropped.
            for (const auto &p : players)
                QCOMPARE(linesOf(*p), p->offered + (p == players[0] ? 1 : 0));
            qInfo("%llu steps in the room, %lld changes dropped as made at once with another",
                  static_cast<unsigned long long>(players[0]->seat.lastStep()),
                  static_cast<long long>(players[0]->record().filter(u"先に届いた"_s).size()));
            break;
        }
        case Scenario::SamePiece: {
            QVERIFY(converged(players, 10000));
            // Both place piece 1 on the same board, before either hears of the other.
            for (int i = 0; i < 2; ++i) {
                // No event loop runs between the two passes, so the second seat still builds on
                // the old board. The targets differ, 300 and 600, so it matters which one wins.
                Board b = players[i]->session.board();
                PieceRules::Place(b.state.pieces.edit(0), float(300 + 300 * i), 300);
                players[i]->session.apply(BoardSteps::Place(0, b.Name(0)), b);
            }
            QVERIFY(converged(players, 10000));
            checkSame(players);
            // Each lists both seats, itself first.
            QVERIFY(waitFor([&] { return players[1]->seat.seats() == QStringList{u"席2"_s, u"席1"_s}; }, 10000));
            QCOMPARE(players[0]->seat.seats(), (QStringList{u"席1"_s, u"席2"_s}));
            const QStringList record = players[0]->record();
            // Which seat wins is not fixed, so only the counts are checked. The dropped line says
            // の配置, not を配置, and is therefore not counted as a second placement.
            QCOMPARE(record.filter(u"を配置"_s).size(), 1);
            const QStringList dropped = record.filter(u"先に届いた"_s);
            QCOMPARE(dropped.size(), 1);
            QVERIFY2(dropped.first().contains(u"未設定1の配置"_s), qPrintable(dropped.first()));
            break;
        }
        case Scenario::UndoRedo: {
            Player &a = *players[0];
            Player &b = *players[1];
            QVERIFY(converged(players, 10000));
            const QByteArray start = a.log();
            Board moved = a.session.board();
            PieceRules::Place(moved.state.pieces.edit(0), 600, 600);
            a.session.apply(BoardSteps::Place(0, moved.Name(0)), moved);
            QVERIFY(converged(players, 10000));
            const QByteArray placedLog = a.log();
            QVERIFY(placedLog != start);
            // The other seat takes back what the first did, as a step of its own.
            QVERIFY(b.session.canUndo());
            QCOMPARE(b.session.undoText(), u"元に戻す：未設定1の配置"_s);
            QVERIFY(b.session.undo());
            QVERIFY(converged(players, 10000));
            checkSame(players);
            QCOMPARE(a.log(), start);
            QVERIFY2(a.record().last().contains(u"[席2] 取り消し：未設定1を配置"_s), qPrintable(a.record().last()));
            // Undo belongs to the room, not to the seat: after the second seat's undo the first
            // has nothing left to take back, but may redo.
            QVERIFY(!a.session.canUndo());
            QVERIFY(a.session.canRedo());
            QVERIFY(a.session.redo());
            QVERIFY(converged(players, 10000));
            checkSame(players);
            QCOMPARE(b.log(), placedLog);
            QVERIFY2(b.record().last().contains(u"[席1] やり直し：未設定1を配置"_s), qPrintable(b.record().last()));
            // Every line names its seat.
            for (const QString &line : a.record())
                QVERIFY2(line.contains(u"[席"_s), qPrintable(line));
            // Leaving keeps the board; undo is the board's own again.
            a.seat.leave();
            QCOMPARE(a.seat.state(), RoomState::Left);
            QCOMPARE(a.log(), placedLog);
            // No longer in the room, so this undo changes only this board; the last check shows
            // that the other seat's has not moved.
            QVERIFY(a.session.undo());
            QVERIFY(a.log() != placedLog);
            QCOMPARE(b.log(), placedLog);
            break;
        }
        case Scenario::MapPicture: {
            QVERIFY(converged(players, 10000));
            // A picture of more than one chunk, which only the first seat's machine has.
            QByteArray picture(700 * 1024, '\0');
            for (qsizetype i = 0; i < picture.size(); ++i)
                picture[i] = char(rng.bounded(256));
            const QString mapFile = dir.filePath(u"マップ.jpg"_s);
            QFile file(mapFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(picture);
            file.close();
            players[1]->seat.setMapCache(dir.filePath(u"cache"_s));
            // Set up before the step is applied, so the signal cannot slip by unseen.
            QSignalSpy arrived(&players[1]->seat, &RoomSeat::mapArrived);
            Board b = players[0]->session.board();
            b.mapFile = mapFile;
            players[0]->session.apply(BoardSteps::Map(mapFile), b);
            QFile::remove(mapFile); // sent with the step; the other seat cannot read it here
            QVERIFY(arrived.wait(10000));
            const QString path = arrived.first().at(1).toString();
            QCOMPARE(arrived.first().at(0).toString(), mapFile);
            QVERIFY(path.startsWith(dir.filePath(u"cache"_s)));
            QVERIFY(path.endsWith(u".jpg"_s));
            QFile cached(path);
            QVERIFY(cached.open(QIODevice::ReadOnly));
            QCOMPARE(cached.readAll(), picture);
            // The board goes on naming the file as the first seat did; pictureFor turns that name
            // into this seat's own cached copy.
            QCOMPARE(players[1]->seat.pictureFor(mapFile), path);
            QVERIFY(converged(players, 10000));
            checkSame(players);
            break;
        }
        case Scenario::Tls: {
            // Its certificate's authority given, the seat is in; without it, it is told why
            // and stays out, its board its own.
            QVERIFY(players[0]->seat.lastStep() >= 1);
            Player stranger(u"よその席"_s);
            QSignalSpy told(&stranger.seat, &RoomSeat::notice);
            // Joins without the authority's file. The authority was made for this run, so nothing
            // else on the machine vouches for the certificate.
            stranger.join(url, room);
            QVERIFY(waitFor([&] { return stranger.seat.state() == RoomState::Left; }, 10000));
            QVERIFY(!told.isEmpty());
            QVERIFY2(told.first().first().toString().contains(u"証明書"_s),
                     qPrintable(told.first().first().toString()));
            QVERIFY(stranger.session.gate() == nullptr);
            // A room's name that the server's subjects cannot hold is refused before anything.
            Player dotted(u"点の席"_s);
            QSignalSpy why(&dotted.seat, &RoomSeat::notice);
            dotted.join(url, u"a.b"_s, caFile);
            // Checked without running the event loop: the refusal has to come inside join itself.
            // In NATS subjects a dot separates tokens, so the name would split in two.
            QCOMPARE(why.size(), 1);
            QCOMPARE(dotted.seat.state(), RoomState::Left);
            QVERIFY(dotted.session.gate() == nullptr);
            break;
        }
        case Scenario::ServerGone: {
            QVERIFY(play(steps, {}));
            QVERIFY(converged(players, 20000));
            const QByteArray log = players[0]->log();
            for (auto &p : players)
                p->seat.setGiveUpAfter(1500);
            servers[0]->kill();
            QVERIFY(waitFor([&] { return players[0]->seat.state() == RoomState::Reconnecting; }, 10000));
            // After a while without it each seat leaves, its board an ordinary board of its own.
            QVERIFY(waitFor(
                [&] {
                    return players[0]->seat.state() == RoomState::Left && players[1]->seat.state() == RoomState::Left;
                },
                15000));
            for (auto &p : players) {
                QCOMPARE(p->log(), log);
                QVERIFY(p->session.gate() == nullptr);
                Board b = p->session.board();
                PieceRules::Place(b.state.pieces.edit(7), 45, 45);
                // Checked at once, with no wait: without a gate the session takes the change
                // itself and its board is the new one as soon as apply returns.
                QVERIFY(p->session.apply(BoardSteps::Place(7, b.Name(7)), b));
                QVERIFY(p->session.board() == b);
            }
            break;
        }
        case Scenario::SeatKilled: {
            QVERIFY(play(steps / 2, {}));
            // Gone without a word, and back with nothing in memory.
            players[2].reset();
            QVERIFY(play(steps / 2, {}));
            // The others no longer list it once it has not been heard of for a while.
            QVERIFY(waitFor([&] { return !players[0]->seat.seats().contains(u"席3"_s); }, 15000));
            QVERIFY(converged(players, 60000));
            players[2] = std::make_unique<Player>(u"席3"_s);
            players[2]->join(url, room);
            QVERIFY(waitFor([&] { return connected(players); }, 20000));
            QVERIFY(converged(players, 60000));
            // Above 0 means that the seat began from a stored board and did not replay the room
            // from its first step.
            QVERIFY2(players[2]->seat.startStep() > 0, "came back from the snapshot");
            checkSame(players, false);
            break;
        }
        case Scenario::ServerRestarted: {
            bool restarted = false;
            QVERIFY(play(steps, [&](int) {
                if (!restarted && players[0]->seat.lastStep() > quint64(steps)) {
                    // The sleep blocks the event loop too, so no seat handles anything until the
                    // server has been started again.
                    servers[0]->kill();
                    QThread::msleep(300);
                    QVERIFY(servers[0]->start());
                    restarted = true;
                }
            }));
            // A QVERIFY inside the lambda leaves only the lambda. This flag tells the test itself
            // that the step was reached and the server came back.
            QVERIFY(restarted);
            QVERIFY(waitFor([&] { return connected(players); }, 30000));
            QVERIFY(converged(players, 60000));
            checkSame(players);
            break;
        }
        case Scenario::LateJoiner: {
            // Stays valid when the list grows further down: the vector moves its pointers, not the
            // players they point to.
            Player &first = *players[0];
            for (int i = 0; i < steps; ++i) {
                randomChange(first, rng);
                // randomChange does not run the event loop, so answers come in only during this
                // wait. With nine on the way it waits until one at most is left, which keeps the
                // queue short over 10,000 steps.
                if (first.seat.waiting() > 8)
                    QVERIFY(waitFor([&] { return first.seat.waiting() <= 1; }, 10000));
            }
            QVERIFY(converged(players, 60000));
            players.push_back(std::make_unique<Player>(u"遅れて来た席"_s));
            QElapsedTimer t;
            t.start();
            players.back()->join(url, room);
            QVERIFY(waitFor([&] { return players.back()->seat.lastStep() == first.seat.lastStep(); }, 20000));
            const qint64 ms = t.elapsed();
            qInfo("late joiner at step %llu in %lld ms, from the snapshot of step %llu",
                  static_cast<unsigned long long>(first.seat.lastStep()), ms,
                  static_cast<unsigned long long>(players.back()->seat.startStep()));
            // With 10,000 steps the snapshot may lag by almost two intervals, but no more. The
            // subtraction is unsigned, so twice the interval has to stay below the number of
            // steps.
            QVERIFY(players.back()->seat.startStep() > quint64(steps) - RoomSeat::kSnapshotEvery * 2);
            QVERIFY2(ms < 5000, "joined fast");
            checkSame(players, false);
            break;
        }
        case Scenario::HostilePeer: {
            QVERIFY(play(steps, {}));
            QVERIFY(converged(players, 20000));
            const QByteArray logBefore = players[0]->log();
            const quint64 at = players[0]->seat.lastStep();
            QSignalSpy refusedSpy(&players[0]->seat, &RoomSeat::refused);
            RawPeer peer(urls.first());
            // Bytes that are no step; a step far past any line's limit; one that builds on an
            // old step; one whose board is not the room's; a piece that does not exist.
            Board base = players[0]->session.board();
            Board after = base;
            // randomChange touches only pieces 0 to 5, so piece 9 has not been moved by the game
            // before.
            PieceRules::Place(after.state.pieces.edit(9), 15, 15);
            RoomText::Hasher hasher;
            RoomText::Step s;
            s.seat = u"悪い席"_s;
            s.id = u"x"_s;
            s.step = BoardSteps::Place(9, after.Name(9));
            // Three steps behind the room. With the room at 41 it builds on 38, although its board
            // and hash are in order.
            s.base = at - 3;
            const QByteArray outOfOrder =
                RoomText::Seal(s, base, after, RoomParts::Changed(base, after), hasher, nullptr);
            // Sent fourth, it lands at step at + 4 and builds on the one right before: with the
            // room at 41, base 44 at place 45. The base fits, so what gives it away is the hash,
            // made over an empty board.
            s.base = at + 3;
            QByteArray wrongBoard = RoomText::Seal(s, Board(), after, RoomParts::Changed(base, after), hasher, nullptr);
            wrongBoard.replace("@base " + QByteArray::number(at + 3), "@base " + QByteArray::number(at + 3));
            QByteArray longLine =
                "@gearhold-step 1\r\n@base " + QByteArray::number(at + 1) + "\r\n@kind note\r\n@seat 悪い席\r\n@line ";
            // 900 KiB stays under the 1 MiB that a NATS server takes in one message by default, so
            // it is the seats that have to turn it down.
            longLine += QByteArray(900 * 1024, 'a') + "\r\n";
            const QList<QByteArray> bad{QByteArray("\x01\x02 not a step"), longLine, outOfOrder, wrongBoard};
            for (const QByteArray &b : bad)
                QVERIFY(peer.send(room, b));
            QVERIFY(waitFor([&] { return refusedSpy.size() >= bad.size(); }, 20000));
            QVERIFY(converged(players, 20000));
            for (const auto &p : players) {
                QCOMPARE(p->log(), logBefore);
                // A refused step still leaves one line in each seat's record, while the board
                // stays as it was.
                QCOMPARE(p->record().filter(u"読めないため"_s).size(), bad.size());
            }
            QVERIFY(refusedSpy.last().first().toString().contains(u"悪い席"_s));
            // A step taken out of the room's stream: every seat goes on without it.
            QVERIFY(play(3, {}));
            QVERIFY(converged(players, 20000));
            // The last step but one: with the room at 50, number 49 goes, which leaves a gap in
            // front of a step that is still there. The seats running now already have it, so they
            // are made anew to meet the gap.
            QVERIFY(peer.erase(room, players[0]->seat.lastStep() - 1));
            for (auto &p : players) {
                p.reset(); // and every seat comes back with nothing in memory
            }
            for (int i = 0; i < seats; ++i) {
                players[i] = std::make_unique<Player>(u"席%1"_s.arg(i + 1));
                players[i]->join(url, room);
            }
            QVERIFY(waitFor([&] { return connected(players); }, 20000));
            QVERIFY(converged(players, 20000));
            checkSame(players);
            // And the game goes on.
            QVERIFY(play(5, {}));
            QVERIFY(converged(players, 20000));
            checkSame(players);
            QCOMPARE(players[0]->record().filter(u"それなしで続けます"_s).size(), 1);
            break;
        }
        }
        // The seats go while their servers still run; stopping the servers first would make them
        // see a lost connection.
        players.clear();
        for (auto &s : servers)
            s->stop();
    }
};

QTEST_GUILESS_MAIN(RoomSeat_test)
#include "RoomSeat_test.moc"
