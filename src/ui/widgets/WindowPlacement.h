#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

/// Where a window opened from the board window goes, so that it never hides the middle of the
/// map: beside the board window where the screen has room, else over its right-hand panel.
namespace WindowPlacement {

/// The top-left corner of the frame of a window whose outer size is `window`: to the right of
/// `board` (the board window's outer rectangle) if that fits on `screen` (its free area), else
/// to its left, else over `panel` (the panel's rectangle on the screen), its right edge on the
/// panel's and its top at the panel's top. It goes below the windows in `taken`
/// (others opened beside the board) while it fits there. Always kept on the screen, below its
/// top edge.
QPoint Beside(const QRect &board, const QRect &panel, const QSize &window, const QRect &screen,
              const QList<QRect> &taken = {});

} // namespace WindowPlacement
