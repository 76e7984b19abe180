/*
 * Converts between twips and pixels through one shared scale, which must be set before widgets are
 * placed, since a later change moves nothing.
 */
#include "ui/widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Twips {

namespace {
double gTwipsPerPixel = 15.0;
}

void SetLogicalDpi(double dpi)
{
    // A zero or negative DPI leaves the earlier scale in force.
    if (dpi > 0)
        gTwipsPerPixel = 1440.0 / dpi;
}

void UseScreenDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        SetLogicalDpi(screen->logicalDotsPerInchY());
}

double TwipsPerPixel()
{
    return gTwipsPerPixel;
}

int ToPixels(double twips)
{
    return int(std::lround(twips / gTwipsPerPixel));
}

double FromPixels(double pixels)
{
    return pixels * gTwipsPerPixel;
}

QRect ToPixelRect(double left, double top, double width, double height)
{
    const int x = ToPixels(left);
    const int y = ToPixels(top);
    // Edges are rounded, not sizes, so adjoining rectangles still meet: at 15, left 20 and width
    // 20 give pixels 1 to 3.
    return QRect(x, y, ToPixels(left + width) - x, ToPixels(top + height) - y);
}

void Place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(ToPixelRect(left, top, width, height));
}

} // namespace Twips
