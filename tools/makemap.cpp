// Draws the example hex map: flat-topped hexes stacked in columns, sized so that the six
// neighbours of a hex sit where the board puts a piece's facing and twist markers, with
// clear ground, woods, water and rough terrain. Usage: makemap <out.jpg> [width height].
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// At 96 DPI, 15 twips a pixel: the markers sit 480 twips beside and 580 twips above or below
// the counter, so hex columns lie 32 pixels apart and rows 38.67 pixels apart.
constexpr double kColumnPitch = 480.0 / 15.0;
constexpr double kRowPitch = 580.0 / 15.0;
constexpr double kHalfWidth = kColumnPitch * 2.0 / 3.0; // centre to side corner
constexpr double kMarginX = 24;
constexpr double kMarginY = 28;

enum class Terrain { Clear, LightWoods, HeavyWoods, Water, DeepWater, Rough };

// Deterministic value noise, so that every run draws the same sheet.
double lattice(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double smooth(double x, double y, std::uint32_t seed)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = lattice(x0, y0, seed) * (1 - sx) + lattice(x0 + 1, y0, seed) * sx;
    const double bottom = lattice(x0, y0 + 1, seed) * (1 - sx) + lattice(x0 + 1, y0 + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

double noise(double x, double y, std::uint32_t seed)
{
    return 0.6 * smooth(x / 7.0, y / 6.0, seed) + 0.3 * smooth(x / 3.0, y / 3.0, seed + 1) +
           0.1 * smooth(x, y, seed + 2);
}

Terrain terrainAt(int column, int row, int columns)
{
    // A river winds across the sheet from left to right, widening into a lake.
    const double riverRow = 26 + 5 * std::sin(column / 7.0) + 2 * std::sin(column / 2.3);
    const double lake = std::hypot((column - columns * 0.7) / 4.0, (row - 27.0) / 3.0);
    const double fromRiver = std::abs(row - riverRow);
    if (lake < 1.0)
        return Terrain::DeepWater;
    if (lake < 1.6 || fromRiver < 0.8)
        return Terrain::Water;
    const double woods = noise(column, row, 11);
    if (woods > 0.72)
        return Terrain::HeavyWoods;
    if (woods > 0.60)
        return Terrain::LightWoods;
    if (noise(column, row, 47) > 0.70)
        return Terrain::Rough;
    return Terrain::Clear;
}

QColor fillOf(Terrain t)
{
    switch (t) {
    case Terrain::Clear:
        return QColor(0xE4, 0xDF, 0xC0);
    case Terrain::LightWoods:
        return QColor(0xA6, 0xC8, 0x7A);
    case Terrain::HeavyWoods:
        return QColor(0x5E, 0x94, 0x4A);
    case Terrain::Water:
        return QColor(0x8C, 0xBC, 0xE6);
    case Terrain::DeepWater:
        return QColor(0x4F, 0x86, 0xC8);
    case Terrain::Rough:
        return QColor(0xC4, 0xA8, 0x84);
    }
    return Qt::white;
}

QPolygonF hexAt(QPointF centre)
{
    const double h = kRowPitch / 2.0;
    const double q = kHalfWidth / 2.0;
    return QPolygonF({centre + QPointF(-kHalfWidth, 0), centre + QPointF(-q, -h), centre + QPointF(q, -h),
                      centre + QPointF(kHalfWidth, 0), centre + QPointF(q, h), centre + QPointF(-q, h)});
}

// Small symbols so that terrain reads also in grey: tree crowns, rubble dots, waves.
void drawSymbols(QPainter &p, Terrain t, QPointF c, int column, int row)
{
    p.setPen(Qt::NoPen);
    switch (t) {
    case Terrain::LightWoods:
    case Terrain::HeavyWoods: {
        p.setBrush(t == Terrain::HeavyWoods ? QColor(0x2F, 0x5E, 0x28) : QColor(0x5A, 0x8A, 0x40));
        const int crowns = t == Terrain::HeavyWoods ? 5 : 3;
        for (int k = 0; k < crowns; ++k) {
            const double a = (k * 2.4) + lattice(column, row, 5) * 6.28;
            const double r = k == 0 ? 0 : 9.0;
            p.drawEllipse(c + QPointF(r * std::cos(a), r * std::sin(a) + 4), 4.5, 4.0);
        }
        break;
    }
    case Terrain::Rough:
        p.setBrush(QColor(0x7A, 0x60, 0x48));
        for (int k = 0; k < 7; ++k)
            p.drawEllipse(
                c + QPointF((lattice(column * 7 + k, row, 9) - 0.5) * 26, (lattice(column, row * 7 + k, 9) - 0.3) * 22),
                1.6, 1.3);
        break;
    case Terrain::Water:
    case Terrain::DeepWater: {
        p.setPen(QPen(QColor(0xE8, 0xF4, 0xFF), 1.2));
        p.setBrush(Qt::NoBrush);
        for (int k = -1; k <= 1; k += 2) {
            QPainterPath wave(c + QPointF(-9, 4 + k * 5));
            wave.cubicTo(c + QPointF(-4, 1 + k * 5), c + QPointF(0, 7 + k * 5), c + QPointF(9, 4 + k * 5));
            p.drawPath(wave);
        }
        break;
    }
    case Terrain::Clear:
        break;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 && args.size() != 4) {
        QTextStream(stderr) << "usage: makemap <out.jpg> [width height]\n";
        return 2;
    }
    // A 22 × 17 inch sheet at 96 DPI.
    const int width = args.size() == 4 ? args[2].toInt() : 2112;
    const int height = args.size() == 4 ? args[3].toInt() : 1632;
    if (width <= 0 || height <= 0) {
        QTextStream(stderr) << "makemap: width and height must be positive\n";
        return 2;
    }

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0xF4, 0xF1, 0xE4));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(7);
    p.setFont(label);

    const int columns = int((width - 2 * kMarginX) / kColumnPitch);
    const int rows = int((height - 2 * kMarginY - kRowPitch / 2) / kRowPitch);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Odd columns sit half a row lower: the up-right neighbour of (c, r) is (c+1, r-1)
            // in even columns and (c+1, r) in odd ones.
            const QPointF centre(kMarginX + kHalfWidth + column * kColumnPitch,
                                 kMarginY + kRowPitch / 2 + row * kRowPitch + (column % 2 ? kRowPitch / 2 : 0));
            const Terrain t = terrainAt(column, row, columns);
            const QPolygonF hex = hexAt(centre);
            p.setPen(Qt::NoPen);
            p.setBrush(fillOf(t));
            p.drawPolygon(hex);
            drawSymbols(p, t, centre, column, row);
            p.setPen(QPen(QColor(0x50, 0x4A, 0x40), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(hex);
            p.setPen(QColor(0x40, 0x3A, 0x30));
            p.drawText(
                QRectF(centre.x() - 12, centre.y() - kRowPitch / 2 + 1, 24, 8), Qt::AlignCenter,
                QStringLiteral("%1%2").arg(column + 1, 2, 10, QLatin1Char('0')).arg(row + 1, 2, 10, QLatin1Char('0')));
        }
    }
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, width - 8, height - 8));
    p.end();

    if (!sheet.save(args[1], "JPEG", 80)) {
        QTextStream(stderr) << "makemap: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}
