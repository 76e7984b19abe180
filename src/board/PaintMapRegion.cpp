#include "board/PaintMapRegion.h"

#include "board/MapPicture.h"

#include <QPainter>
#include <QRegion>

void PaintMapRegion(QPainter &painter, const QRect &exposed, const MapPicture &picture, const QColor &blank)
{
    const QImage &image = picture.Image();
    const int rows = image.isNull() ? 0 : picture.RowsReady();
    const QRect decoded = exposed & QRect(0, 0, image.width(), rows);
    if (decoded.isEmpty()) {
        painter.fillRect(exposed, blank);
        return;
    }
    if (image.hasAlphaChannel())
        painter.fillRect(decoded, blank);
    // A source rectangle of the same size as the target is a plain blit from the picture's
    // memory: no scaling and no copy of the picture.
    painter.drawImage(decoded.topLeft(), image, decoded);
    for (const QRect &rest : QRegion(exposed).subtracted(QRegion(decoded)))
        painter.fillRect(rest, blank);
}
