#pragma once

#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QString>

#include <optional>

/// A hex of the map by its printed number: column, then row ("0805" is column 8, row 5).
struct Hex {
    int column = 0;
    int row = 0;
    bool operator==(const Hex &) const = default;
};

/// The hex grid of a map picture: flat-topped hexes stacked in columns, as the board game's
/// maps are printed. Four numbers and a parity place every hex of a scanned sheet: the centre
/// of one hex with its number, the distance between column centres and between row centres
/// (picture pixels), and which columns sit half a hex lower.
struct HexGrid {
    Hex reference{1, 1};        ///< the hex whose centre is `centre`
    QPointF centre;             ///< that hex's centre, in picture pixels
    double columnPitch = 0;     ///< pixels from one column's centres to the next
    double rowPitch = 0;        ///< pixels from one row's centres to the next
    bool evenColumnsLow = true; ///< even-numbered columns sit half a row lower (0201 below 0101)
    bool operator==(const HexGrid &) const = default;

    /// The centre of a hex, in picture pixels.
    QPointF Centre(Hex hex) const;
    /// The hex a picture point lies in (points outside the printed sheet get numbers too).
    Hex HexAt(QPointF pixel) const;
};

Q_DECLARE_METATYPE(Hex)
Q_DECLARE_METATYPE(HexGrid)

namespace HexRules {

/// The smallest pitch a grid may have, in pixels: below it no counter could sit in a hex.
inline constexpr double kMinimumPitch = 6;

/// "0805": column and row, two digits each (more when the number needs them).
QString HexNumber(Hex hex);
/// The hex of a typed number: four digits (column, row) or six (three each); nothing else.
std::optional<Hex> ParseHexNumber(const QString &text);

/// The range between two hexes: the number of hex sides crossed on the shortest way.
int Distance(Hex a, Hex b, bool evenColumnsLow);

/// The hexes the straight line from the centre of `from` to the centre of `to` passes
/// through, in order, both ends included. Where the line runs exactly along a hex side, or
/// through a corner, both hexes beside it are taken, as the game counts such a line.
QList<Hex> Trace(Hex from, Hex to, bool evenColumnsLow);

/// The grid set by two hexes far apart: their centres clicked on the picture and their
/// numbers typed. Either the grid or a message saying what is impossible about the input.
struct GridResult {
    std::optional<HexGrid> grid;
    QString error;
};
GridResult GridFromTwoHexes(QPointF firstCentre, Hex first, QPointF secondCentre, Hex second, bool evenColumnsLow);
/// The same checks for a grid whose numbers were entered directly.
GridResult CheckGrid(const HexGrid &grid);

/// A marker's top-left corner for direction 1..6 around a counter whose top-left corner is
/// (b, c), on a grid whose hex centres lie `columnPitch` and `rowPitch` twips apart: the
/// fixed direction offsets stretched to the grid's hexes, the same offsets on a grid of 480
/// by 580 twips. Other directions leave the marker on the counter.
struct MarkerCorner {
    qint64 Left = 0;
    qint64 Top = 0;
    bool operator==(const MarkerCorner &) const = default;
};
MarkerCorner DirectionPosition(qint32 b, qint32 c, int direction, double columnPitch, double rowPitch);

/// The grid file beside a map picture: `<map file>.grid`.
QString GridPathFor(const QString &mapPath);
/// The grid file's lines, and back. Reading refuses anything but a whole, possible grid.
QStringList GridLines(const HexGrid &grid);
GridResult ParseGridLines(const QStringList &lines);

} // namespace HexRules
