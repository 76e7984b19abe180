#pragma once

#include <QByteArray>
#include <QImage>

/// A JPEG (quality 90, 4:2:0) of a drawn hex map the way a scanned map sheet looks: terrain
/// colours hex by hex, hex outlines, roads, rivers and contour lines, and scanner noise.
/// `ycck`: the same saved as a print workflow does, four inks in YCCK with Adobe's marker.
QByteArray HexMapJpeg(int width, int height, unsigned seed, bool ycck = false);

/// The same drawn map as pixels (RGB32), for maps saved in other formats.
QImage HexMapImage(int width, int height, unsigned seed);
