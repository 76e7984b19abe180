#include "core/grid/HexGrid.h"

#include "core/board/PieceRules.h"
#include "core/common/NumberRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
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

Hex fromAxial(Axial a, bool evenColumnsLow)
{
    const long long lowered = a.q & 1;
    return {int(a.q + firstHighColumn(evenColumnsLow)), int(a.r + (a.q - lowered) / 2)};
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

} // namespace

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
    const double u = (pixel.x() - centre.x()) / columnPitch + double(ref.q);
    const double v = (pixel.y() - centre.y()) / rowPitch + double(ref.r) + double(ref.q) / 2.0;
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
    return int((std::llabs(dq) + std::llabs(dr) + std::llabs(dq + dr)) / 2);
}

QList<Hex> Trace(Hex from, Hex to, bool evenColumnsLow)
{
    const Axial a = toAxial(from, evenColumnsLow), b = toAxial(to, evenColumnsLow);
    const Point p0 = centreOf(a), p1 = centreOf(b);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return {from};
    // The line moved a hair to either side: where it runs along a side or meets a corner the
    // two moved lines part there, one through each hex beside it.
    const double e = 1e-7;
    const Point side{-dy / length * e, dx / length * e};
    QList<Axial> hexes = walk(a, b, {p0.x + side.x, p0.y + side.y}, {p1.x + side.x, p1.y + side.y});
    for (const Axial &h : walk(a, b, {p0.x - side.x, p0.y - side.y}, {p1.x - side.x, p1.y - side.y})) {
        if (std::none_of(hexes.begin(), hexes.end(), [&](const Axial &k) { return k.q == h.q && k.r == h.r; }))
            hexes.append(h);
    }
    // In order along the line.
    const auto along = [&](const Axial &h) {
        const Point c = centreOf(h);
        return (c.x - p0.x) * dx + (c.y - p0.y) * dy;
    };
    std::stable_sort(hexes.begin(), hexes.end(), [&](const Axial &l, const Axial &r) { return along(l) < along(r); });
    QList<Hex> result;
    result.reserve(hexes.size());
    for (const Axial &h : hexes)
        result.append(fromAxial(h, evenColumnsLow));
    return result;
}

GridResult CheckGrid(const HexGrid &grid)
{
    if (!std::isfinite(grid.columnPitch) || !std::isfinite(grid.rowPitch) || !std::isfinite(grid.centre.x()) ||
        !std::isfinite(grid.centre.y()))
        return {std::nullopt, QStringLiteral("グリッドの値が数ではありません。")};
    if (grid.columnPitch < kMinimumPitch || grid.rowPitch < kMinimumPitch)
        return {std::nullopt,
                QStringLiteral("ヘクスが小さすぎます（列の間隔 %1 px、行の間隔 %2 px）。%3 px 以上にしてください。")
                    .arg(formatNumber(grid.columnPitch), formatNumber(grid.rowPitch), formatNumber(kMinimumPitch))};
    // A printed hex is about as tall as it is wide (a regular one: rows 1.15 columns apart);
    // far from that, the numbers and the clicks do not belong together.
    const double ratio = grid.rowPitch / grid.columnPitch;
    if (ratio < 0.8 || ratio > 1.6)
        return {std::nullopt, QStringLiteral("ヘクスの形になりません（列の間隔 %1 px、行の間隔 %2 px）。"
                                             "ヘクスの番号とクリックした位置を確かめてください。")
                                  .arg(formatNumber(grid.columnPitch), formatNumber(grid.rowPitch))};
    if (grid.reference.column < 0 || grid.reference.row < 0)
        return {std::nullopt, QStringLiteral("ヘクスの番号が正しくありません。")};
    return {grid, QString()};
}

GridResult GridFromTwoHexes(QPointF firstCentre, Hex first, QPointF secondCentre, Hex second, bool evenColumnsLow)
{
    if (first == second)
        return {std::nullopt, QStringLiteral("2つのヘクスに同じ番号が入っています。別のヘクスを選んでください。")};
    const double dx = secondCentre.x() - firstCentre.x();
    const double dy = secondCentre.y() - firstCentre.y();
    if (std::hypot(dx, dy) < 2 * kMinimumPitch)
        return {
            std::nullopt,
            QStringLiteral("2つのクリックが同じヘクスの中にあります。離れた2つのヘクスの中心をクリックしてください。")};
    const int columns = second.column - first.column;
    if (columns == 0)
        return {std::nullopt,
                QStringLiteral("2つのヘクスが同じ列にあります。列も行も離れた2つのヘクスを選んでください。")};
    // Rows between the two centres, the half row of a lower column included.
    const Axial a = toAxial(first, evenColumnsLow), b = toAxial(second, evenColumnsLow);
    const double rows = (double(b.r) + double(b.q) / 2.0) - (double(a.r) + double(a.q) / 2.0);
    if (rows == 0)
        return {std::nullopt,
                QStringLiteral("2つのヘクスの中心が同じ高さにあります。列も行も離れた2つのヘクスを選んでください。")};
    const double columnPitch = dx / columns;
    const double rowPitch = dy / rows;
    if (columnPitch <= 0 || rowPitch <= 0)
        return {std::nullopt, QStringLiteral("ヘクスの番号とクリックした位置が合いません。"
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
    std::optional<Hex> hex;
    std::optional<QPointF> centre;
    std::optional<std::pair<double, double>> pitch;
    std::optional<bool> evenLow;
    const auto bad = [](qsizetype line) {
        return GridResult{std::nullopt, QStringLiteral("グリッドファイルの %1 行目が読めません。").arg(line + 1)};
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
            if (!hex)
                return bad(i);
        } else if (key == QLatin1String("centre") && !centre) {
            const auto p = pair(value);
            if (!p)
                return bad(i);
            centre = QPointF(p->first, p->second);
        } else if (key == QLatin1String("pitch") && !pitch) {
            pitch = pair(value);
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
        return {std::nullopt, QStringLiteral("グリッドファイルに足りない行があります。")};
    return CheckGrid({*hex, *centre, pitch->first, pitch->second, *evenLow});
}

} // namespace HexRules
