// The board log reader over any bytes. A log is taken whole or not at all: a refused one
// brings nothing to apply; an accepted one is applied, and the board it leaves is saved. The
// save either refuses a text a log cannot hold or writes a file that reads back, on a fresh
// board, to exactly the same pieces, names, unit data, map and turn.
#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/InitMechData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace BoardLogFormat;

namespace {

[[noreturn]] void violated(const char *what)
{
    std::fprintf(stderr, "board log property violated: %s\n", what);
    std::abort();
}

struct World {
    GHMW_base base;
    BoardState board;
    QStringList names;
};

World startWorld()
{
    World w;
    for (int i = 0; i < kPieceCount; ++i)
        w.names << QStringLiteral("未設定") + QString::number(i + 1);
    InitMechData(w.base);
    return w;
}

// A board in play: two pieces on it with unit data, so that a log leaving them out must leave
// them exactly as they were.
const World &playedWorld()
{
    static const World w = [] {
        World p = startWorld();
        p.board.pieces[1].counter = {500, 700, false};
        p.board.pieces[1].facing = {520, 480, false};
        p.names[1] = QStringLiteral("隊長機");
        MechRecord &m = p.base.board.gMech[1];
        m.sID = QStringLiteral("AS7-D");
        m.sName = QStringLiteral("アトラス");
        m.iWeight = 100;
        m.iArmor.fill(20);
        m.iArmorMax.fill(20);
        m.iAmmoCount = 2;
        m.iWeapon[0] = 21;
        m.sWeaponAmount[0] = QStringLiteral("1");
        m.iWeapon[1] = 99;
        m.sStatus = QStringLiteral("良好");
        p.base.board.giAmmo[1] = {5, 10, 77, 77, 77, 77, 77, 77, 77, 77, 77};
        p.base.board.gsAmmoName[1][0] = QStringLiteral("Ammo(LRM20)");
        p.board.pieces[20].counter = {40000, 41000, false};
        p.board.pieces[20].Caption = QStringLiteral("敵");
        return p;
    }();
    return w;
}

// A text the log cannot keep: a line break anywhere, a comma but in the last field, or a
// character that does not come back the same through the file's encoding.
bool unstorable(const QString &text, bool last)
{
    if (text.contains(u'\r') || text.contains(u'\n') || (!last && text.contains(u',')))
        return true;
    return TextFile::DecodeLines(TextFile::EncodeLines({text})).value(0) != text;
}

bool boardHasUnstorableText(const QString &map, const BoardState &board, const QStringList &names,
                            const GHMW_base &base)
{
    if (unstorable(map, true))
        return true;
    for (int p = 0; p < kPieceCount; ++p) {
        if (board.pieces[p].counter.PutAway)
            continue;
        const MechRecord &m = base.board.gMech[p];
        if (unstorable(names.value(p), false) || unstorable(board.pieces[p].Caption, false) ||
            unstorable(m.sID, false) || unstorable(m.sName, false) || unstorable(m.sStatus, true))
            return true;
        for (int k = 0; k < qBound(0, int(m.iAmmoCount), kAmmoSlots); ++k)
            if (unstorable(base.board.gsAmmoName[p][k], false))
                return true;
        for (const QString &amount : m.sWeaponAmount)
            if (unstorable(amount, false))
                return true;
    }
    return false;
}

bool samePiece(const World &a, const World &b, int p)
{
    const int n = qBound(0, int(a.base.board.gMech[p].iAmmoCount), kAmmoSlots);
    for (int k = 0; k < n; ++k) {
        if (a.base.board.giAmmo[p][k] != b.base.board.giAmmo[p][k] ||
            a.base.board.gsAmmoName[p][k] != b.base.board.gsAmmoName[p][k])
            return false;
    }
    return a.board.pieces[p] == b.board.pieces[p] && a.names.value(p) == b.names.value(p) &&
           a.base.board.gMech[p] == b.base.board.gMech[p];
}

QString turnDisplay(qint16 turn)
{
    return turn == 0 ? QStringLiteral("Start") : QString::number(turn) + u'R';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ParseResult parsed = ParseBytes(bytes);
    if (!parsed.ok) {
        // Refused: nothing to apply, and the user is told which line.
        if (!parsed.log.headers.isEmpty() || !parsed.log.pieces.isEmpty())
            violated("a refused log still holds lines to apply");
        if (parsed.errorString.isEmpty() || parsed.errorLine < 1)
            violated("a refused log names no line");
        return 0;
    }

    World played = playedWorld();
    const QList<int> changed = ApplyPieces(parsed.log, played.board, played.names, played.base);
    for (int p = 0; p < kPieceCount; ++p) {
        const bool inLog = changed.contains(p);
        if (!inLog && !samePiece(played, playedWorld(), p))
            violated("a piece without a line changed");
        if (played.base.board.gMech[p].iAmmoCount < 0 || played.base.board.gMech[p].iAmmoCount > kAmmoSlots)
            violated("an ammunition count beyond the table");
    }
    // A piece with one line keeps its slots at and beyond the count that line restores.
    QList<int> lineCount(kPieceCount, 0);
    for (const Piece &piece : parsed.log.pieces)
        ++lineCount[piece.piece];
    for (int k = 0; k < kAmmoSlots; ++k) {
        for (int p : changed) {
            if (lineCount[p] == 1 && k >= played.base.board.gMech[p].iAmmoCount &&
                (played.base.board.giAmmo[p][k] != playedWorld().base.board.giAmmo[p][k] ||
                 played.base.board.gsAmmoName[p][k] != playedWorld().base.board.gsAmmoName[p][k]))
                violated("a slot beyond the restored count changed");
        }
    }

    // The restore leaves the last header's map and turn; the save writes them back.
    const QString map = parsed.log.headers.isEmpty() ? QString() : parsed.log.headers.last().map;
    const qint16 turn = parsed.log.headers.isEmpty() ? 0 : parsed.log.headers.last().turn;
    const BuildResult built = BuildFile(map, turnDisplay(turn), played.board, played.names, played.base);
    if (!built.ok) {
        if (built.errorString.isEmpty())
            violated("a refused save gives no reason");
        if (!boardHasUnstorableText(map, played.board, played.names, played.base))
            violated("a save refused a board it can hold");
        return 0;
    }

    const ParseResult again = ParseBytes(built.bytes);
    if (!again.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(again.errorString));
        violated("a saved board does not read back");
    }
    if (again.log.headers.size() != 1)
        violated("a saved log has not exactly one header");
    const QString expectedMap = map.isEmpty() ? NoMapFile() : map;
    if (again.log.headers[0].map != expectedMap || again.log.headers[0].turn != turn)
        violated("map or turn differs after a save and a read");

    World fresh = startWorld();
    ApplyPieces(again.log, fresh.board, fresh.names, fresh.base);
    for (int p = 0; p < kPieceCount; ++p) {
        if (played.board.pieces[p].counter.PutAway)
            continue;
        if (!samePiece(played, fresh, p)) {
            std::fprintf(stderr, "piece %d\n", p);
            violated("a piece differs after a save and a read");
        }
    }
    return 0;
}
