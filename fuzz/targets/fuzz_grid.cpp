// The grid file reader and the hex geometry over any bytes. An input is a picture size, three
// points and a grid file:
//   bytes 0-3    the picture's width and height, 16 bits each, big-endian (0: no picture, the
//                largest one's bounds)
//   bytes 4-19   a point as two doubles, any bits (not a number, infinite, huge)
//   bytes 20-35  two points as four 32-bit integers, sixteenths of a pixel, big-endian
//   the rest     the grid file's bytes
// A file is refused with a message or taken as a grid within its picture's bounds, which
// writes back to the same grid; on a taken grid a point's hex holds it and comes back from its
// centre, every rectangle's box holds its points' hexes, and a line traced through the map's
// box stays in it, runs from hex to neighbouring hex and is the whole line's part in the box.
#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"
#include "core/grid/HexGrid.h"

#include <QByteArray>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void violated(const char *what)
{
    std::fprintf(stderr, "grid property violated: %s\n", what);
    std::abort();
}

quint32 bigEndian(const uint8_t *p, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

bool nearlySame(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Column and row as they are: printed hex numbers of four digits and more can read alike.
QString named(Hex h)
{
    return QStringLiteral("%1,%2").arg(h.column).arg(h.row);
}

QString numbers(const QList<Hex> &hexes)
{
    QStringList out;
    for (const Hex &h : hexes)
        out.append(named(h));
    return out.join(QLatin1Char(' '));
}

// What holds for every hex a point can have.
void checkHex(Hex h)
{
    if (std::abs(qint64(h.column)) > HexRules::kFarthestHex || std::abs(qint64(h.row)) > HexRules::kFarthestHex)
        violated("a hex beyond the farthest numbers");
}

// The farthest a point of a hex of this sheet lies from its centre: its farthest corner.
double cornerReach(const HexGrid &sheet)
{
    const double a = sheet.inRows ? sheet.rowPitch : sheet.columnPitch;
    const double b = sheet.inRows ? sheet.columnPitch : sheet.rowPitch;
    return std::max(a * 2 / 3, std::hypot(a / 3, b / 2));
}

void checkGeometry(const HexGrid &board, QSizeF picture, const QPointF (&points)[3])
{
    const QRectF map(QPointF(0, 0), picture);
    // The hexes a point can lie in: its own holds it, and its centre gives it back (on a
    // board of several sheets, where no other sheet prints that place).
    for (const QPointF &p : points) {
        const Hex h = board.HexAt(p);
        checkHex(h);
        const QRectF reach =
            map.adjusted(-4 * picture.width(), -4 * picture.height(), 4 * picture.width(), 4 * picture.height());
        if (!reach.contains(p))
            continue;
        const QPointF c = board.Centre(h);
        const HexGrid sheet = board.sheets.isEmpty() ? board : board.Sheet(h.sheet);
        if (std::hypot(c.x() - p.x(), c.y() - p.y()) > cornerReach(sheet) * (1 + 1e-9) + 1e-6)
            violated("a point lies outside its hex");
        if (board.sheets.isEmpty() && !(board.HexAt(c) == h))
            violated("a hex's centre lies in another hex");
        if (const auto range = board.Range(h, h); range != std::optional<int>(0))
            violated("a hex not in range of itself");
    }
    // The rest holds on each sheet's numbers: those of the first.
    const HexGrid grid = board.sheets.isEmpty() ? board : board.Sheet(1);

    // A rectangle's box holds the hexes of its corners and middle.
    const QRectF rect = QRectF(points[1], points[2]).normalized();
    const HexBox box = HexRules::BoxIn(grid, rect);
    if (box.Count() < 0)
        violated("a box of fewer than no hexes");
    for (const QPointF &p : {rect.topLeft(), rect.bottomRight(), rect.topRight(), rect.bottomLeft(), rect.center()})
        if (!box.Contains(grid.HexAt(p)))
            violated("a rectangle's box misses one of its points' hexes");

    // The map's hexes are as many as its size allows, and a line through them stays there.
    const HexBox hexes = HexRules::BoxIn(grid, map);
    const double across = picture.width() / HexRules::kMinimumPitch + 6;
    const double down = picture.height() / HexRules::kMinimumPitch + 6;
    if (double(hexes.Count()) > across * down)
        violated("more hexes on the map than it can hold");
    const Hex from = grid.HexAt(points[1]), to = grid.HexAt(points[2]);
    const QList<Hex> line = HexRules::Trace(from, to, grid.evenColumnsLow, hexes);
    const qint64 width = qint64(hexes.right) - hexes.left + 1, height = qint64(hexes.bottom) - hexes.top + 1;
    // Each of the two walks crosses at most the box's columns and its slanted rows.
    if (line.size() > 2 * (4 * (2 * width + height + 4) + 8))
        violated("a line longer than its box allows");
    QSet<QString> seen;
    for (const Hex &h : line) {
        if (!hexes.Contains(h))
            violated("a traced hex outside its box");
        if (seen.contains(named(h)))
            violated("a hex traced twice");
        seen.insert(named(h));
    }
    // A line short enough to trace whole: from its first hex to its last, neighbour to
    // neighbour, and its part in the box is what the box gives.
    const int range = HexRules::Distance(from, to, grid.evenColumnsLow);
    if (range != HexRules::Distance(to, from, grid.evenColumnsLow) || range < 0 || (range == 0) != (from == to))
        violated("a distance that is not one");
    if (range > 300)
        return;
    const QList<Hex> whole = HexRules::Trace(from, to, grid.evenColumnsLow);
    if (whole.isEmpty() || !(whole.first() == from) || !(whole.last() == to))
        violated("a line that does not run from its first hex to its last");
    if (whole.size() < range + 1)
        violated("a line shorter than its range");
    for (qsizetype i = 1; i < whole.size(); ++i)
        if (HexRules::Distance(whole[i - 1], whole[i], grid.evenColumnsLow) > 1)
            violated("a line that leaps a hex");
    QList<Hex> inBox;
    for (const Hex &h : whole)
        if (hexes.Contains(h))
            inBox.append(h);
    if (numbers(inBox) != numbers(line)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(numbers(inBox)), qPrintable(numbers(line)));
        violated("a line through a box is not the whole line's part in it");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t head[36] = {};
    std::memcpy(head, data, std::min<size_t>(size, sizeof head));
    const quint32 width = bigEndian(head, 2), height = bigEndian(head + 2, 2);
    const bool pictured = width > 0 && height > 0;
    const QSizeF picture =
        pictured ? QSizeF(width, height) : QSizeF(HexRules::kLargestPicture, HexRules::kLargestPicture);
    double raw[2];
    std::memcpy(raw, head + 4, sizeof raw);
    QPointF points[3] = {QPointF(raw[0], raw[1])};
    for (int i = 0; i < 2; ++i)
        points[i + 1] =
            QPointF(qint32(bigEndian(head + 20 + 8 * i, 4)) / 16.0, qint32(bigEndian(head + 24 + 8 * i, 4)) / 16.0);
    const QByteArray file = size > sizeof head ? QByteArray(reinterpret_cast<const char *>(data) + sizeof head,
                                                            qsizetype(size - sizeof head))
                                               : QByteArray();

    const HexRules::GridResult read = HexRules::ParseGridFile(file, pictured ? picture : QSizeF());
    if (!read.grid) {
        if (read.error.isEmpty())
            violated("a refused grid file gives no reason");
        if (file.size() <= FileLimits::kGridBytes && read.error.contains(FileLimits::SizeText(FileLimits::kGridBytes)))
            violated("a file within the limit refused for its size");
        return 0;
    }
    if (file.size() > FileLimits::kGridBytes)
        violated("a file past the limit taken");
    const HexGrid &grid = *read.grid;
    if (!HexRules::CheckGrid(grid, picture).grid)
        violated("a grid taken from a file that its checks refuse");
    if (grid.columnPitch < HexRules::kMinimumPitch || grid.rowPitch < HexRules::kMinimumPitch ||
        grid.columnPitch > picture.width() || grid.rowPitch > picture.height())
        violated("a pitch beyond its bounds");
    if (grid.centre.x() < -HexRules::kCentreReach * picture.width() ||
        grid.centre.x() > (1 + HexRules::kCentreReach) * picture.width() ||
        grid.centre.y() < -HexRules::kCentreReach * picture.height() ||
        grid.centre.y() > (1 + HexRules::kCentreReach) * picture.height())
        violated("a centre beyond its bounds");

    // Written back, the file gives the same grid (to the twelve digits it keeps), unless
    // those digits move a value over a bound.
    const HexRules::GridResult again =
        HexRules::ParseGridFile(TextFile::EncodeLines(HexRules::GridLines(grid)), pictured ? picture : QSizeF());
    if (again.grid) {
        if (!(again.grid->reference == grid.reference) || again.grid->evenColumnsLow != grid.evenColumnsLow ||
            again.grid->inRows != grid.inRows || again.grid->SheetCount() != grid.SheetCount() ||
            !nearlySame(again.grid->angle, grid.angle) || !nearlySame(again.grid->centre.x(), grid.centre.x()) ||
            !nearlySame(again.grid->centre.y(), grid.centre.y()) ||
            !nearlySame(again.grid->columnPitch, grid.columnPitch) || !nearlySame(again.grid->rowPitch, grid.rowPitch))
            violated("a grid written and read back differs");
    } else if (!again.error.contains(QStringLiteral("（centre）")) &&
               !again.error.contains(QStringLiteral("（pitch）")) &&
               !again.error.contains(QStringLiteral("（angle）"))) {
        std::fprintf(stderr, "%s\n", qPrintable(again.error));
        violated("a grid written back is refused for more than a bound");
    }

    checkGeometry(grid, picture, points);
    return 0;
}
