#pragma once

#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

/// A hex of the map by its printed number: column, then row ("0805" is column 8, row 5).
struct Hex {
    int column = 0;
    int row = 0;
    bool operator==(const Hex &) const = default;
};

/// Hexes by their numbers, a column range by a row range: every column from `left` to `right`
/// and every row from `top` to `bottom` (none when either range is empty).
struct HexBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool operator==(const HexBox &) const = default;

    bool IsEmpty() const { return right < left || bottom < top; }
    /// How many hexes the box holds (at most LLONG_MAX).
    qint64 Count() const;
    bool Contains(Hex hex) const;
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
    /// The hex a picture point lies in (points outside the printed sheet get numbers too). A
    /// point beyond HexRules::kFarthestHex hexes from the reference, or not a number, gives
    /// the hex at that bound.
    Hex HexAt(QPointF pixel) const;
};

Q_DECLARE_METATYPE(Hex)
Q_DECLARE_METATYPE(HexBox)
Q_DECLARE_METATYPE(HexGrid)

namespace HexRules {

/// The smallest pitch a grid may have, in pixels: below it no counter could sit in a hex.
inline constexpr double kMinimumPitch = 6;
/// How far outside its picture a grid's reference centre may lie, in the picture's widths
/// (left and right) and heights (above and below): a sheet's numbering may begin off a
/// scanned part of it, but not further.
inline constexpr double kCentreReach = 4;
/// The picture a grid is bounded by when no picture is given: wider and taller than any map
/// the program shows.
inline constexpr double kLargestPicture = 1 << 20;
/// The farthest column or row number HexAt gives either way: far beyond any map's hexes, and
/// every sum and difference of two such numbers fits an int.
inline constexpr int kFarthestHex = 1 << 28;

/// "0805": column and row, two digits each (more when the number needs them).
QString HexNumber(Hex hex);
/// The hex of a typed number: four digits (column, row) or six (three each); nothing else.
std::optional<Hex> ParseHexNumber(const QString &text);

/// The range between two hexes: the number of hex sides crossed on the shortest way (at
/// most INT_MAX).
int Distance(Hex a, Hex b, bool evenColumnsLow);

/// The hexes the straight line from the centre of `from` to the centre of `to` passes
/// through, in order, both ends included. Where the line runs exactly along a hex side, or
/// through a corner, both hexes beside it are taken, as the game counts such a line. The walk
/// is as long as the line: for ends from outside (a log, the mouse) give a box.
QList<Hex> Trace(Hex from, Hex to, bool evenColumnsLow);
/// The same line's hexes that lie in `within` (the map's, the view's), in the same order: the
/// walk goes only through the box, however far the ends lie.
QList<Hex> Trace(Hex from, Hex to, bool evenColumnsLow, const HexBox &within);

/// The hexes that can show inside a rectangle of the picture: those of its corners and one
/// more all round (a rectangle that is not a number gives the reference's neighbourhood).
HexBox BoxIn(const HexGrid &grid, const QRectF &pictureRect);

/// The grid set by two hexes far apart: their centres clicked on the picture and their
/// numbers typed. Either the grid or a message saying what is impossible about the input.
struct GridResult {
    std::optional<HexGrid> grid;
    QString error;
};
GridResult GridFromTwoHexes(QPointF firstCentre, Hex first, QPointF secondCentre, Hex second, bool evenColumnsLow);
/// The same checks for a grid whose numbers were entered directly, its centre and pitches
/// bounded as for a picture of kLargestPicture each way.
GridResult CheckGrid(const HexGrid &grid);
/// The same for the grid of a picture of that size: its pitches no larger than the picture,
/// the reference centre at most kCentreReach widths and heights outside it.
GridResult CheckGrid(const HexGrid &grid, QSizeF picture);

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
/// The grid file's lines, and back. Reading refuses anything but a whole, possible grid; a
/// value out of bounds is refused with its line and key. Without a picture, the bounds are
/// those of kLargestPicture.
QStringList GridLines(const HexGrid &grid);
GridResult ParseGridLines(const QStringList &lines);
GridResult ParseGridLines(const QStringList &lines, QSizeF picture);
/// A grid file's bytes for a picture of that size: more than FileLimits::kGridBytes are
/// refused unread, the rest decoded as every text file of the program and parsed.
GridResult ParseGridFile(const QByteArray &bytes, QSizeF picture);
/// The grid file at `path` for a picture of that size, read within the file rules: nothing
/// when no file is there; a FIFO, a device or a folder is refused unopened, a file past the
/// limit unread. May take a while on a slow disk: not for the window's thread.
std::optional<GridResult> ReadGridFile(const QString &path, QSizeF picture);

} // namespace HexRules
