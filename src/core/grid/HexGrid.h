#pragma once

#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

/// A hex of the map by its printed number: column, then row ("0805" is column 8, row 5), and on
/// a board of several sheets the sheet it is printed on ("B0805").
struct Hex {
    int column = 0;
    int row = 0;
    int sheet = 0; ///< 0 on a map of one sheet; 1, 2, … for the sheets A, B, … of a board of several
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

/// One further sheet of a board of several (B, C, …): its hexes placed as a grid's own fields
/// place those of its first sheet, and the hexes printed on it.
struct HexSheet {
    Hex reference{1, 1};
    QPointF centre;
    double columnPitch = 0;
    double rowPitch = 0;
    bool evenColumnsLow = true;
    double angle = 0;
    HexBox hexes{};
    bool operator==(const HexSheet &) const = default;
};

/// The hex grid of a map picture. Flat-topped hexes stacked in columns, as most of the board
/// game's maps are printed, or pointy-topped hexes side by side in rows. Four numbers, a
/// parity and a turn place every hex of a scanned sheet: the centre of one hex with its
/// number, the distance between column centres and between row centres (picture pixels, along
/// the printed grid), which columns (rows) sit half a hex lower (further right), and how far
/// the scan turned the printed grid. A board of several sheets, each numbered on its own, has
/// such a grid for each sheet and the hexes printed on it.
struct HexGrid {
    Hex reference{1, 1};        ///< the hex whose centre is `centre`
    QPointF centre;             ///< that hex's centre, in picture pixels
    double columnPitch = 0;     ///< pixels from one column's centres to the next
    double rowPitch = 0;        ///< pixels from one row's centres to the next
    bool evenColumnsLow = true; ///< even-numbered columns sit half a row lower (0201 below 0101);
                                ///< in rows: even-numbered rows sit half a hex further right
    double angle = 0;           ///< degrees the printed grid is turned clockwise on the picture
    bool inRows = false;        ///< pointy-topped hexes in rows (0201 right of 0101, 0102 below)
    /// On a board of several sheets, the hexes printed on the first (A); empty otherwise.
    HexBox hexes{};
    /// The further sheets B, C, … of a board of several; none for a map of one sheet.
    QList<HexSheet> sheets{};
    bool operator==(const HexGrid &) const = default;

    /// How many sheets the board has, each with its own numbering: 1 for a map of one sheet.
    int SheetCount() const { return int(sheets.size()) + 1; }
    /// The grid of one sheet alone (1 for A, 2 for B, …; 0 or 1 for a map of one sheet): its
    /// numbers without a sheet, as a map of one sheet.
    HexGrid Sheet(int sheet) const;
    /// The hex spacing of the sheet a hex is on: the distance between two neighbours' centres.
    double HexSize(int sheet = 0) const;

    /// The centre of a hex, in picture pixels.
    QPointF Centre(Hex hex) const;
    /// The hex a picture point lies in (points outside the printed sheets get numbers too: of
    /// the sheet nearest). A point beyond HexRules::kFarthestHex hexes from the reference, or
    /// not a number, gives the hex at that bound.
    Hex HexAt(QPointF pixel) const;
    /// The range between two hexes: hex sides crossed on the shortest way. Across two sheets
    /// only where their grids line up, hex for hex; nothing otherwise.
    std::optional<int> Range(Hex a, Hex b) const;
    /// The hexes the line between two hexes' centres passes through, in order, as
    /// HexRules::Trace counts them, only those that can show inside `pictureRect` (picture
    /// pixels; an invalid one: the whole line). Across sheets only where their grids line up;
    /// nothing otherwise.
    QList<Hex> Line(Hex from, Hex to, const QRectF &pictureRect = QRectF()) const;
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

/// The most sheets a board can have: one letter each.
inline constexpr int kMostSheets = 26;
/// The most a grid may be turned on its picture, in degrees either way: a scan turned further
/// is not a scan of the printed map.
inline constexpr double kMostAngle = 15;

/// "0805": column and row, two digits each (more when the number needs them); on a board of
/// several sheets, its sheet's letter first ("B0805").
QString HexNumber(Hex hex);
/// The hex of a typed number: four digits (column, row) or six (three each), after a sheet's
/// letter A … Z (a … z) on a board of several sheets; nothing else.
std::optional<Hex> ParseHexNumber(const QString &text);
/// "A", "B", …: the letter of a sheet 1, 2, …
QString SheetLetter(int sheet);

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
/// more all round (a rectangle that is not a number gives the reference's neighbourhood), of
/// the grid's first sheet as if it covered the whole picture.
HexBox BoxIn(const HexGrid &grid, const QRectF &pictureRect);
/// The hexes that can show inside a rectangle of the picture, sheet by sheet: a box of each
/// sheet's numbers (their `sheet` as Hex::sheet), within its printed hexes on a board of
/// several sheets.
QList<std::pair<int, HexBox>> BoxesIn(const HexGrid &grid, const QRectF &pictureRect);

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
