// A room on a real nats-server on loopback, timed: how long a step takes from the seat that
// makes it to the board of every other seat, how long a late joiner takes to the room's board
// after 10,000 steps, and what a seat's game costs in memory against the same game on a board
// of one's own. Each run starts its own server; the last lines give the median and spread.
//   gh_net_bench [runs]
#include "NatsServer.h"

#include "core/board/BoardStep.h"
#include "core/board/PieceRules.h"
#include "core/board/TurnCounter.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/session/BoardSession.h"
#include "net/RoomSeat.h"
#include "net/RoomText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSeats = 4;
constexpr int kSteps = 2000;
constexpr int kJoinSteps = 10000;

struct Player {
    BoardSession session;
    RoomSeat seat;
    QString name;
    QHash<quint64, qint64> laidAt; ///< when each room step reached this board, in ns
    explicit Player(const QString &n) : name(n) {}
};

qint64 clockNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

/// A board of a full game: 24 pieces on the map, each with a unit registered.
Board fullBoard()
{
    Board b;
    for (int p = 0; p < kPieceCount; ++p) {
        PieceRules::Place(b.state.pieces.edit(p), float(300 + 240 * (p % 6)), float(300 + 240 * (p / 6)));
        MechRecord &m = b.gMech.edit(p);
        m.sID = u"GH-%1"_s.arg(p);
        m.sName = u"機体%1"_s.arg(p);
        m.iWeight = 55;
        for (int k = 0; k < kArmorLocations; ++k)
            m.iArmor[k] = m.iArmorMax[k] = qint16(10 + k);
        for (int k = 0; k < kStructLocations; ++k)
            m.iStruct[k] = m.iStructMax[k] = qint16(5 + k);
        for (int k = 0; k < kEquipmentEntries; ++k) {
            m.iWeapon[k] = qint16(k < 10 ? k + 1 : kEquipmentEnd);
            m.sWeaponAmount[k] = u"1"_s;
        }
        m.iAmmoCount = 2;
        b.giAmmo.edit(p)[0] = 24;
        b.gsAmmoName.edit(p)[0] = u"LRM"_s;
        b.giAmmo.edit(p)[1] = 50;
        b.gsAmmoName.edit(p)[1] = u"SRM"_s;
    }
    return b;
}

/// A change as a player makes them: a damage press or a piece moved, in turn.
std::pair<BoardStep, Board> change(const Board &now, int i)
{
    Board b = now;
    const int p = i % kPieceCount;
    if (i % 2 == 0) {
        const MechRecord was = b.gMech[p];
        MechRecord &m = b.gMech.edit(p);
        m.iArmor[i % kArmorLocations] = qint16((m.iArmor[i % kArmorLocations] + 7) % 40);
        return {BoardSteps::Damage(p, b.Name(p), u"ダメージ"_s, 3, u"胴中央"_s, was, b.gMech[p]), b};
    }
    PieceRules::Place(b.state.pieces.edit(p), float(15 * ((i * 7) % 400)), float(15 * ((i * 13) % 300)));
    return {BoardSteps::Place(p, b.Name(p)), b};
}

qint64 heapBytes()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

struct Figures {
    double p50 = 0, p99 = 0, joinMs = 0, memory = 0;
    double localP50 = 0, localP99 = 0, restoreMs = 0; ///< the same work on a board of one's own
};

Figures run(int n)
{
    Figures f;
    QTemporaryDir dir;
    NatsServer server(dir.filePath(u"server"_s));
    if (!server.start()) {
        std::fprintf(stderr, "nats-server did not start\n");
        std::exit(1);
    }
    const QString room = u"bench%1"_s.arg(n);

    // Four seats; one step at a time from each in turn, timed to every other seat's board.
    {
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < kSeats; ++i) {
            players.push_back(std::make_unique<Player>(u"席%1"_s.arg(i + 1)));
            Player *p = players.back().get();
            if (i == 0)
                p->session.reset(fullBoard());
            QObject::connect(&p->session, &BoardSession::changed, [p] {
                // The seat counts the step once the board has it: the one laid now is the next.
                p->laidAt.insert(p->seat.lastStep() + 1, clockNs());
            });
            p->seat.join(RoomAddress{server.url(), room, p->name, {}, {}}, p->session);
            waitFor([&] { return p->seat.state() == RoomState::Connected && p->seat.lastStep() >= 1; }, 20000);
        }
        std::vector<double> ms;
        for (int i = 0; i < kSteps; ++i) {
            Player &me = *players[i % kSeats];
            const auto [step, after] = change(me.session.board(), i);
            const qint64 t0 = clockNs();
            me.session.apply(step, after);
            waitFor([&] { return me.seat.waiting() == 0; }, 10000);
            const quint64 seq = me.seat.lastStep();
            waitFor(
                [&] {
                    return std::all_of(players.begin(), players.end(),
                                       [&](const auto &p) { return p->seat.lastStep() >= seq; });
                },
                10000);
            for (const auto &p : players) {
                if (p.get() != &me)
                    ms.push_back(double(p->laidAt.value(seq) - t0) / 1e6);
            }
        }
        f.p50 = percentile(ms, 0.5);
        f.p99 = percentile(ms, 0.99);

        // On to 10,000 steps from one seat, then a seat that comes late.
        Player &first = *players[0];
        for (int i = kSteps; i < kJoinSteps; ++i) {
            const auto [step, after] = change(first.session.board(), i);
            first.session.apply(step, after);
            if (first.seat.waiting() > 8)
                waitFor([&] { return first.seat.waiting() <= 1; }, 10000);
        }
        waitFor([&] { return first.seat.waiting() == 0; }, 10000);
        const quint64 last = first.seat.lastStep();
        Player late(u"遅れて来た席"_s);
        const qint64 t0 = clockNs();
        late.seat.join(RoomAddress{server.url(), room, late.name, {}, {}}, late.session);
        waitFor([&] { return late.seat.lastStep() >= last; }, 20000);
        f.joinMs = double(clockNs() - t0) / 1e6;
        // The board of one's own: the same board restored from its board log.
        const QByteArray log = BoardLogFormat::BuildFile(first.session.board()).bytes;
        const qint64 r0 = clockNs();
        BoardSession restored;
        Board board;
        const BoardLogFormat::ParseResult parsed = BoardLogFormat::ParseBytes(log);
        BoardLogFormat::ApplyPieces(parsed.log, board);
        restored.apply(BoardSteps::Restore(u"game.log"_s), board);
        f.restoreMs = double(clockNs() - r0) / 1e6;
        if (!parsed.ok || parsed.log.pieces.size() != kPieceCount)
            std::fprintf(stderr, "the board log did not read back\n");
        if (BoardLogFormat::BuildFile(late.session.board()).bytes !=
            BoardLogFormat::BuildFile(first.session.board()).bytes)
            std::fprintf(stderr, "the late joiner's board is not the room's\n");
    }

    // The same kSteps changes on a board of one's own: from the press to the board changed.
    const Board start = fullBoard();
    {
        BoardSession session;
        session.reset(start);
        std::vector<double> ms;
        for (int i = 0; i < kSteps; ++i) {
            const auto [step, after] = change(session.board(), i);
            const qint64 t0 = clockNs();
            session.apply(step, after);
            ms.push_back(double(clockNs() - t0) / 1e6);
        }
        f.localP50 = percentile(ms, 0.5);
        f.localP99 = percentile(ms, 0.99);
    }
    // The same game of kSteps changes on a board of one's own and at a seat of a room.
    qint64 local = 0, seat = 0;
    {
        const qint64 h0 = heapBytes();
        BoardSession session;
        session.reset(start);
        for (int i = 0; i < kSteps; ++i) {
            const auto [step, after] = change(session.board(), i);
            session.apply(step, after);
        }
        local = heapBytes() - h0;
    }
    {
        const qint64 h0 = heapBytes();
        auto p = std::make_unique<Player>(u"席1"_s);
        p->session.reset(start);
        p->seat.join(RoomAddress{server.url(), room + u"m"_s, p->name, {}, {}}, p->session);
        waitFor([&] { return p->seat.state() == RoomState::Connected && p->seat.lastStep() >= 1; }, 20000);
        for (int i = 0; i < kSteps; ++i) {
            const auto [step, after] = change(p->session.board(), i);
            p->session.apply(step, after);
            waitFor([&] { return p->seat.waiting() == 0; }, 10000);
        }
        seat = heapBytes() - h0;
    }
    f.memory = double(seat) / double(std::max<qint64>(1, local));
    server.stop();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    {
        // What a step carries: the lines of the pieces it changed, against the whole board.
        const Board start = fullBoard();
        const auto [step, after] = change(start, 0);
        RoomText::Step s;
        s.seat = u"席1"_s;
        s.id = u"席1-1"_s;
        s.step = step;
        RoomText::Hasher hasher;
        const qsizetype changed =
            RoomText::Seal(s, start, after, RoomParts::Changed(start, after), hasher, nullptr).size();
        s.kind = RoomText::Kind::Join;
        RoomParts::Set all;
        all.set();
        const qsizetype whole = RoomText::Seal(s, start, after, all, hasher, nullptr).size();
        std::printf("step of one piece: %lld bytes; the whole board: %lld bytes\n", static_cast<long long>(changed),
                    static_cast<long long>(whole));
    }
    std::vector<double> p50, p99, join, memory, ownP50, restore;
    for (int r = 0; r < runs; ++r) {
        const Figures f = run(r);
        std::printf("net seats=%d steps=%d: apply p50 %.2fms p99 %.2fms, join %.0fms, memory %.2fx"
                    " (own board: apply p50 %.3fms p99 %.3fms, restore from its log %.2fms)\n",
                    kSeats, kSteps, f.p50, f.p99, f.joinMs, f.memory, f.localP50, f.localP99, f.restoreMs);
        std::fflush(stdout);
        p50.push_back(f.p50);
        p99.push_back(f.p99);
        join.push_back(f.joinMs);
        memory.push_back(f.memory);
        ownP50.push_back(f.localP50);
        restore.push_back(f.restoreMs);
    }
    const auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::array<double, 3>{v[v.size() / 2], v.front(), v.back()};
    };
    const auto a = spread(p50), b = spread(p99), c = spread(join), d = spread(memory), e = spread(ownP50),
               g = spread(restore);
    std::printf("median (min-max) of %d runs: apply p50 %.2fms (%.2f-%.2f) p99 %.2fms (%.2f-%.2f), join %.0fms "
                "(%.0f-%.0f), memory %.2fx (%.2f-%.2f); own board: apply p50 %.3fms (%.3f-%.3f), restore from its "
                "log %.2fms (%.2f-%.2f)\n",
                runs, a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], d[0], d[1], d[2], e[0], e[1], e[2], g[0],
                g[1], g[2]);
    return 0;
}
