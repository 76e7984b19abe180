#include "core/grid/HexGrid.h"

#include "core/board/PieceRules.h"
#include "core/common/FileLimits.h"
#include "core/common/NumberRules.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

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
enum class Key { Hex, Centre, Pitch };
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
    // A printed hex is about as tall as it is wide (a regular one: rows 1.15 columns apart);
    // far from that, the numbers and the clicks do not belong together.
    const double ratio = grid.rowPitch / grid.columnPitch;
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

QPointF HexGrid::Centre(Hex hex) const
{
    const Axial a = toAxial(hex, evenColumnsLow);
    const Axial ref = toAxial(reference, evenColumnsLow);
    // In column units: one column across, one row down; the half row of the lower columns
    // comes with the axial slant.
    const double u = double(a.q - ref.q);
    const double v = (double(a.r) + double(a.q) / 2.0) - (double(ref.r) + double(ref.q) / 2.0);
    return {centre.x() + u * columnPitch, centre.y() + v * rowPitch};
}

Hex HexGrid::HexAt(QPointF pixel) const
{
    const Axial ref = toAxial(reference, evenColumnsLow);
    const double u = boundedHexes((pixel.x() - centre.x()) / columnPitch + double(ref.q));
    const double v = boundedHexes((pixel.y() - centre.y()) / rowPitch + double(ref.r) + double(ref.q) / 2.0);
    return fromAxial(roundToHex(u, v - u / 2.0), evenColumnsLow);
}

namespace HexRules {

QString HexNumber(Hex hex)
{
    // Both halves as wide, so that the number reads back the same.
    const int width = (hex.column > 99 || hex.row > 99) ? 3 : 2;
    return QStringLiteral("%1%2")
        .arg(hex.column, width, 10, QLatin1Char('0'))
        .arg(hex.row, width, 10, QLatin1Char('0'));
}

std::optional<Hex> ParseHexNumber(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^([0-9]{4}|[0-9]{6})$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int half = int(t.size() / 2);
    return Hex{t.left(half).toInt(), t.mid(half).toInt()};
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
    const Hex a = grid.HexAt(pictureRect.topLeft()), b = grid.HexAt(pictureRect.bottomRight());
    const Hex c = grid.HexAt(pictureRect.topRight()), d = grid.HexAt(pictureRect.bottomLeft());
    return {std::min({a.column, b.column, c.column, d.column}) - 1, std::min({a.row, b.row, c.row, d.row}) - 1,
            std::max({a.column, b.column, c.column, d.column}) + 1, std::max({a.row, b.row, c.row, d.row}) + 1};
}

GridResult CheckGrid(const HexGrid &grid)
{
    return CheckGrid(grid, QSizeF(kLargestPicture, kLargestPicture));
}

GridResult CheckGrid(const HexGrid &grid, QSizeF picture)
{
    if (const auto problem = problemOf(grid, picture))
        return {std::nullopt, problem->text};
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

QStringList GridLines(const HexGrid &grid)
{
    return {QStringLiteral("hex=") + HexNumber(grid.reference),
            QStringLiteral("centre=%1,%2").arg(formatNumber(grid.centre.x()), formatNumber(grid.centre.y())),
            QStringLiteral("pitch=%1,%2").arg(formatNumber(grid.columnPitch), formatNumber(grid.rowPitch)),
            QStringLiteral("low=") + (grid.evenColumnsLow ? QStringLiteral("even") : QStringLiteral("odd"))};
}

GridResult ParseGridLines(const QStringList &lines)
{
    return ParseGridLines(lines, QSizeF(kLargestPicture, kLargestPicture));
}

GridResult ParseGridLines(const QStringList &lines, QSizeF picture)
{
    std::optional<Hex> hex;
    std::optional<QPointF> centre;
    std::optional<std::pair<double, double>> pitch;
    std::optional<bool> evenLow;
    // The line each key was on, for a message about its value.
    qsizetype hexLine = 0, centreLine = 0, pitchLine = 0;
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
        if (key == QLatin1String("hex") && !hex) {
            hex = ParseHexNumber(value);
            hexLine = i;
            if (!hex)
                return bad(i);
        } else if (key == QLatin1String("centre") && !centre) {
            const auto p = pair(value);
            centreLine = i;
            if (!p)
                return bad(i);
            centre = QPointF(p->first, p->second);
        } else if (key == QLatin1String("pitch") && !pitch) {
            pitch = pair(value);
            pitchLine = i;
            if (!pitch)
                return bad(i);
        } else if (key == QLatin1String("low") && !evenLow) {
            if (value == QLatin1String("even"))
                evenLow = true;
            else if (value == QLatin1String("odd"))
                evenLow = false;
            else
                return bad(i);
        } else {
            return bad(i);
        }
    }
    if (!hex || !centre || !pitch || !evenLow)
        return {std::nullopt, QCoreApplication::translate("HexGrid", "グリッドファイルに足りない行があります。")};
    const HexGrid grid{*hex, *centre, pitch->first, pitch->second, *evenLow};
    if (const auto problem = problemOf(grid, picture)) {
        const auto [line, key] = problem->key == Key::Hex      ? std::pair{hexLine, QStringLiteral("hex")}
                                 : problem->key == Key::Centre ? std::pair{centreLine, QStringLiteral("centre")}
                                                               : std::pair{pitchLine, QStringLiteral("pitch")};
        return {std::nullopt, QCoreApplication::translate("HexGrid", "グリッドファイルの %1 行目（%2）：%3")
                                  .arg(line + 1)
                                  .arg(key, problem->text)};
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
