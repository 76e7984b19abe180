/*
 * Converts between board positions in picture twips and viewport pixels, and picks the zoom scales
 * and scroll values that go with them. The forward path divides twips by twipsPerPixel, multiplies
 * by scale and adds offset; ToPicture and ClickAt run it backwards. The scale helpers build on
 * FitScale: MinScale takes its floor from it, and Clamp and Step stay between that floor and
 * kMaxScale.
 */
#include "core/board/MapView.h"

#include <algorithm>
#include <cmath>

QPointF MapView::ToView(QPointF twips) const
{
    return offset + twips / twipsPerPixel * scale;
}

QPointF MapView::ToPicture(QPointF view) const
{
    const QPointF pixels = (view - offset) / scale;
    if (scale >= 1.0)
        return pixels * twipsPerPixel;
    return QPointF(std::round(pixels.x()), std::round(pixels.y())) * twipsPerPixel;
}

QPointF MapView::ClickAt(QPointF view) const
{
    if (scale == 1.0)
        return ToPicture(view);
    const QPointF pixels = (view - offset) / scale;
    return QPointF(std::round(pixels.x()), std::round(pixels.y())) * twipsPerPixel;
}

int MapView::Zoomed(int picturePixels) const
{
    return int(std::lround(picturePixels * scale));
}

float MapView::ZoomedTwips(float pictureTwips) const
{
    // At natural size the length passes through unrounded. By way of whole pixels, 10520 twips at
    // 15 per pixel is 701.33 and would come back as 10515.
    if (scale == 1.0)
        return pictureTwips;
    return float(Zoomed(int(std::lround(pictureTwips / twipsPerPixel))) * twipsPerPixel);
}

QRect MapView::ControlRect(double left, double top, double side, int minimumPixels) const
{
    const auto px = [this](double twips) { return int(std::lround(twips / twipsPerPixel * scale)); };
    const int x = px(left);
    const int y = px(top);
    // The size is the gap between two rounded edges, so controls that touch on the picture also
    // touch on screen. At scale 0.5 a side of 375 twips is 12.5 pixels: 13 wide from left 0, 12
    // wide from left 15.
    QRect r(x, y, px(left + side) - x, px(top + side) - y);
    if (r.width() >= minimumPixels)
        return r;
    // Grown around the control's centre, so that it stays over its point of the picture.
    const double cx = (left + side / 2) / twipsPerPixel * scale;
    const double cy = (top + side / 2) / twipsPerPixel * scale;
    const int half = minimumPixels / 2;
    return QRect(int(std::lround(cx)) - half, int(std::lround(cy)) - half, minimumPixels, minimumPixels);
}

double MapView::FitScale(QSize picture, QSize viewport)
{
    if (picture.isEmpty() || viewport.isEmpty())
        return 1.0;
    const double fit =
        std::min(double(viewport.width()) / picture.width(), double(viewport.height()) / picture.height());
    return std::min(fit, kMaxScale);
}

double MapView::MinScale(QSize picture, QSize viewport)
{
    return std::min(FitScale(picture, viewport), kMenuScales[0]);
}

double MapView::Clamp(double scale, QSize picture, QSize viewport)
{
    // MinScale is at most 0.25, below kMaxScale, so std::clamp gets its bounds in the order it
    // requires.
    return std::clamp(scale, MinScale(picture, viewport), kMaxScale);
}

double MapView::Step(double scale, QSize picture, QSize viewport, int direction)
{
    // A fit of 0.4 sorts in between 0.375 and 0.5 and becomes a stop of its own.
    std::vector<double> steps{0.25, 0.375, 0.5, 0.75, 1.0, 1.5, 2.0, FitScale(picture, viewport)};
    std::sort(steps.begin(), steps.end());
    const double lowest = MinScale(picture, viewport);
    // A scale a hair from a step counts as on it, so that a step never seems to do nothing.
    constexpr double near = 1e-6;
    if (direction > 0) {
        for (double s : steps)
            if (s > scale + near && s >= lowest)
                return Clamp(s, picture, viewport);
        return kMaxScale;
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < scale - near && *it >= lowest)
            return *it;
    return lowest;
}

int MapView::ScrollValueFor(double pictureTwips, double viewPixels, const MapView &view, float zoomedTwips,
                            float frameTwips, int maximum)
{
    const double overhang = double(zoomedTwips) - double(frameTwips);
    if (maximum <= 0 || overhang == 0)
        return 0;
    // The zoomed picture's offset that puts the point there, as a share of the overhang.
    const double wantedOffset = viewPixels * view.twipsPerPixel - pictureTwips * view.scale;
    // Inverts offset = -overhang * value / maximum. With an overhang of 11000 twips and a wanted
    // offset of -4500 the share is 0.409, which gives 41 of 100.
    const double share = -wantedOffset / overhang;
    return std::clamp(int(std::lround(share * maximum)), 0, maximum);
}
