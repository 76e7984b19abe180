#include "ui/grid/HexOverlay.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace HexOverlay {

namespace {

const QColor kOutline(255, 0, 255, 200);

// Below this many view pixels a hex, drawing each hex's sides in turn costs more than finding
// the lines pixel by pixel.
constexpr qint64 kPixelsPerDrawnHex = 64;

// The part of a line inside a rectangle; nothing when it misses it.
std::optional<QLineF> clipped(const QLineF &line, const QRectF &rect)
{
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
    if (!clip(line.dx(), line.x1(), rect.left(), rect.right()) ||
        !clip(line.dy(), line.y1(), rect.top(), rect.bottom()))
        return std::nullopt;
    return QLineF(line.pointAt(t0), line.pointAt(t1));
}

} // namespace

QPolygonF HexPolygon(const HexGrid &grid, Hex hex)
{
    const QPointF c = grid.Centre(hex);
    const HexGrid sheet = grid.sheets.isEmpty() ? grid : grid.Sheet(hex.sheet);
    QList<QPointF> corners;
    if (!sheet.inRows) {
        const double w = sheet.columnPitch * 2.0 / 3.0, q = w / 2.0, h = sheet.rowPitch / 2.0;
        corners = {{-w, 0}, {-q, -h}, {q, -h}, {w, 0}, {q, h}, {-q, h}};
    } else {
        // From the lower left corner up and round: the first three sides are the left one and
        // the two upper ones, which the neighbours do not draw.
        const double w = sheet.columnPitch / 2.0, h = sheet.rowPitch * 2.0 / 3.0, q = h / 2.0;
        corners = {{-w, q}, {-w, -q}, {0, -h}, {w, -q}, {w, q}, {0, h}};
    }
    QPolygonF polygon;
    const double t = sheet.angle * M_PI / 180.0, cs = std::cos(t), sn = std::sin(t);
    for (const QPointF &k : corners)
        polygon.append(sheet.angle == 0 ? c + k : c + QPointF(k.x() * cs - k.y() * sn, k.x() * sn + k.y() * cs));
    polygon.append(polygon.first());
    return polygon;
}

qint64 HexCountIn(const HexGrid &grid, const QRectF &pictureRect)
{
    qint64 count = 0;
    for (const auto &[sheet, box] : HexRules::BoxesIn(grid, pictureRect))
        count = box.Count() > LLONG_MAX - count ? LLONG_MAX : count + box.Count();
    return count;
}

QList<Hex> HexesIn(const HexGrid &grid, const QRectF &pictureRect)
{
    QList<Hex> hexes;
    if (HexCountIn(grid, pictureRect) > 4'000'000)
        return hexes; // a grid far too fine for the view: nothing to check by eye
    for (const auto &[sheet, box] : HexRules::BoxesIn(grid, pictureRect)) {
        hexes.reserve(hexes.size() + box.Count());
        for (int column = box.left; column <= box.right; ++column)
            for (int row = box.top; row <= box.bottom; ++row)
                hexes.append({column, row, sheet});
    }
    return hexes;
}

void PaintOutline(QPainter &painter, const HexGrid &grid, const QRectF &pictureRect)
{
    painter.save();
    QPen pen(kOutline);
    pen.setCosmetic(true); // one screen pixel at every zoom
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Each hex draws its upper three sides; the lower ones are the next hexes' upper sides.
    for (const Hex &hex : HexesIn(grid, pictureRect)) {
        const QPolygonF p = HexPolygon(grid, hex);
        painter.drawPolyline(p.constData(), 4);
    }
    painter.restore();
}

QImage OutlineImage(const HexGrid &grid, double scale, const QRect &viewRect, qreal devicePixelRatio)
{
    const int width = int(std::ceil(viewRect.width() * devicePixelRatio));
    const int height = int(std::ceil(viewRect.height() * devicePixelRatio));
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || !(scale > 0))
        return image;
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    const QRectF picture(QPointF(viewRect.topLeft()) / scale, QSizeF(viewRect.size()) / scale);
    const QRectF around = picture.adjusted(-1, -1, 1, 1);
    if (HexCountIn(grid, around) <= qint64(width) * height / kPixelsPerDrawnHex) {
        QPainter painter(&image);
        painter.translate(-QPointF(viewRect.topLeft()));
        painter.scale(scale, scale);
        PaintOutline(painter, grid, around);
        return image;
    }
    // A pixel is on a line where its hex is not the one right of it or below it.
    const double step = 1.0 / (scale * devicePixelRatio); // picture pixels a device pixel
    const QRgb line = qPremultiply(kOutline.rgba());
    std::vector<Hex> row(size_t(width) + 1), next(size_t(width) + 1);
    const auto hexesOf = [&](int y, std::vector<Hex> &hexes) {
        const double py = picture.top() + (y + 0.5) * step;
        for (int x = 0; x <= width; ++x)
            hexes[size_t(x)] = grid.HexAt({picture.left() + (x + 0.5) * step, py});
    };
    hexesOf(0, row);
    for (int y = 0; y < height; ++y) {
        hexesOf(y + 1, next);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!(row[size_t(x)] == row[size_t(x) + 1]) || !(row[size_t(x)] == next[size_t(x)]))
                out[x] = line;
        }
        std::swap(row, next);
    }
    return image;
}

void PaintRange(QPainter &painter, const HexGrid &grid, Hex from, Hex to, const QRectF &pictureRect)
{
    const bool whole = !pictureRect.isValid();
    const QList<Hex> hexes = grid.Line(from, to, pictureRect);
    // The line as far as it shows, so that no point of it lies absurdly far off the view.
    const QLineF line(grid.Centre(from), grid.Centre(to));
    // A turned grid's hexes reach a little further along the picture's axes than its pitches.
    const double slack = grid.angle == 0 && grid.sheets.isEmpty() ? 1 : 1.2;
    const double x = grid.columnPitch * slack, y = grid.rowPitch * slack;
    const std::optional<QLineF> shown = whole ? std::optional(line) : clipped(line, pictureRect.adjusted(-x, -y, x, y));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 0, 90));
    for (const Hex &hex : hexes)
        painter.drawPolygon(HexPolygon(grid, hex));
    if (shown) {
        QPen pen(QColor(200, 0, 0));
        pen.setCosmetic(true);
        pen.setWidthF(2);
        painter.setPen(pen);
        painter.drawLine(*shown);
    }
    painter.restore();
}

QRectF RangeBounds(const HexGrid &grid, Hex from, Hex to)
{
    // The lit hexes' centres lie within a hex of the line, their sides a hex further.
    double x = 1.5 * grid.columnPitch, y = 1.5 * grid.rowPitch;
    if (grid.angle != 0 || !grid.sheets.isEmpty())
        x = y = 1.8 * std::max({grid.columnPitch, grid.rowPitch, grid.HexSize(from.sheet), grid.HexSize(to.sheet)});
    return QRectF(grid.Centre(from), grid.Centre(to)).normalized().adjusted(-x, -y, x, y);
}

void PaintMarks(QPainter &painter, const QList<PointMark> &marks, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const PointMark &m : marks) {
        const QPointF at = m.pixel * scale;
        const QColor colour = m.warned ? QColor(220, 0, 0) : QColor(0, 110, 255);
        QPen pen(colour);
        pen.setWidthF(2);
        painter.setPen(pen);
        if (m.centre) {
            // From the click to where the grid puts its hex: the miss, drawn to scale.
            QPen thin(colour);
            thin.setWidthF(1);
            painter.setPen(thin);
            painter.drawLine(at, *m.centre * scale);
            painter.drawEllipse(*m.centre * scale, 2.5, 2.5);
            painter.setPen(pen);
        }
        constexpr double kArm = 7;
        painter.drawLine(at + QPointF(-kArm, 0), at + QPointF(kArm, 0));
        painter.drawLine(at + QPointF(0, -kArm), at + QPointF(0, kArm));
        // The label on a pale ground, so that it reads over any map.
        const QRectF text = metrics.boundingRect(m.label).translated(at + QPointF(kArm + 3, -kArm - 2));
        painter.fillRect(text.adjusted(-2, -1, 2, 1), QColor(255, 255, 255, 215));
        painter.drawText(text.bottomLeft() - QPointF(0, metrics.descent()), m.label);
    }
    painter.restore();
}

} // namespace HexOverlay
