// maketitle: draws the board window's title graphic src/ui/board/title.rgb (run by hand; its
// output is kept in the repository). Usage: maketitle <out.rgb>
// The file holds raw pixels, so that the program shows them without Qt's image reader: its
// width and height as 16-bit little-endian numbers, then the rows, three bytes (R, G, B) a pixel.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace {

// The program's name on a steel plate.
QImage titleGraphic(QSize size)
{
    QImage pixmap(size, QImage::Format_RGB32);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient steel(0, 0, 0, size.height());
    steel.setColorAt(0, QColor(0x70, 0x78, 0x88));
    steel.setColorAt(0.5, QColor(0x30, 0x34, 0x40));
    steel.setColorAt(1, QColor(0x58, 0x60, 0x70));
    painter.fillRect(pixmap.rect(), steel);
    painter.setPen(QPen(QColor(0xE0, 0xB0, 0x40), 2));
    painter.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(size.height() * 6 / 10);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(pixmap.rect().translated(1, 1), Qt::AlignCenter, QStringLiteral("GEARHOLD"));
    painter.setPen(QColor(0xF0, 0xD0, 0x70));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("GEARHOLD"));
    return pixmap;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: maketitle <out.rgb>\n");
        return 2;
    }
    // 2130 x 480 twips at 96 DPI.
    const QImage image = titleGraphic(QSize(142, 32)).convertToFormat(QImage::Format_RGB888);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    const char size[4] = {char(image.width() & 0xFF), char(image.width() >> 8), char(image.height() & 0xFF),
                          char(image.height() >> 8)};
    out.write(size, 4);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 3);
    return out.flush() ? 0 : 1;
}
