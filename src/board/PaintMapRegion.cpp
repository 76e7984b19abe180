#include "board/PaintMapRegion.h"

#include "board/MapPicture.h"

#include <QPainter>
#include <QRegion>

#include <cmath>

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

void PaintMapRegionScaled(QPainter &painter, const QRect &exposed, const MapPicture &picture, double scale,
                          const QColor &blank)
{
    if (scale == 1.0) {
        PaintMapRegion(painter, exposed, picture, blank);
        return;
    }
    // The smallest copy that still has a pixel for every view pixel; above natural size the
    // picture itself.
    const MapPyramid &pyramid = picture.Pyramid();
    int level = 0;
    while (level < pyramid.Levels() && std::ldexp(1.0, -(level + 1)) >= scale - 1e-9)
        ++level;
    const QImage &image = level == 0 ? picture.Image() : pyramid.Level(level);
    const int rows = image.isNull() ? 0 : level == 0 ? picture.RowsReady() : pyramid.RowsReady(level);
    // Copy pixels per view pixel, and the view area the decoded rows of the copy cover.
    const double ratio = std::ldexp(1.0, -level) / scale;
    const QRect covered(0, 0, int(std::floor(image.width() / ratio)), int(std::floor(rows / ratio)));
    const QRect decoded = exposed & covered;
    if (!decoded.isEmpty()) {
        if (image.hasAlphaChannel())
            painter.fillRect(decoded, blank);
        if (std::abs(ratio - 1.0) < 1e-9) {
            painter.drawImage(decoded.topLeft(), image, decoded);
        } else {
            const QRectF source(decoded.x() * ratio, decoded.y() * ratio, decoded.width() * ratio,
                                decoded.height() * ratio);
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio > 1.0);
            painter.drawImage(QRectF(decoded), image, source);
            painter.restore();
        }
    }
    for (const QRect &rest : QRegion(exposed).subtracted(QRegion(decoded)))
        painter.fillRect(rest, blank);
}
