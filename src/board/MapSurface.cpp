#include "board/MapSurface.h"

#include "app/Twips.h"
#include "app/VbColor.h"
#include "board/BoardState.h"
#include "board/MapRules.h"
#include "board/PieceRules.h"

#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

MapSurface::MapSurface(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // The whole surface is painted in paintEvent; nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapSurface::Place()
{
    // The size is converted on its own, so that the widget keeps the picture's exact pixel
    // size at any fractional scroll offset.
    setGeometry(Twips::ToPixels(Left), Twips::ToPixels(Top), Twips::ToPixels(Width), Twips::ToPixels(Height));
}

bool MapSurface::LoadPicture(const QString &path, QString *error)
{
    using MapRules::PictureError;
    const auto fail = [&](PictureError why) {
        if (error)
            *error = MapRules::UnreadablePictureText(path, why);
        return false;
    };

    // Real sheets scanned at print resolution pass Qt's default 128 MB guard by far; only a
    // real lack of memory refuses a map.
    QImageReader::setAllocationLimit(0);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(PictureError::CannotOpen);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "bmp")
        return fail(PictureError::NotAPicture);
    const QSize size = reader.size();
    QImage picture = reader.read();
    if (picture.isNull()) {
        // A header that names a size the memory cannot hold is the one case that is not a
        // damaged file.
        if (size.isValid() && QImage(size, QImage::Format_RGB32).isNull())
            return fail(PictureError::TooLarge);
        return fail(PictureError::NotAPicture);
    }

    m_picture = std::move(picture);
    Width = float(m_picture.width() * Twips::TwipsPerPixel());
    Height = float(m_picture.height() * Twips::TwipsPerPixel());
    Place();
    update();
    return true;
}

void MapSurface::paintEvent(QPaintEvent *event)
{
    // Only the exposed part is drawn, so a scroll step costs the same on any map size.
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRect pictured = exposed.intersected(m_picture.rect());
    if (!pictured.isEmpty())
        painter.drawImage(pictured, m_picture, pictured);
    const QRegion blank = QRegion(exposed).subtracted(QRegion(pictured));
    for (const QRect &r : blank)
        painter.fillRect(r, palette().color(QPalette::Window));

    if (!m_board)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    const auto drawMarker = [&](const BoardControl &marker, const QColor &fill) {
        if (marker.PutAway)
            return;
        const QRect r = Twips::ToPixelRect(marker.Left, marker.Top, PieceRules::kMarkerSize, PieceRules::kMarkerSize);
        if (!r.adjusted(-1, -1, 1, 1).intersects(exposed))
            return;
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    };
    // Facing markers first, so that a twist marker on the same side lies on top of them.
    const QColor facingFill = palette().color(QPalette::Base);
    const QColor twistFill = ToQColor(PieceRules::kTwistColor);
    for (const PieceState &piece : m_board->pieces)
        drawMarker(piece.facing, facingFill);
    for (const PieceState &piece : m_board->pieces)
        drawMarker(piece.twist, twistFill);
}
