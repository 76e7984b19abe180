#pragma once

#include "core/common/KeyMapping.h"

#include <Qt>

class QKeyEvent;

/// Qt's input events as the window's handlers take them: keys as a virtual-key code and a shift
/// state, mouse buttons as 1 (left), 2 (right) and 4 (any other). Every control that reports its
/// input goes through here, so the map, the counters and the heat scale read a key alike.
namespace InputEvents {

/// Tab and Backtab move the focus between controls and Escape ends the program through the
/// window: a control that takes every other key leaves these to Qt.
bool LeftToTheWindow(const QKeyEvent &key);

/// The key pressed, keypad keys included.
VirtualKey KeyDown(const QKeyEvent &key);

/// The shift state of a mouse event or a wheel turn: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);

/// The button of a press.
int Button(Qt::MouseButton button);

} // namespace InputEvents
