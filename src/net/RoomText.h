#pragma once

#include "core/board/Board.h"
#include "core/board/BoardHistory.h"
#include "core/board/BoardStep.h"
#include "core/boardlog/BoardLogFormat.h"
#include "net/RoomParts.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <array>

/// What travels through a room's server, as text the board log's own reader reads: a few lines
/// of the room's own ("@kind do") in front of board log lines, a header and the piece lines of
/// the pieces a step changed. The board log keeps no heat and no put-away state of a counter,
/// so those travel beside it, and a SHA-256 of the whole board after the step tells a seat that
/// laid the lines over its board that it has the board its peer has.
namespace RoomText {

/// What a step of the room does besides changing the board.
enum class Kind {
    Do,    ///< a step of a player's
    Undo,  ///< takes back step `target`
    Redo,  ///< makes step `target` again
    Amend, ///< the program's own change, no record line
    Note,  ///< no change: a line of the record (a step dropped)
    Join,  ///< the first seat's board, whole: where the room starts
};

/// One step of the room as a seat builds or reads it.
struct Step {
    Kind kind = Kind::Do;
    quint64 base = 0;   ///< the room's step it builds on (its number is base + 1)
    quint64 target = 0; ///< for Undo and Redo: the step taken back or made again
    QString seat;       ///< the seat's name
    QString id;         ///< tells the seat that sent it its own step when it comes back
    BoardStep step;     ///< kind, piece, the edit menu's name and the record line (without the seat)
    // The board: only for steps that change it.
    bool hasBoard = false;
    QString map;
    qint16 turn = 0;
    float heatTop = kHeatStartTop;
    QList<int> pieces;                  ///< the pieces whose lines it carries, ascending
    QList<BoardLogFormat::Piece> lines; ///< filled by Read
    quint32 away = 0;                   ///< bit p: the counter of carried piece p is put away
    QByteArray hash;                    ///< SHA-256 of the whole board after it
    QList<RecordLine> record;           ///< a Join's: the record the room starts with
    /// A step that changes the map names its picture by SHA-256 (hex) and file suffix, so a
    /// seat without it can fetch it from the room.
    QByteArray mapSha;
    QString mapSuffix;
};

/// A board as the room keeps it every so many steps, with what a seat needs to go on from it.
struct Snapshot {
    quint64 seq = 0; ///< the room's step this board is the board after
    Board board;
    QList<quint64> done;   ///< steps that undo would take back, oldest first
    QList<quint64> undone; ///< steps that redo would make again, the next one last
    QList<RecordLine> record;
    QByteArray hash; ///< of the board; checked on reading
};

/// The longest seat name and record line a step may carry.
inline constexpr int kSeatChars = 64;
inline constexpr int kLineChars = 4000;

/// The room's hash of boards one after another, each piece's line built again only when the
/// piece changed since the board before: a step changes one piece or two of 24.
class Hasher {
public:
    QByteArray hash(const Board &board);

private:
    bool m_any = false;
    Board m_last;
    std::array<QString, kPieceCount> m_lines;
};

/// The step's text: `after` names the board after it, and only the parts `parts` of it are
/// carried (all of them for a Join). The hash is left for Seal, which knows the board it
/// builds on.
QByteArray Write(const Step &step, const Board &after, const RoomParts::Set &parts);

/// A step read, or why not.
struct ReadResult {
    bool ok = false;
    Step step;
    QString errorString;
};
/// Reads a step with the board log's reader and within its limits.
ReadResult Read(const QByteArray &bytes);

/// The board after `step` laid over `board` (the board at step.base): its lines over the pieces
/// they name, the turn, heat and map; false, `board` unchanged, when the result's hash is not
/// the one the step carries.
bool Lay(const Step &step, Board &board, Hasher &hasher);

/// Writes the step with the hash of the board its lines make over `base`; the text as sent.
QByteArray Seal(const Step &step, const Board &base, const Board &after, const RoomParts::Set &parts, Hasher &hasher,
                Board *made);

/// SHA-256 of the board as a room compares it: its board log lines for all 24 pieces, the heat
/// and which counters are put away.
QByteArray Hash(const Board &board);

QByteArray WriteSnapshot(const Snapshot &snapshot, qint64 limit);
struct SnapshotResult {
    bool ok = false;
    Snapshot snapshot;
    QString errorString;
};
SnapshotResult ReadSnapshot(const QByteArray &bytes);

} // namespace RoomText

Q_DECLARE_METATYPE(RoomText::ReadResult)
Q_DECLARE_METATYPE(RoomText::SnapshotResult)
Q_DECLARE_METATYPE(RoomText::Snapshot)
