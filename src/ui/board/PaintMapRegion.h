#pragma once

#include <QColor>
#include <QRect>
#include <QTimer>

class MapPicture;
class QPainter;
class QWidget;

/// Paints the part `exposed` (in picture pixels) of a map picture: the decoded rows from the
/// picture's own memory, `blank` below them and beyond the picture's edges. Nothing outside
/// `exposed` is touched, so a scroll step costs one viewport's worth whatever the map's size.
void PaintMapRegion(QPainter &painter, const QRect &exposed, const MapPicture &picture, const QColor &blank);

/// Paints the part `exposed` (in view pixels) of a map picture shown at `scale` view pixels per
/// picture pixel. Zoomed out it draws from the reduced copy nearest above the scale — a plain
/// blit at a half, a quarter, … — so its cost follows the exposed area, not the picture's size.
/// The first paint at a half or below asks the picture for its copies; until they are made,
/// their missing rows come from a larger copy or the picture itself. True when some of the
/// paint came from such a stand-in: paint again shortly for the copies' own pixels
/// (CopiesRepaint does).
bool PaintMapRegionScaled(QPainter &painter, const QRect &exposed, const MapPicture &picture, double scale,
                          const QColor &blank);

/// How soon a view painted from such a stand-in paints again, in milliseconds.
constexpr int kCopiesRepaintMs = 20;

/// Paints a view of the map again kCopiesRepaintMs after a paint that came partly from a
/// stand-in, until the reduced copies have their own pixels.
class CopiesRepaint {
public:
    explicit CopiesRepaint(QWidget *view);
    /// After each paint, with PaintMapRegionScaled()'s answer.
    void Painted(bool fromStandIn);

private:
    QTimer m_timer;
};
