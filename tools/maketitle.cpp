// maketitle: draws the board window's title graphic src/board/title.png (run by hand; its
// output is kept in the repository). Usage: maketitle <out.png>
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
        std::fprintf(stderr, "usage: maketitle <out.png>\n");
        return 2;
    }
    // 2130 x 480 twips at 96 DPI.
    return titleGraphic(QSize(142, 32)).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
