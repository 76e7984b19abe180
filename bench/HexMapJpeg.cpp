/*
 * Draws a synthetic hex map into an image and compresses it to JPEG in memory. One seeded
 * generator drives the terrain colours and then the wandering lines laid over them, and a separate
 * integer generator adds noise to the finished pixels. The JPEG function builds on the image
 * function, so both show the same drawing for the same size and seed.
 */
#include "HexMapJpeg.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRandomGenerator>

#include <turbojpeg.h>

#include <cmath>

namespace {

// Flat-topped hexes of the size a sheet scanned at 300 DPI shows.
constexpr double kHexSide = 75;

QColor Terrain(QRandomGenerator &random)
{
    // One draw per hex against cumulative limits: a roll of 80 passes 55 and 75 but is below 83,
    // so heavy woods take 8 in 100.
    const int roll = int(random.bounded(100));
    if (roll < 55)
        return QColor(0xE8, 0xE4, 0xC8); // clear
    if (roll < 75)
        return QColor(0x7A, 0xA8, 0x5C); // light woods
    if (roll < 83)
        return QColor(0x3E, 0x78, 0x3A); // heavy woods
    if (roll < 90)
        return QColor(0x6C, 0x9C, 0xD8); // water
    if (roll < 96)
        return QColor(0xB8, 0x94, 0x68); // rough
    return QColor(0x9A, 0x9A, 0xA0);     // paved
}

QPainterPath Wander(QRandomGenerator &random, int width, int height, int steps)
{
    QPainterPath path(QPointF(random.bounded(width), random.bounded(height)));
    double angle = random.bounded(6.283);
    QPointF at = path.currentPosition();
    for (int i = 0; i < steps; ++i) {
        // Each 90-pixel step turns by at most half a radian, which keeps the line flowing; it may
        // run off the image, where the painter clips it.
        angle += random.bounded(1.0) - 0.5;
        const QPointF next = at + QPointF(std::cos(angle), std::sin(angle)) * 90;
        path.quadTo(at + (next - at) / 2 + QPointF(random.bounded(40) - 20, random.bounded(40) - 20), next);
        at = next;
    }
    return path;
}

} // namespace

QImage HexMapImage(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF0, 0xDC));
    // Hexes, contours, rivers and roads draw from this in turn, so an extra draw anywhere changes
    // everything after it.
    QRandomGenerator random(seed);
    {
        QPainter painter(&image);
        const double rowHeight = std::sqrt(3.0) * kHexSide;
        QPolygonF hex;
        for (int k = 0; k < 6; ++k)
            hex << QPointF(kHexSide * std::cos(k * M_PI / 3), kHexSide * std::sin(k * M_PI / 3));
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
        // Columns stand 112.5 pixels apart, odd ones half a row lower; both loops overshoot the
        // image so that its far edges are covered.
        for (int col = 0; col * 1.5 * kHexSide < width + kHexSide; ++col) {
            const double x = col * 1.5 * kHexSide;
            const double shift = (col % 2) ? rowHeight / 2 : 0;
            for (int row = 0; row * rowHeight < height + rowHeight; ++row) {
                painter.setBrush(Terrain(random));
                painter.drawPolygon(hex.translated(x, row * rowHeight + shift));
                painter.fillRect(QRectF(x - 3, row * rowHeight + shift - 3, 6, 6), QColor(0x30, 0x30, 0x30));
            }
        }
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the open paths would be filled with the last hex's terrain colour.
        painter.setBrush(Qt::NoBrush);
        // Integer steps from left to right: 13200 x 10200 gives 13 * 10200 / 1000 = 132, hence 396
        // contours, 34 rivers and 45 roads. A width below 1000 gives 0, leaving one river and one
        // road.
        const int area = width / 1000 * height / 1000;
        painter.setPen(QPen(QColor(0x8C, 0x6A, 0x40, 160), 3));
        for (int i = 0; i < area * 3; ++i)
            painter.drawPath(Wander(random, width, height, 40)); // contour lines
        painter.setPen(QPen(QColor(0x2C, 0x5C, 0xC0), 9, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < area / 4 + 1; ++i)
            painter.drawPath(Wander(random, width, height, 80)); // rivers
        painter.setPen(QPen(QColor(0x60, 0x48, 0x30), 6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < area / 3 + 1; ++i)
            painter.drawPath(Wander(random, width, height, 120)); // roads
    }
    // Scanner noise, a few levels either way on every channel.
    quint32 state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // The low three bits give -3 to 4; clamping keeps a channel from spilling into its
            // neighbour.
            const int n = int(state & 7) - 3;
            const quint32 p = line[x];
            const auto channel = [n](quint32 c) { return quint32(qBound(0, int(c) + n, 255)); };
            line[x] = 0xFF000000u | channel((p >> 16) & 0xFF) << 16 | channel((p >> 8) & 0xFF) << 8 | channel(p & 0xFF);
        }
    }
    return image;
}

QByteArray HexMapJpeg(int width, int height, unsigned seed, bool ycck)
{
    const QImage image = HexMapImage(width, height, seed);
    tjhandle tj = tjInitCompress();
    // Null with size 0 lets the library allocate the output, which is copied before tjFree
    // releases it. If compression fails, the returned array is empty.
    unsigned char *data = nullptr;
    unsigned long size = 0;
    QByteArray jpeg;
    // As YCCK, each pixel's four bytes are taken for its inks as they are.
    if (tjCompress2(tj, image.constBits(), width, int(image.bytesPerLine()), height, ycck ? TJPF_CMYK : TJPF_BGRX,
                    &data, &size, TJSAMP_420, 90, 0) == 0)
        jpeg = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    tjFree(data);
    tjDestroy(tj);
    return jpeg;
}
