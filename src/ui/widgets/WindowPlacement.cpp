#include "ui/widgets/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {

QPoint Beside(const QRect &board, const QRect &panel, const QSize &window, const QRect &screen)
{
    // Top edge with the board window's, so that it reads as part of the board.
    const int top =
        std::clamp(board.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - window.height()));
    if (board.right() + 1 + window.width() <= screen.right() + 1)
        return QPoint(board.right() + 1, top);
    if (board.left() - window.width() >= screen.left())
        return QPoint(board.left() - window.width(), top);
    // No room beside it: over the panel, from its top, never over the menu bar.
    const int left = std::max(screen.left(), std::min(panel.right() + 1, screen.right() + 1) - window.width());
    const int overTop =
        std::clamp(panel.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - window.height()));
    return QPoint(left, overTop);
}

} // namespace WindowPlacement
