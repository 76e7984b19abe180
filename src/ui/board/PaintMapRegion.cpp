#include "ui/board/PaintMapRegion.h"

#include "picture/MapPicture.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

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

CopiesRepaint::CopiesRepaint(QWidget *view)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kCopiesRepaintMs);
    QObject::connect(&m_timer, &QTimer::timeout, view, qOverload<>(&QWidget::update));
}

void CopiesRepaint::Painted(bool fromStandIn)
{
    if (fromStandIn && !m_timer.isActive())
        m_timer.start();
}

bool PaintMapRegionScaled(QPainter &painter, const QRect &exposed, const MapPicture &picture, double scale,
                          const QColor &blank)
{
    if (scale == 1.0) {
        PaintMapRegion(painter, exposed, picture, blank);
        return false;
    }
    // The smallest copy that still has a pixel for every view pixel; above natural size the
    // picture itself.
    if (scale <= 0.5 + 1e-9)
        picture.NeedCopies();
    const MapPyramid &pyramid = picture.Pyramid();
    int level = 0;
    while (level < pyramid.Levels() && std::ldexp(1.0, -(level + 1)) >= scale - 1e-9)
        ++level;
    // While the copies are still being made, what they do not have yet comes from the next
    // larger copy that has it, down to the picture itself: scaled smoothly from it, a paint
    // costs the view's pixels, not the picture's.
    QRegion left(exposed);
    bool stopgap = false;
    for (int k = level; k >= 0 && !left.isEmpty(); --k) {
        const QImage &image = k == 0 ? picture.Image() : pyramid.Level(k);
        const int rows = image.isNull() ? 0 : k == 0 ? picture.RowsReady() : pyramid.RowsReady(k);
        // Copy pixels per view pixel, and the view area the decoded rows of the copy cover.
        const double ratio = std::ldexp(1.0, -k) / scale;
        const QRect covered(0, 0, int(std::floor(image.width() / ratio)), int(std::floor(rows / ratio)));
        const QRegion here = left.intersected(covered);
        if (here.isEmpty())
            continue;
        stopgap = stopgap || k < level;
        left -= here;
        for (const QRect &decoded : here) {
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
    }
    for (const QRect &rest : left)
        painter.fillRect(rest, blank);
    return stopgap;
}
