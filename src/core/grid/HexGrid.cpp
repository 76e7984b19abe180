#include "core/grid/HexGrid.h"

#include "core/board/PieceRules.h"
#include "core/common/FileLimits.h"
#include "core/common/NumberRules.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineF>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Inside, hexes are counted in columns from one that sits high (even internal columns high,
// odd ones half a row lower) and turned into axial coordinates (q along the columns, r down
// the column's slant), where distances and lines are simple.
int firstHighColumn(bool evenColumnsLow)
{
    return evenColumnsLow ? 1 : 0;
}

struct Axial {
    long long q = 0;
    long long r = 0;
};

Axial toAxial(Hex hex, bool evenColumnsLow)
{
    const long long c = (long long)hex.column - firstHighColumn(evenColumnsLow);
    const long long lowered = c & 1; // also for negative c, in two's complement
    return {c, hex.row - (c - lowered) / 2};
}

// A column or row number within HexRules::kFarthestHex either way.
int boundedNumber(long long n)
{
    return int(std::clamp<long long>(n, -HexRules::kFarthestHex, HexRules::kFarthestHex));
}

Hex fromAxial(Axial a, bool evenColumnsLow)
{
    const long long lowered = a.q & 1;
    return {boundedNumber(a.q + firstHighColumn(evenColumnsLow)), boundedNumber(a.r + (a.q - lowered) / 2)};
}

// A coordinate in hexes, bounded before it is rounded to a whole one: a point absurdly far
// away (a hand-made log's counter, a grid file's number) stays a number of hexes an int
// holds, and one that is not a number counts as the reference's.
double boundedHexes(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -double(HexRules::kFarthestHex), double(HexRules::kFarthestHex));
}

// A point in the plane of regular hexes of side 1, centres of axial (q, r) at
// (1.5 q, √3 (r + q / 2)); a grid's picture is this plane stretched along its two axes,
// which changes no line's hexes.
struct Point {
    double x = 0;
    double y = 0;
};

const double kSqrt3 = std::sqrt(3.0);

Point centreOf(Axial a)
{
    return {1.5 * double(a.q), kSqrt3 * (double(a.r) + double(a.q) / 2.0)};
}

// q and r far within the range of a long long, so that the rounded values fit.
Axial roundToHex(double q, double r)
{
    const double s = -q - r;
    double rq = std::round(q), rr = std::round(r), rs = std::round(s);
    const double dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
    if (dq > dr && dq > ds)
        rq = -rr - rs;
    else if (dr > ds)
        rr = -rq - rs;
    return {(long long)rq, (long long)rr};
}

// The hex of a point of that plane; the point lies within a box of int hexes, so that its
// coordinates stay far within the bound that keeps their rounding defined.
Axial axialAt(Point p)
{
    const auto bounded = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -1e15, 1e15); };
    const double q = bounded(p.x / 1.5);
    return roundToHex(q, bounded(p.y / kSqrt3 - q / 2.0));
}

// Axial coordinates as one key: q of an int column fits 32 bits, and two hexes of one column
// differ in r by less than 2^32.
qint64 keyOf(const Axial &a)
{
    return (qint64(a.q) << 32) ^ qint64(quint32(a.r));
}

// One sheet's lattice on the picture. Hexes in rows are hexes in columns with column and row
// swapped, and the picture's x and y with them: inside, every lattice counts in columns.
struct Lattice {
    Hex reference;
    QPointF centre;
    double columnPitch = 0;
    double rowPitch = 0;
    bool evenLow = true;
    double angle = 0;
    bool inRows = false;
    HexBox hexes; // empty: the whole picture

    Hex flat(Hex h) const { return inRows ? Hex{h.row, h.column, h.sheet} : h; }
    Axial axial(Hex h) const { return toAxial(flat(h), evenLow); }
    Hex printed(Axial a, int sheet) const
    {
        const Hex f = fromAxial(a, evenLow);
        return inRows ? Hex{f.row, f.column, sheet} : Hex{f.column, f.row, sheet};
    }
    // Pixels on the picture of one step along the printed grid's x (a column across, in rows
    // a hex along its row) and along its y.
    QPointF xStep() const { return QPointF(std::cos(radians()), std::sin(radians())) * columnPitch; }
    QPointF yStep() const { return QPointF(-std::sin(radians()), std::cos(radians())) * rowPitch; }
    double radians() const { return angle * M_PI / 180.0; }
    // The grid's x and y of a lattice point, in column and row pitches from the reference.
    QPointF unitsOf(double q, double r) const
    {
        const Axial ref = axial(reference);
        const double u = q - double(ref.q);
        const double v = (r + q / 2.0) - (double(ref.r) + double(ref.q) / 2.0);
        return inRows ? QPointF(v, u) : QPointF(u, v);
    }
    QPointF pixelOf(double q, double r) const
    {
        const QPointF units = unitsOf(q, r);
        // A grid that is not turned stays exact as the straight sum of its pitches.
        if (angle == 0)
            return {centre.x() + units.x() * columnPitch, centre.y() + units.y() * rowPitch};
        return centre + xStep() * units.x() + yStep() * units.y();
    }
    QPointF Centre(Hex h) const
    {
        const Axial a = axial(h);
        return pixelOf(double(a.q), double(a.r));
    }
    // The lattice point (fractional) of a picture point.
    std::pair<double, double> axialOf(QPointF pixel) const
    {
        const QPointF d = pixel - centre;
        double x = d.x() / columnPitch, y = d.y() / rowPitch;
        if (angle != 0) {
            const double c = std::cos(radians()), s = std::sin(radians());
            x = (d.x() * c + d.y() * s) / columnPitch;
            y = (-d.x() * s + d.y() * c) / rowPitch;
        }
        const double u = inRows ? y : x, v = inRows ? x : y;
        const Axial ref = axial(reference);
        const double q = boundedHexes(u + double(ref.q));
        const double w = boundedHexes(v + double(ref.r) + double(ref.q) / 2.0);
        return {q, w - q / 2.0};
    }
    Axial AxialAt(QPointF pixel) const
    {
        const auto [q, r] = axialOf(pixel);
        return roundToHex(q, r);
    }
    // The hex size: the distance between two neighbours' centres.
    double size() const { return inRows ? columnPitch : rowPitch; }
};

Lattice latticeOf(const HexGrid &g, int sheet)
{
    if (sheet >= 2 && sheet - 2 < g.sheets.size()) {
        const HexSheet &s = g.sheets[sheet - 2];
        return {s.reference, s.centre, s.columnPitch, s.rowPitch, s.evenColumnsLow, s.angle, g.inRows, s.hexes};
    }
    return {g.reference, g.centre, g.columnPitch, g.rowPitch, g.evenColumnsLow, g.angle, g.inRows, g.hexes};
}

// The sheets' numbers of a grid: 0 alone on a map of one sheet, 1 … n on a board of n.
QList<int> sheetNumbers(const HexGrid &g)
{
    if (g.sheets.isEmpty())
        return {0};
    QList<int> n;
    for (int i = 1; i <= g.SheetCount(); ++i)
        n.append(i);
    return n;
}

// Where a sheet's hexes lie on the board's one lattice: the sheets whose grids line up hex for
// hex share a group (its first sheet's lattice) and each has its offset in it.
struct Placement {
    int group = 0;
    Axial offset;
};

Placement placementOf(const HexGrid &g, int sheet);

Hex clampedInto(const HexBox &box, Hex h)
{
    return {std::clamp(h.column, box.left, box.right), std::clamp(h.row, box.top, box.bottom), h.sheet};
}

constexpr std::array<Axial, 6> kNeighbours{{{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}}};

// The hexes a segment passes through, walking from hex to hex across the side it leaves by.
// The segment must not meet a corner exactly (Trace nudges it off the corners).
QList<Axial> walk(Axial from, Axial to, Point p0, Point p1)
{
    QList<Axial> hexes{from};
    const Point d{p1.x - p0.x, p1.y - p0.y};
    Axial here = from;
    const long long steps = 4 * (std::llabs(to.q - from.q) + std::llabs(to.r - from.r)) + 8;
    for (long long n = 0; n < steps && !(here.q == to.q && here.r == to.r); ++n) {
        // The side between two hexes lies on the perpendicular bisector of their centres:
        // the segment leaves by the first bisector it crosses outward.
        const Point c = centreOf(here);
        double best = 2;
        Axial next = here;
        for (const Axial &k : kNeighbours) {
            const Axial other{here.q + k.q, here.r + k.r};
            const Point o = centreOf(other);
            const Point n{o.x - c.x, o.y - c.y};
            const double along = d.x * n.x + d.y * n.y;
            if (along <= 0)
                continue;
            const Point m{(c.x + o.x) / 2 - p0.x, (c.y + o.y) / 2 - p0.y};
            const double t = (m.x * n.x + m.y * n.y) / along;
            if (t < best) {
                best = t;
                next = other;
            }
        }
        if (best > 1)
            break;
        here = next;
        hexes.append(here);
    }
    return hexes;
}

double toNumber(const QString &text, bool *ok)
{
    return text.trimmed().toDouble(ok);
}

QString formatNumber(double v)
{
    return QString::number(v, 'g', 12);
}

// What is impossible about a grid, and the grid file's key it comes from.
enum class Key { Hex, Centre, Pitch, Angle, Hexes };
struct Problem {
    Key key;
    QString text;
};

std::optional<Problem> problemOf(const HexGrid &grid, QSizeF picture)
{
    using namespace HexRules;
    // An unknown picture bounds the grid as the largest would.
    if (!(picture.width() > 0 && picture.height() > 0 && picture.width() <= kLargestPicture &&
          picture.height() <= kLargestPicture))
        picture = QSizeF(kLargestPicture, kLargestPicture);
    const QString notANumber = QCoreApplication::translate("HexGrid", "グリッドの値が数ではありません。");
    if (!std::isfinite(grid.centre.x()) || !std::isfinite(grid.centre.y()))
        return Problem{Key::Centre, notANumber};
    if (!std::isfinite(grid.columnPitch) || !std::isfinite(grid.rowPitch))
        return Problem{Key::Pitch, notANumber};
    const QString pitches = QCoreApplication::translate("HexGrid", "列の間隔 %1 px、行の間隔 %2 px")
                                .arg(formatNumber(grid.columnPitch), formatNumber(grid.rowPitch));
    if (grid.columnPitch < kMinimumPitch || grid.rowPitch < kMinimumPitch)
        return Problem{Key::Pitch,
                       QCoreApplication::translate("HexGrid", "ヘクスが小さすぎます（%1）。%2 px 以上にしてください。")
                           .arg(pitches, formatNumber(kMinimumPitch))};
    // A printed hex is about as tall as it is wide (a regular one: rows 1.15 columns apart,
    // in rows the other way round); far from that, the numbers and the clicks do not belong
    // together.
    const double ratio = grid.inRows ? grid.columnPitch / grid.rowPitch : grid.rowPitch / grid.columnPitch;
    if (ratio < 0.8 || ratio > 1.6)
        return Problem{Key::Pitch,
                       QCoreApplication::translate("HexGrid", "ヘクスの形になりません（%1）。"
                                                              "ヘクスの番号とクリックした位置を確かめてください。")
                           .arg(pitches)};
    const QString map = QCoreApplication::translate("HexGrid", "マップ %1 × %2 px")
                            .arg(formatNumber(picture.width()), formatNumber(picture.height()));
    if (grid.columnPitch > picture.width() || grid.rowPitch > picture.height())
        return Problem{
            Key::Pitch,
            QCoreApplication::translate("HexGrid", "ヘクスがマップより大きすぎます（%1、%2）。").arg(pitches, map)};
    // The numbers a hex can have: two or three digits each.
    if (grid.reference.column < 0 || grid.reference.row < 0 || grid.reference.column > 999 || grid.reference.row > 999)
        return Problem{Key::Hex, QCoreApplication::translate("HexGrid", "ヘクスの番号が正しくありません。")};
    const QPointF c = grid.centre;
    if (c.x() < -kCentreReach * picture.width() || c.x() > (1 + kCentreReach) * picture.width() ||
        c.y() < -kCentreReach * picture.height() || c.y() > (1 + kCentreReach) * picture.height())
        return Problem{Key::Centre,
                       QCoreApplication::translate("HexGrid",
                                                   "ヘクスの中心がマップから離れすぎています（%1, %2 px、%3）。"
                                                   "マップの外へは幅と高さの %4 倍までにしてください。")
                           .arg(formatNumber(c.x()), formatNumber(c.y()), map, formatNumber(kCentreReach))};
    if (!std::isfinite(grid.angle))
        return Problem{Key::Angle, notANumber};
    if (std::abs(grid.angle) > kMostAngle)
        return Problem{Key::Angle, QCoreApplication::translate(
                                       "HexGrid", "グリッドの傾きが大きすぎます（%1°）。±%2° までにしてください。")
                                       .arg(formatNumber(grid.angle), formatNumber(kMostAngle))};
    return std::nullopt;
}

// What is impossible about a grid of several sheets: about one of its sheets (its number with
// the problem), or about the board.
std::optional<std::pair<int, Problem>> boardProblemOf(const HexGrid &grid, QSizeF picture)
{
    if (grid.sheets.isEmpty()) {
        if (const auto p = problemOf(grid, picture))
            return std::pair{0, *p};
        return std::nullopt;
    }
    if (grid.SheetCount() > HexRules::kMostSheets)
        return std::pair{
            HexRules::kMostSheets + 1,
            Problem{Key::Hexes, QCoreApplication::translate("HexGrid", "シートが多すぎます。%1 枚までにしてください。")
                                    .arg(HexRules::kMostSheets)}};
    for (int sheet = 1; sheet <= grid.SheetCount(); ++sheet) {
        if (const auto p = problemOf(grid.Sheet(sheet), picture))
            return std::pair{sheet, *p};
        const Lattice l = latticeOf(grid, sheet);
        const HexBox &b = l.hexes;
        if (b.IsEmpty() || b.left < 0 || b.top < 0 || b.right > 999 || b.bottom > 999)
            return std::pair{sheet, Problem{Key::Hexes, QCoreApplication::translate(
                                                            "HexGrid", "シート %1 のヘクスの範囲が正しくありません。")
                                                            .arg(HexRules::SheetLetter(sheet))}};
    }
    return std::nullopt;
}

} // namespace

qint64 HexBox::Count() const
{
    if (IsEmpty())
        return 0;
    // Each side up to 2^32 hexes: their product is counted up to the most a qint64 holds.
    const qint64 columns = qint64(right) - left + 1, rows = qint64(bottom) - top + 1;
    return columns > LLONG_MAX / rows ? LLONG_MAX : columns * rows;
}

bool HexBox::Contains(Hex hex) const
{
    return hex.column >= left && hex.column <= right && hex.row >= top && hex.row <= bottom;
}

namespace {

// Whether two sheets' grids are one lattice, hex for hex: `offset` takes the second's axial
// coordinates to the first's. They are where every corner hex of either sheet lies within a
// quarter of a hex of where the other's grid puts it: as near as a clicked point must be.
std::optional<Axial> linedUp(const Lattice &first, const Lattice &second)
{
    const Axial there = first.AxialAt(second.centre), own = second.axial(second.reference);
    const Axial offset{there.q - own.q, there.r - own.r};
    const double tolerance = 0.25 * std::min(first.size(), second.size());
    const auto corners = [](const HexBox &b) {
        return std::array<Hex, 4>{Hex{b.left, b.top}, Hex{b.right, b.top}, Hex{b.left, b.bottom},
                                  Hex{b.right, b.bottom}};
    };
    for (const Hex &h : corners(second.hexes)) {
        const Axial a = second.axial(h);
        const QPointF other = first.pixelOf(double(a.q + offset.q), double(a.r + offset.r));
        if (QLineF(second.Centre(h), other).length() > tolerance)
            return std::nullopt;
    }
    for (const Hex &h : corners(first.hexes)) {
        const Axial a = first.axial(h);
        const QPointF other = second.pixelOf(double(a.q - offset.q), double(a.r - offset.r));
        if (QLineF(first.Centre(h), other).length() > tolerance)
            return std::nullopt;
    }
    return offset;
}

Placement placementOf(const HexGrid &g, int sheet)
{
    if (sheet <= 1 || g.sheets.isEmpty())
        return {std::max(sheet, 0), {0, 0}};
    const Lattice own = latticeOf(g, sheet);
    // The first earlier sheet it lines up with, and through it that sheet's group.
    for (int other = 1; other < sheet; ++other) {
        if (const auto offset = linedUp(latticeOf(g, other), own)) {
            const Placement there = placementOf(g, other);
            return {there.group, {offset->q + there.offset.q, offset->r + there.offset.r}};
        }
    }
    return {sheet, {0, 0}};
}

// The hex of the board's lattice point `a` of a group: on the sheet of the group that prints
// it, or beyond the group's first sheet when none does. `sheets`: the group's sheets with
// their lattices and offsets.
struct Member {
    int sheet = 0;
    Lattice lattice;
    Placement placement;
};

Hex hexOfGroup(const QList<Member> &sheets, int group, Axial a)
{
    for (const Member &m : sheets) {
        const Axial own{a.q - m.placement.offset.q, a.r - m.placement.offset.r};
        const Hex h = m.lattice.printed(own, m.sheet);
        if (m.lattice.hexes.IsEmpty() || m.lattice.hexes.Contains({h.column, h.row}))
            return h;
    }
    return sheets.first().lattice.printed(a, group);
}

HexBox boxOf(const Lattice &l, const QRectF &pictureRect)
{
    std::array<Axial, 4> corners{l.AxialAt(pictureRect.topLeft()), l.AxialAt(pictureRect.bottomRight()),
                                 l.AxialAt(pictureRect.topRight()), l.AxialAt(pictureRect.bottomLeft())};
    HexBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Axial &a : corners) {
        const Hex h = l.printed(a, 0);
        box = {std::min(box.left, h.column), std::min(box.top, h.row), std::max(box.right, h.column),
               std::max(box.bottom, h.row)};
    }
    return {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
}

} // namespace

HexGrid HexGrid::Sheet(int sheet) const
{
    const Lattice l = latticeOf(*this, sheet);
    return {l.reference, l.centre, l.columnPitch, l.rowPitch, l.evenLow, l.angle, l.inRows, {}, {}};
}

double HexGrid::HexSize(int sheet) const
{
    return latticeOf(*this, sheet).size();
}

QPointF HexGrid::Centre(Hex hex) const
{
    return latticeOf(*this, hex.sheet).Centre(hex);
}

Hex HexGrid::HexAt(QPointF pixel) const
{
    if (sheets.isEmpty()) {
        const Lattice l = latticeOf(*this, 0);
        return l.printed(l.AxialAt(pixel), 0);
    }
    // The sheet that prints the hex there; between sheets or beyond them, the one whose
    // printed hexes come nearest.
    std::optional<Hex> best;
    double bestDistance = 0;
    for (const int sheet : sheetNumbers(*this)) {
        const Lattice l = latticeOf(*this, sheet);
        const Hex h = l.printed(l.AxialAt(pixel), sheet);
        const double d = l.hexes.Contains({h.column, h.row})
                             ? -1.0 / (1.0 + QLineF(l.Centre(h), pixel).length())
                             : QLineF(l.Centre(clampedInto(l.hexes, h)), pixel).length();
        if (!best || d < bestDistance) {
            bestDistance = d;
            best = h;
        }
    }
    return *best;
}

std::optional<int> HexGrid::Range(Hex a, Hex b) const
{
    const Placement pa = placementOf(*this, a.sheet), pb = placementOf(*this, b.sheet);
    if (pa.group != pb.group)
        return std::nullopt;
    const Axial qa = latticeOf(*this, a.sheet).axial(a), qb = latticeOf(*this, b.sheet).axial(b);
    const long long dq = (qb.q + pb.offset.q) - (qa.q + pa.offset.q);
    const long long dr = (qb.r + pb.offset.r) - (qa.r + pa.offset.r);
    return int(std::min<long long>((std::llabs(dq) + std::llabs(dr) + std::llabs(dq + dr)) / 2, INT_MAX));
}

QList<Hex> HexGrid::Line(Hex from, Hex to, const QRectF &pictureRect) const
{
    const Placement pa = placementOf(*this, from.sheet), pb = placementOf(*this, to.sheet);
    if (pa.group != pb.group)
        return {};
    // Both ends in the numbering of their group's first sheet, taken in columns.
    const Lattice group = latticeOf(*this, pa.group);
    const Axial a = latticeOf(*this, from.sheet).axial(from), b = latticeOf(*this, to.sheet).axial(to);
    const Hex start = fromAxial({a.q + pa.offset.q, a.r + pa.offset.r}, group.evenLow);
    const Hex end = fromAxial({b.q + pb.offset.q, b.r + pb.offset.r}, group.evenLow);
    QList<Hex> flat;
    if (pictureRect.isValid()) {
        const HexBox box = boxOf(group, pictureRect);
        flat = HexRules::Trace(start, end, group.evenLow,
                               group.inRows ? HexBox{box.top, box.left, box.bottom, box.right} : box);
    } else {
        flat = HexRules::Trace(start, end, group.evenLow);
    }
    // The group's sheets, placed once for the whole line; the first is the group's own.
    QList<Member> members;
    for (const int sheet : sheetNumbers(*this)) {
        const Placement p = placementOf(*this, sheet);
        if (p.group == pa.group)
            members.append({sheet, latticeOf(*this, sheet), p});
    }
    QList<Hex> hexes;
    hexes.reserve(flat.size());
    for (const Hex &h : flat)
        hexes.append(hexOfGroup(members, pa.group, toAxial(h, group.evenLow)));
    return hexes;
}

namespace HexRules {

QString HexNumber(Hex hex)
{
    // Both halves as wide, so that the number reads back the same.
    const int width = (hex.column > 99 || hex.row > 99) ? 3 : 2;
    return SheetLetter(hex.sheet) + QStringLiteral("%1%2")
                                        .arg(hex.column, width, 10, QLatin1Char('0'))
                                        .arg(hex.row, width, 10, QLatin1Char('0'));
}

QString SheetLetter(int sheet)
{
    return sheet >= 1 && sheet <= kMostSheets ? QString(QChar(u'A' + sheet - 1)) : QString();
}

std::optional<Hex> ParseHexNumber(const QString &text)
{
    QString t = text.trimmed();
    int sheet = 0;
    if (!t.isEmpty() && t[0].unicode() < 128 && t[0].isLetter()) {
        sheet = t[0].toUpper().unicode() - u'A' + 1;
        t = t.mid(1);
    }
    static const QRegularExpression digits(QStringLiteral("^([0-9]{4}|[0-9]{6})$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int half = int(t.size() / 2);
    return Hex{t.left(half).toInt(), t.mid(half).toInt(), sheet};
}

int Distance(Hex a, Hex b, bool evenColumnsLow)
{
    const Axial p = toAxial(a, evenColumnsLow), q = toAxial(b, evenColumnsLow);
    const long long dq = q.q - p.q, dr = q.r - p.r;
    return int(std::min<long long>((std::llabs(dq) + std::llabs(dr) + std::llabs(dq + dr)) / 2, INT_MAX));
}

QList<Hex> Trace(Hex from, Hex to, bool evenColumnsLow)
{
    // The line's hexes lie within one column and one row of its ends'.
    const auto widened = [](long long n) { return int(std::clamp<long long>(n, INT_MIN, INT_MAX)); };
    const HexBox ends{widened(std::min(from.column, to.column) - 1LL), widened(std::min(from.row, to.row) - 1LL),
                      widened(std::max(from.column, to.column) + 1LL), widened(std::max(from.row, to.row) + 1LL)};
    return Trace(from, to, evenColumnsLow, ends);
}

QList<Hex> Trace(Hex from, Hex to, bool evenColumnsLow, const HexBox &within)
{
    if (within.IsEmpty())
        return {};
    const Axial a = toAxial(from, evenColumnsLow), b = toAxial(to, evenColumnsLow);
    const Point p0 = centreOf(a), p1 = centreOf(b);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return within.Contains(from) ? QList<Hex>{from} : QList<Hex>{};
    // Only the part of the line over the box is walked. In the plane a hex's centre lies at
    // x = 1.5 q and y = √3 (row + half a row in a lower column), and a hex reaches 1 across
    // and √3/2 up and down from it: the box's hexes lie within this rectangle.
    const double qLeft = double(within.left) - firstHighColumn(evenColumnsLow);
    const double qRight = double(within.right) - firstHighColumn(evenColumnsLow);
    const double xMin = 1.5 * qLeft - 1, xMax = 1.5 * qRight + 1;
    const double yMin = kSqrt3 * (double(within.top) - 0.5), yMax = kSqrt3 * (double(within.bottom) + 1);
    double t0 = 0, t1 = 1;
    const auto clip = [&](double delta, double start, double low, double high) {
        if (delta == 0)
            return start >= low && start <= high;
        double ta = (low - start) / delta, tb = (high - start) / delta;
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        return t0 <= t1;
    };
    if (!clip(dx, p0.x, xMin, xMax) || !clip(dy, p0.y, yMin, yMax))
        return {};
    // The line moved a hair to either side: where it runs along a side or meets a corner the
    // two moved lines part there, one through each hex beside it.
    const double e = 1e-7;
    const Point side{-dy / length * e, dx / length * e};
    const auto part = [&](double sign) {
        const Point q0{p0.x + sign * side.x + t0 * dx, p0.y + sign * side.y + t0 * dy};
        const Point q1{p0.x + sign * side.x + t1 * dx, p0.y + sign * side.y + t1 * dy};
        return walk(t0 == 0 ? a : axialAt(q0), t1 == 1 ? b : axialAt(q1), q0, q1);
    };
    QList<Axial> hexes = part(1);
    QSet<qint64> seen;
    for (const Axial &h : hexes)
        seen.insert(keyOf(h));
    for (const Axial &h : part(-1)) {
        if (!seen.contains(keyOf(h))) {
            seen.insert(keyOf(h));
            hexes.append(h);
        }
    }
    // In order along the line.
    const auto along = [&](const Axial &h) {
        const Point c = centreOf(h);
        return (c.x - p0.x) * dx + (c.y - p0.y) * dy;
    };
    std::stable_sort(hexes.begin(), hexes.end(), [&](const Axial &l, const Axial &r) { return along(l) < along(r); });
    QList<Hex> result;
    result.reserve(hexes.size());
    for (const Axial &h : hexes) {
        const Hex hex = fromAxial(h, evenColumnsLow);
        if (within.Contains(hex))
            result.append(hex);
    }
    return result;
}

HexBox BoxIn(const HexGrid &grid, const QRectF &pictureRect)
{
    return boxOf(latticeOf(grid, 0), pictureRect);
}

QList<std::pair<int, HexBox>> BoxesIn(const HexGrid &grid, const QRectF &pictureRect)
{
    QList<std::pair<int, HexBox>> boxes;
    for (const int sheet : sheetNumbers(grid)) {
        const Lattice l = latticeOf(grid, sheet);
        HexBox box = boxOf(l, pictureRect);
        if (!l.hexes.IsEmpty())
            box = {std::max(box.left, l.hexes.left), std::max(box.top, l.hexes.top), std::min(box.right, l.hexes.right),
                   std::min(box.bottom, l.hexes.bottom)};
        if (!box.IsEmpty())
            boxes.append({sheet, box});
    }
    return boxes;
}

GridResult CheckGrid(const HexGrid &grid)
{
    return CheckGrid(grid, QSizeF(kLargestPicture, kLargestPicture));
}

GridResult CheckGrid(const HexGrid &grid, QSizeF picture)
{
    if (const auto problem = boardProblemOf(grid, picture))
        return {std::nullopt, problem->first >= 1 && problem->first <= kMostSheets
                                  ? QCoreApplication::translate("HexGrid", "シート %1：%2")
                                        .arg(SheetLetter(problem->first), problem->second.text)
                                  : problem->second.text};
    return {grid, QString()};
}

GridResult GridFromTwoHexes(QPointF firstCentre, Hex first, QPointF secondCentre, Hex second, bool evenColumnsLow)
{
    if (first == second)
        return {std::nullopt, QCoreApplication::translate(
                                  "HexGrid", "2つのヘクスに同じ番号が入っています。別のヘクスを選んでください。")};
    const double dx = secondCentre.x() - firstCentre.x();
    const double dy = secondCentre.y() - firstCentre.y();
    if (std::hypot(dx, dy) < 2 * kMinimumPitch)
        return {
            std::nullopt,
            QCoreApplication::translate(
                "HexGrid", "2つのクリックが同じヘクスの中にあります。離れた2つのヘクスの中心をクリックしてください。")};
    const int columns = second.column - first.column;
    if (columns == 0)
        return {std::nullopt,
                QCoreApplication::translate(
                    "HexGrid", "2つのヘクスが同じ列にあります。列も行も離れた2つのヘクスを選んでください。")};
    // Rows between the two centres, the half row of a lower column included.
    const Axial a = toAxial(first, evenColumnsLow), b = toAxial(second, evenColumnsLow);
    const double rows = (double(b.r) + double(b.q) / 2.0) - (double(a.r) + double(a.q) / 2.0);
    if (rows == 0)
        return {std::nullopt,
                QCoreApplication::translate(
                    "HexGrid", "2つのヘクスの中心が同じ高さにあります。列も行も離れた2つのヘクスを選んでください。")};
    const double columnPitch = dx / columns;
    const double rowPitch = dy / rows;
    if (columnPitch <= 0 || rowPitch <= 0)
        return {std::nullopt, QCoreApplication::translate("HexGrid", "ヘクスの番号とクリックした位置が合いません。"
                                                                     "列の番号は右へ、行の番号は下へ大きくなります。")};
    return CheckGrid({first, firstCentre, columnPitch, rowPitch, evenColumnsLow});
}

MarkerCorner DirectionPosition(qint32 b, qint32 c, int direction, double columnPitch, double rowPitch)
{
    if (direction < 1 || direction > 6)
        return {b, c};
    // The fixed table's offset, taken from corner to centre (the counter is 375 twips square,
    // the marker 240 across: centres 67.5 twips further in), stretched from hexes of 480 by
    // 580 twips to the grid's and taken back to the corner.
    const PieceRules::MarkerPosition fixed = PieceRules::DirectionPosition(0, 0, direction);
    const double corner = (PieceRules::kCounterSize - PieceRules::kMarkerSize) / 2.0;
    return {qint64(b) + NumberRules::RoundToInt32((double(fixed.Left) - corner) * columnPitch / 480.0 + corner),
            qint64(c) + NumberRules::RoundToInt32((double(fixed.Top) - corner) * rowPitch / 580.0 + corner)};
}

QString GridPathFor(const QString &mapPath)
{
    return mapPath + QStringLiteral(".grid");
}

namespace {

// One sheet's lines: those of a map of one sheet, with its turn only when it is turned, and
// with the side its shifted lines go only for hexes in rows.
QStringList sheetLines(const HexGrid &sheet)
{
    const QString parity = sheet.evenColumnsLow ? QStringLiteral("even") : QStringLiteral("odd");
    QStringList lines{
        QStringLiteral("hex=") + HexNumber(sheet.reference),
        QStringLiteral("centre=%1,%2").arg(formatNumber(sheet.centre.x()), formatNumber(sheet.centre.y())),
        QStringLiteral("pitch=%1,%2").arg(formatNumber(sheet.columnPitch), formatNumber(sheet.rowPitch)),
        (sheet.inRows ? QStringLiteral("right=") : QStringLiteral("low=")) + parity};
    if (sheet.angle != 0)
        lines.append(QStringLiteral("angle=") + formatNumber(sheet.angle));
    return lines;
}

// The keys of one sheet as read, and the line each was on.
struct SheetRead {
    std::optional<Hex> hex;
    std::optional<QPointF> centre;
    std::optional<std::pair<double, double>> pitch;
    std::optional<bool> evenLow;
    std::optional<bool> inRows;
    std::optional<double> angle;
    std::optional<HexBox> hexes;
    qsizetype hexLine = 0, centreLine = 0, pitchLine = 0, angleLine = 0, hexesLine = 0, sideLine = 0;
};

} // namespace

QStringList GridLines(const HexGrid &grid)
{
    if (grid.sheets.isEmpty())
        return sheetLines(grid);
    QStringList lines;
    for (int sheet = 1; sheet <= grid.SheetCount(); ++sheet) {
        const HexBox &b = latticeOf(grid, sheet).hexes;
        lines << QStringLiteral("sheet=") + SheetLetter(sheet)
              << QStringLiteral("hexes=%1,%2").arg(HexNumber({b.left, b.top}), HexNumber({b.right, b.bottom}))
              << sheetLines(grid.Sheet(sheet));
    }
    return lines;
}

GridResult ParseGridLines(const QStringList &lines)
{
    return ParseGridLines(lines, QSizeF(kLargestPicture, kLargestPicture));
}

GridResult ParseGridLines(const QStringList &lines, QSizeF picture)
{
    // A map of one sheet: its keys alone. A board of several: each sheet's keys after its
    // "sheet=" line, A first, with the hexes printed on it.
    std::vector<SheetRead> read(1);
    bool lettered = false, anyKey = false;
    const auto bad = [](qsizetype line) {
        return GridResult{
            std::nullopt,
            QCoreApplication::translate("HexGrid", "グリッドファイルの %1 行目が読めません。").arg(line + 1)};
    };
    const auto pair = [](const QString &value) -> std::optional<std::pair<double, double>> {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() != 2)
            return std::nullopt;
        bool ok1 = false, ok2 = false;
        const double a = toNumber(parts[0], &ok1), b = toNumber(parts[1], &ok2);
        if (!ok1 || !ok2)
            return std::nullopt;
        return std::pair{a, b};
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return bad(i);
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("sheet")) {
            // The sheets in their letters' order, from the file's first line on.
            if ((!lettered && anyKey) || int(read.size()) >= kMostSheets + (lettered ? 0 : 1) ||
                value != SheetLetter(lettered ? int(read.size()) + 1 : 1))
                return bad(i);
            if (lettered)
                read.emplace_back();
            lettered = true;
            continue;
        }
        anyKey = true;
        SheetRead &r = read.back();
        if (key == QLatin1String("hex") && !r.hex) {
            r.hex = ParseHexNumber(value);
            r.hexLine = i;
            if (!r.hex || r.hex->sheet != 0)
                return bad(i);
        } else if (key == QLatin1String("centre") && !r.centre) {
            const auto p = pair(value);
            r.centreLine = i;
            if (!p)
                return bad(i);
            r.centre = QPointF(p->first, p->second);
        } else if (key == QLatin1String("pitch") && !r.pitch) {
            r.pitch = pair(value);
            r.pitchLine = i;
            if (!r.pitch)
                return bad(i);
        } else if ((key == QLatin1String("low") || key == QLatin1String("right")) && !r.evenLow) {
            if (value == QLatin1String("even"))
                r.evenLow = true;
            else if (value == QLatin1String("odd"))
                r.evenLow = false;
            else
                return bad(i);
            r.inRows = key == QLatin1String("right");
            r.sideLine = i;
            // A board's sheets are printed alike.
            if (read.size() > 1 && read.front().inRows != r.inRows)
                return bad(i);
        } else if (key == QLatin1String("angle") && !r.angle) {
            bool ok = false;
            r.angle = toNumber(value, &ok);
            r.angleLine = i;
            if (!ok)
                return bad(i);
        } else if (key == QLatin1String("hexes") && lettered && !r.hexes) {
            const QStringList ends = value.split(QLatin1Char(','));
            const auto first = ends.size() == 2 ? ParseHexNumber(ends[0]) : std::nullopt;
            const auto last = ends.size() == 2 ? ParseHexNumber(ends[1]) : std::nullopt;
            r.hexesLine = i;
            if (!first || !last || first->sheet != 0 || last->sheet != 0)
                return bad(i);
            r.hexes = HexBox{first->column, first->row, last->column, last->row};
        } else {
            return bad(i);
        }
    }
    for (const SheetRead &r : read)
        if (!r.hex || !r.centre || !r.pitch || !r.evenLow || (lettered && !r.hexes))
            return {std::nullopt, QCoreApplication::translate("HexGrid", "グリッドファイルに足りない行があります。")};
    // A board of one lettered sheet is a map of one sheet.
    const auto sheetOf = [&](const SheetRead &r) {
        return HexSheet{*r.hex,
                        *r.centre,
                        r.pitch->first,
                        r.pitch->second,
                        *r.evenLow,
                        r.angle.value_or(0),
                        read.size() > 1 ? *r.hexes : HexBox{}};
    };
    const SheetRead &a = read.front();
    HexGrid grid{*a.hex,     *a.centre,           a.pitch->first, a.pitch->second,
                 *a.evenLow, a.angle.value_or(0), *a.inRows,      read.size() > 1 ? *a.hexes : HexBox{},
                 {}};
    for (size_t i = 1; i < read.size(); ++i)
        grid.sheets.append(sheetOf(read[i]));
    if (const auto problem = boardProblemOf(grid, picture)) {
        const SheetRead &r = read[size_t(std::clamp(problem->first - 1, 0, int(read.size()) - 1))];
        const auto [line, key] = problem->second.key == Key::Hex ? std::pair{r.hexLine, QStringLiteral("hex")}
                                 : problem->second.key == Key::Centre
                                     ? std::pair{r.centreLine, QStringLiteral("centre")}
                                 : problem->second.key == Key::Angle ? std::pair{r.angleLine, QStringLiteral("angle")}
                                 : problem->second.key == Key::Hexes ? std::pair{r.hexesLine, QStringLiteral("hexes")}
                                                                     : std::pair{r.pitchLine, QStringLiteral("pitch")};
        return {std::nullopt, QCoreApplication::translate("HexGrid", "グリッドファイルの %1 行目（%2）：%3")
                                  .arg(line + 1)
                                  .arg(key, problem->second.text)};
    }
    return {grid, QString()};
}

namespace {

GridResult tooBig()
{
    return {std::nullopt, QCoreApplication::translate("HexGrid", "グリッドファイルが %1 を超えています。")
                              .arg(FileLimits::SizeText(FileLimits::kGridBytes))};
}

} // namespace

GridResult ParseGridFile(const QByteArray &bytes, QSizeF picture)
{
    if (bytes.size() > FileLimits::kGridBytes)
        return tooBig();
    return ParseGridLines(TextFile::DecodeLines(bytes), picture);
}

std::optional<GridResult> ReadGridFile(const QString &path, QSizeF picture)
{
    // A link that leads nowhere is no grid file either.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const FileLimits::BoundedRead read = FileLimits::ReadBounded(path, FileLimits::kGridBytes);
    if (read.tooBig)
        return tooBig();
    if (!read.ok)
        return GridResult{std::nullopt, read.errorString};
    return ParseGridFile(read.bytes, picture);
}

} // namespace HexRules
