/*
 * Translates Qt key, modifier and mouse button values into the codes the window's handlers expect.
 */
#include "ui/widgets/InputEvents.h"

#include <QKeyEvent>

namespace InputEvents {

bool LeftToTheWindow(const QKeyEvent &key)
{
    const int k = key.key();
    return k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape;
}

VirtualKey KeyDown(const QKeyEvent &key)
{
    return ToVirtualKey(key.key(), key.modifiers(), key.nativeScanCode());
}

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    // Key 0 stands for no key; just the shift state is taken from the result.
    return ToVirtualKey(0, modifiers).Shift;
}

int Button(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}

} // namespace InputEvents
