#pragma once

#include <Qt>
#include <QtGlobal>

/// A key as the board's handlers see it: a virtual-key code and a shift state
/// (1 Shift, 2 Ctrl, 4 Alt).
struct VirtualKey {
    int KeyCode = 0;
    int Shift = 0;
    bool operator==(const VirtualKey &) const = default;
};

/// Virtual-key codes the handlers test.
namespace Vk {
inline constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13, Escape = 27, Space = 32;
inline constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
inline constexpr int Digit0 = 48;  // 48..57: digits of the main keyboard
inline constexpr int Numpad0 = 96; // 96..105: keypad digits
inline constexpr int Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
inline constexpr int F1 = 112;
} // namespace Vk

/// Turns a Qt key event's key, modifiers and native scan code into a virtual-key code and a
/// shift state, keypad keys included: with Num Lock on the keypad gives 96..105, with it off
/// (or with Shift) the cursor codes Clear, End, Down, Page Down, Left, Right and so on. A main
/// keyboard digit pressed with Shift keeps its digit code whatever the layout makes of it.
VirtualKey ToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
