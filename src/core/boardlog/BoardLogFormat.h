#pragma once

#include "core/board/BoardState.h"
#include "core/unitdata/MechRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

struct Board;

/// The board log: one header line (map path and turn) and one piece line for each piece on the
/// board, comma-separated, CP932 with CR LF. Building and cutting both live here so that the
/// save and the restore can never disagree about a field.
namespace BoardLogFormat {

/// Map field of a board whose map was never chosen.
QString NoMapFile(); ///< "NO_MAP_FILE"

/// Fields of a piece line without ammunition slots; each slot adds two.
inline constexpr int kBaseFieldCount = 150;

/// The header line: the map path (NO_MAP_FILE when empty) and the turn field, "0" while the
/// turn display reads exactly "Start", else the display text without its last character.
QString BuildHeaderLine(const QString &mapFileName, const QString &turnDisplay);

/// The piece line of piece p. A put-away marker contributes 0,0; the counter is written as it
/// stands. Texts are written as they are; BuildFile refuses those that would shift fields.
QString BuildPieceLine(int p, const PieceState &piece, const QString &name, const MechRecord &record,
                       const std::array<qint16, kAmmoSlots> &ammo, const std::array<QString, kAmmoSlots> &ammoName);

/// What the save writes, or why it cannot.
struct BuildResult {
    bool ok = false;
    QStringList lines;   ///< header, then a piece line for each piece whose counter is not put away
    QByteArray bytes;    ///< the lines as the file holds them (TextFile::EncodeLines)
    QString errorString; ///< names the piece and the text that a log cannot hold
};

/// The whole file of a board: its map path, its turn as the turn counter shows it, its pieces,
/// their names in piece order (entries of the piece list) and the unit data. Refused when a
/// text would shift the fields behind it (a comma anywhere but in the status, or a line
/// break), because such a file could not be read back.
BuildResult BuildFile(const Board &board);

/// A header line cut into its fields. The map ends at the LAST comma, since the turn field
/// never holds one: a map path with commas comes back whole.
struct Header {
    int lineNumber = 0; ///< 1-based line of the file
    QString map;
    qint16 turn = 0; ///< 0 when there is no comma or the field is not a number
};

/// A piece line cut, converted and checked; everything the restore lays over one piece.
struct Piece {
    int lineNumber = 0;
    int piece = 0;                         ///< 0..23
    PieceState state;                      ///< counter on the board; a 0,0 marker put away
    QString name;                          ///< entry of the piece list
    MechRecord record;                     ///< every field, iAmmoCount included
    std::array<qint16, kAmmoSlots> ammo{}; ///< slots below record.iAmmoCount are meaningful
    std::array<QString, kAmmoSlots> ammoName;
};

/// A whole file, read and fully checked: its header lines and piece lines in file order.
struct BoardLog {
    QList<Header> headers;
    QList<Piece> pieces;
};

struct ParseResult {
    bool ok = false;
    BoardLog log;
    int errorLine = 0;   ///< 1-based line of the first fault
    QString errorString; ///< names the line, the field and what is wrong with it
};

/// Cuts a header line (any line not starting with a digit). A turn beyond the 16-bit range
/// is refused; one that is no number is 0.
struct HeaderResult {
    bool ok = false;
    Header header;
    QString errorString;
};
HeaderResult CutHeaderLine(const QString &line, int lineNumber = 1);

/// Cuts and checks one piece line (a line starting with a digit). On a fault errorString names
/// the line and the field; nothing else is filled in then.
struct PieceResult {
    bool ok = false;
    Piece piece;
    QString errorString;
};
PieceResult CutPieceLine(const QString &line, int lineNumber = 1);

/// Reads and checks every line before anything is applied: empty lines are skipped, a line
/// starting with a decimal digit is a piece line, any other line a header line. The first
/// faulty line refuses the whole file.
ParseResult ParseLines(const QStringList &lines);

/// Decodes file content (CP932 or UTF-8, CR LF or LF) and parses it.
ParseResult ParseBytes(const QByteArray &bytes);

/// Lays the piece lines over the board in file order: counter and markers, mark and colour,
/// the name (the names grown to 24 entries when shorter), the unit record and the ammunition
/// slots below the restored count. Pieces without a line and the slots at or beyond the count
/// stay as they were. Returns the pieces changed, each once, in ascending order.
QList<int> ApplyPieces(const BoardLog &log, Board &board);

} // namespace BoardLogFormat
