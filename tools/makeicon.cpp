// makeicon: draws the program's icon, a map hex with a counter standing on it and the
// counter's facing marker, at each size of the icon theme (run by hand; its output is kept
// in the repository). Usage: makeicon <hicolor folder>
// writes <folder>/<n>x<n>/apps/gearhold.png for every size. Only shapes, no text, so the
// pictures do not depend on the fonts of the machine that draws them.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <array>
#include <cmath>

namespace {

constexpr std::array kSizes{16, 22, 24, 32, 48, 64, 128, 256};

// A flat-topped hex as the map draws them, centred on `centre`.
QPolygonF hex(QPointF centre, double halfWidth)
{
    QPolygonF shape;
    for (int corner = 0; corner < 6; ++corner) {
        const double angle = M_PI / 3.0 * corner;
        shape << centre + QPointF(halfWidth * std::cos(angle), halfWidth * std::sin(angle));
    }
    return shape;
}

// The design is laid out on a 256-unit square; small sizes get thicker lines in that unit so
// that every outline stays at least one pixel wide.
QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);
    const double pixel = 256.0 / size;
    const auto line = [pixel](double units) { return std::max(units, pixel); };

    // The hex of ground, shaded from the upper left.
    const QPointF centre(128, 128);
    const QPolygonF ground = hex(centre, 124);
    QLinearGradient grass(QPointF(40, 20), QPointF(216, 236));
    grass.setColorAt(0, QColor(0x9c, 0xc0, 0x6a));
    grass.setColorAt(1, QColor(0x5f, 0x86, 0x3c));
    painter.setBrush(grass);
    painter.setPen(QPen(QColor(0x2c, 0x3a, 0x1e), line(10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(ground);

    // The counter: a square piece with a light rim, as the board draws a unit.
    const QRectF counter(68, 78, 120, 120);
    painter.setPen(QPen(QColor(0xf4, 0xf1, 0xe6), line(9), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QLinearGradient steel(counter.topLeft(), counter.bottomRight());
    steel.setColorAt(0, QColor(0xd9, 0x4a, 0x2b));
    steel.setColorAt(1, QColor(0x8e, 0x24, 0x14));
    painter.setBrush(steel);
    painter.drawRect(counter);

    // The facing marker: a wedge on the counter's upper side pointing at the next hex.
    QPainterPath wedge;
    wedge.moveTo(128, 28);
    wedge.lineTo(160, 74);
    wedge.lineTo(96, 74);
    wedge.closeSubpath();
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), line(6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xff, 0xd2, 0x3f));
    painter.drawPath(wedge);

    // The unit's mark on the counter, a chevron, left out where it would be a smudge.
    if (size >= 24) {
        QPainterPath chevron;
        chevron.moveTo(96, 164);
        chevron.lineTo(128, 112);
        chevron.lineTo(160, 164);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0xf4, 0xf1, 0xe6), line(16), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(chevron);
    }
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: makeicon <hicolor folder>\n";
        return 2;
    }
    for (const int size : kSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[1]).arg(size);
        const QString file = folder + QStringLiteral("/gearhold.png");
        if (!QDir().mkpath(folder) || !icon(size).save(file, "PNG")) {
            err << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
