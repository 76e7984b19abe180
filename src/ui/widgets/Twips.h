#pragma once

#include <QRect>

class QWidget;

/// The one conversion of twips (1/1440 inch) into pixels, through the screen's logical DPI:
/// 15 twips a pixel at 96 DPI.
namespace Twips {

/// Sets the DPI from the primary screen; called once at startup. Tests may set it directly.
void UseScreenDpi();
void SetLogicalDpi(double dpi);
double TwipsPerPixel();

int ToPixels(double twips);
double FromPixels(double pixels);
QRect ToPixelRect(double left, double top, double width, double height);

/// Places a widget at a twips rectangle of its parent's client area.
void Place(QWidget *widget, double left, double top, double width, double height);

} // namespace Twips
