#pragma once

#include <QByteArray>

/// A JPEG (quality 90, 4:2:0) of a drawn hex map the way a scanned map sheet looks: terrain
/// colours hex by hex, hex outlines, roads, rivers and contour lines, and scanner noise.
QByteArray HexMapJpeg(int width, int height, unsigned seed);
