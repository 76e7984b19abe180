// The board log reader over any bytes. A log is taken whole or not at all: a refused one
// brings nothing to apply; an accepted one is applied, and the board it leaves is saved. The
// save either refuses a text a log cannot hold or writes a file that reads back, on a fresh
// board, to exactly the same pieces, names, unit data, map and turn.
#include "core/board/Board.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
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

// The board right after startup: start names, every piece put away, unit data reset.
Board startBoard()
{
    Board b;
    InitMechData(b);
    return b;
}

// A board in play: two pieces on it with unit data, so that a log leaving them out must leave
// them exactly as they were.
const Board &playedBoard()
{
    static const Board board = [] {
        Board b = startBoard();
        b.state.pieces.edit(1).counter = {500, 700, false};
        b.state.pieces.edit(1).facing = {520, 480, false};
        b.names[1] = QStringLiteral("隊長機");
        MechRecord &m = b.gMech.edit(1);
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
        b.giAmmo.edit(1) = {5, 10, 77, 77, 77, 77, 77, 77, 77, 77, 77};
        b.gsAmmoName.edit(1)[0] = QStringLiteral("Ammo(LRM20)");
        b.state.pieces.edit(20).counter = {40000, 41000, false};
        b.state.pieces.edit(20).Caption = QStringLiteral("敵");
        return b;
    }();
    return board;
}

// A text the log cannot keep: a line break anywhere, a comma but in the last field, or a
// character that does not come back the same through the file's encoding.
bool unstorable(const QString &text, bool last)
{
    if (text.contains(u'\r') || text.contains(u'\n') || (!last && text.contains(u',')))
        return true;
    return TextFile::DecodeLines(TextFile::EncodeLines({text})).value(0) != text;
}

bool boardHasUnstorableText(const Board &board)
{
    if (unstorable(board.mapFile, true))
        return true;
    for (int p = 0; p < kPieceCount; ++p) {
        if (board.state.pieces[p].counter.PutAway)
            continue;
        const MechRecord &m = board.gMech[p];
        if (unstorable(board.names.value(p), false) || unstorable(board.state.pieces[p].Caption, false) ||
            unstorable(m.sID, false) || unstorable(m.sName, false) || unstorable(m.sStatus, true))
            return true;
        for (int k = 0; k < qBound(0, int(m.iAmmoCount), kAmmoSlots); ++k)
            if (unstorable(board.gsAmmoName[p][k], false))
                return true;
        for (const QString &amount : m.sWeaponAmount)
            if (unstorable(amount, false))
                return true;
    }
    return false;
}

bool samePiece(const Board &a, const Board &b, int p)
{
    const int n = qBound(0, int(a.gMech[p].iAmmoCount), kAmmoSlots);
    for (int k = 0; k < n; ++k) {
        if (a.giAmmo[p][k] != b.giAmmo[p][k] || a.gsAmmoName[p][k] != b.gsAmmoName[p][k])
            return false;
    }
    return a.state.pieces[p] == b.state.pieces[p] && a.names.value(p) == b.names.value(p) && a.gMech[p] == b.gMech[p];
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

    Board played = playedBoard();
    const QList<int> changed = ApplyPieces(parsed.log, played);
    for (int p = 0; p < kPieceCount; ++p) {
        const bool inLog = changed.contains(p);
        if (!inLog && !samePiece(played, playedBoard(), p))
            violated("a piece without a line changed");
        if (played.gMech[p].iAmmoCount < 0 || played.gMech[p].iAmmoCount > kAmmoSlots)
            violated("an ammunition count beyond the table");
    }
    // A piece with one line keeps its slots at and beyond the count that line restores.
    QList<int> lineCount(kPieceCount, 0);
    for (const Piece &piece : parsed.log.pieces)
        ++lineCount[piece.piece];
    for (int k = 0; k < kAmmoSlots; ++k) {
        for (int p : changed) {
            if (lineCount[p] == 1 && k >= played.gMech[p].iAmmoCount &&
                (played.giAmmo[p][k] != playedBoard().giAmmo[p][k] ||
                 played.gsAmmoName[p][k] != playedBoard().gsAmmoName[p][k]))
                violated("a slot beyond the restored count changed");
        }
    }

    // The restore leaves the last header's map and turn; the save writes them back.
    const QString map = parsed.log.headers.isEmpty() ? QString() : parsed.log.headers.last().map;
    const qint16 turn = parsed.log.headers.isEmpty() ? 0 : parsed.log.headers.last().turn;
    played.mapFile = map;
    played.turn = turn;
    const BuildResult built = BuildFile(played);
    if (!built.ok) {
        if (built.errorString.isEmpty())
            violated("a refused save gives no reason");
        if (!boardHasUnstorableText(played))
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

    Board fresh = startBoard();
    ApplyPieces(again.log, fresh);
    for (int p = 0; p < kPieceCount; ++p) {
        if (played.state.pieces[p].counter.PutAway)
            continue;
        if (!samePiece(played, fresh, p)) {
            std::fprintf(stderr, "piece %d\n", p);
            violated("a piece differs after a save and a read");
        }
    }
    return 0;
}
