#pragma once

#include "core/grid/HexGrid.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

/// The grid of a scan found from hex centres clicked on it with their printed numbers: the
/// turn of the scan, the two pitches and the place of the hexes, fitted to every point at
/// once (least squares), sheet by sheet on a board of several. A scan is never quite square
/// nor quite to scale, so two points leave the grid to drift off across the map; three or
/// more pin it down and show by how much each point misses, which is what finds a mistyped
/// number.
namespace GridFit {

/// A hex centre clicked on the picture (pixels) and the number typed for it ("0439", on a
/// board of several sheets "B0805").
struct Point {
    QPointF pixel;
    Hex hex;
    bool operator==(const Point &) const = default;
};

struct Result {
    std::optional<HexGrid> grid;
    QString error;        ///< why there is no grid
    QList<double> misses; ///< for each point, pixels from its hex's centre on the fitted grid
    QList<int> warned;    ///< the points that miss their hex's centre by more than a quarter of a hex
    QStringList warnings; ///< one text for each of them, naming it
};

/// A point misses its hex when it lies further than this many hexes from the hex's centre.
inline constexpr double kMostMiss = 0.25;

/// The grid through `points` (hexes in columns, or in rows, with the parity given). A sheet
/// with three points or more not in one line gets its own turn and pitches; a sheet with
/// fewer takes them from the first sheet that has its own. On a board of several sheets every
/// sheet prints the hexes `sheetHexes` (each numbered on its own from there). At least three
/// points in all.
Result Fit(const QList<Point> &points, bool evenLow, bool inRows, const HexBox &sheetHexes = {});

/// How far each point lies from its hex's centre on `grid`, in pixels.
QList<double> Misses(const HexGrid &grid, const QList<Point> &points);
/// The points' misses on a grid however it was found (typed, say), and a warning for each
/// that misses its hex's centre by more than a quarter of a hex.
Result Check(const HexGrid &grid, const QList<Point> &points);

} // namespace GridFit
