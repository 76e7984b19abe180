#include "ui/widgets/WindowPlacement.h"

#include <algorithm>
#include <optional>

namespace WindowPlacement {

namespace {

// `top` kept so that a window of `height` stays on the screen, below its top edge.
int onScreen(int top, int height, const QRect &screen)
{
    return std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - height));
}

// The window at `left`, from `top` down past every window already there, while it fits on the
// screen.
std::optional<QPoint> below(int left, int top, const QSize &window, const QList<QRect> &taken, const QRect &screen)
{
    QRect place(QPoint(left, top), window);
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect &other : taken) {
            if (other.intersects(place)) {
                place.moveTop(other.bottom() + 1);
                moved = true;
            }
        }
    }
    if (place.bottom() > screen.bottom())
        return std::nullopt;
    return place.topLeft();
}

} // namespace

QPoint Beside(const QRect &board, const QRect &panel, const QSize &window, const QRect &screen,
              const QList<QRect> &taken)
{
    // Top edge with the board window's, so that it reads as part of the board.
    const int top = onScreen(board.top(), window.height(), screen);
    // No room beside it: over the panel, from its top, never over the menu bar.
    const int panelLeft = std::max(screen.left(), std::min(panel.right() + 1, screen.right() + 1) - window.width());
    const int panelTop = onScreen(panel.top(), window.height(), screen);
    struct Side {
        bool fits;
        int left, top;
    };
    const Side sides[] = {
        {board.right() + 1 + window.width() <= screen.right() + 1, board.right() + 1, top},
        {board.left() - window.width() >= screen.left(), board.left() - window.width(), top},
    };
    // The first side with room, below the windows already open there; where the sides with
    // room are full, the first of them at its top. Over the panel only when neither has room.
    for (const Side &side : sides)
        if (side.fits)
            if (const std::optional<QPoint> free = below(side.left, side.top, window, taken, screen))
                return *free;
    for (const Side &side : sides)
        if (side.fits)
            return QPoint(side.left, side.top);
    return below(panelLeft, panelTop, window, taken, screen).value_or(QPoint(panelLeft, panelTop));
}

} // namespace WindowPlacement
