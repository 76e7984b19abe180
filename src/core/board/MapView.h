#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

/// How the map picture is shown in the viewport at a zoom. Every position on the board stays
/// in twips of the picture at its natural size; the zoom only changes how many view pixels a
/// picture pixel takes (the scale) and so where the picture lies under the viewport.
///
/// View pixels are counted from the viewport's top-left corner; `offset` is where the
/// picture's top-left corner lies in them (the map picture's Left and Top, ≤ 0 once scrolled).
struct MapView {
    static constexpr double kMaxScale = 2.0;
    /// The zoom the menu offers besides fitting the whole map.
    static constexpr double kMenuScales[] = {0.25, 0.5, 1.0, 2.0};
    /// Zoomed out, counters and markers shrink with the map down to these sides in pixels: a
    /// counter still shows its colour and a two-digit mark, a marker its fill and outline.
    static constexpr int kMinCounterPixels = 18;
    static constexpr int kMinMarkerPixels = 10;
    /// The counters' caption size at natural size and its smallest, in points.
    static constexpr double kCaptionPoints = 11.25;
    static constexpr double kMinCaptionPoints = 7.0;
    /// The counters' caption size at `scale`: shrunk with them, down to a size that still reads.
    static double CaptionPoints(double scale)
    {
        return scale * kCaptionPoints > kMinCaptionPoints ? scale * kCaptionPoints : kMinCaptionPoints;
    }

    double scale = 1.0;        ///< view pixels per picture pixel
    double twipsPerPixel = 15; ///< picture twips per picture pixel at natural size
    QPointF offset;            ///< the picture's top-left corner in view pixels

    /// A point of the picture (twips) in view pixels.
    QPointF ToView(QPointF twips) const;
    /// The picture point (twips) under a view pixel. Zoomed out, it is the whole picture pixel
    /// nearest to it, so that a click leaves a position a click at natural size could give.
    QPointF ToPicture(QPointF view) const;
    /// The picture point a click at `view` names: the nearest whole picture pixel at every zoom,
    /// so that every position a click keeps is one a click at natural size could give (and a
    /// board log, which holds whole twips of those pixels, reads back to it exactly).
    QPointF ClickAt(QPointF view) const;
    /// Picture pixels in view pixels, whole: the zoomed picture's width or height.
    int Zoomed(int picturePixels) const;
    /// The same for a length in picture twips (a blank map's size), as twips of the zoomed
    /// picture: the scrolling works on these.
    float ZoomedTwips(float pictureTwips) const;

    /// The rectangle, in view pixels from the picture's corner, of a square control of `side`
    /// twips at (left, top): scaled with the picture, but never smaller than `minimumPixels`,
    /// grown around its centre. At natural size it is the control's own pixel rectangle.
    QRect ControlRect(double left, double top, double side, int minimumPixels) const;

    /// The scale that shows the whole picture in the viewport (never above kMaxScale).
    static double FitScale(QSize picture, QSize viewport);
    /// The smallest zoom: the whole picture, or the menu's smallest when that is smaller still.
    static double MinScale(QSize picture, QSize viewport);
    /// The next zoom step in (direction > 0) or out (< 0) from `scale`, between MinScale and
    /// kMaxScale; the fit is one of the steps.
    static double Step(double scale, QSize picture, QSize viewport, int direction);
    /// `scale` kept between MinScale and kMaxScale.
    static double Clamp(double scale, QSize picture, QSize viewport);

    /// The scroll value (0 … maximum) that brings the picture coordinate `pictureTwips` (along one
    /// axis) nearest to `viewPixels` of the viewport, with the scroll formula over a zoomed
    /// picture of `zoomedTwips` in a viewport of `frameTwips`.
    static int ScrollValueFor(double pictureTwips, double viewPixels, const MapView &view, float zoomedTwips,
                              float frameTwips, int maximum);
};
