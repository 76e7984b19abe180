/*
 * Translates a key by trying several tables in a fixed order: keypad, digit-row scan code, shifted
 * symbol, then the plain key. In each table 0 means "no entry" and sends the search on; a 0 from
 * the last one is the result for a key without a code. The shift state is worked out separately
 * and is filled in even then.
 */
#include "core/common/KeyMapping.h"

namespace {

// The bits add up: Shift with Ctrl gives 3. Other modifiers, such as Meta, are dropped.
int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

// Key_5 gives 96 + 5 = 101. For cursor keys the 0 makes the caller use plainCode().
int keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return Vk::Numpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return Vk::Multiply;
    case Qt::Key_Plus:
        return Vk::Add;
    case Qt::Key_Minus:
        return Vk::Subtract;
    // The keypad's decimal key types a point or a comma depending on the layout; both give one
    // code.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return Vk::Decimal;
    case Qt::Key_Slash:
        return Vk::Divide;
    default:
        return 0;
    }
}

// Digits of the main keyboard, from the X11/evdev key codes of the digit row (10 = "1" …
// 19 = "0"): with Shift the layout turns them into symbols, but the code stays the digit's.
int digitRowFromScanCode(quint32 scan)
{
    // Code 10 gives 48 + 1, the digit 1, and 18 gives the digit 9. The 0 key follows the 9 in the
    // row, so it has its own test below.
    if (scan >= 10 && scan <= 18)
        return Vk::Digit0 + int(scan - 9);
    if (scan == 19)
        return Vk::Digit0;
    return 0;
}

// Without a scan code (offscreen, synthetic events): the shifted digit symbols of the US and
// Japanese layouts.
int digitFromShiftedSymbol(int key)
{
    // Shift+2 is "@" on the US layout and a double quote on the Japanese one. "&" and "(" sit on
    // different digits in the two and have no entry.
    switch (key) {
    case Qt::Key_Exclam:
        return Vk::Digit0 + 1;
    case Qt::Key_At:
    case Qt::Key_QuoteDbl:
        return Vk::Digit0 + 2;
    case Qt::Key_NumberSign:
        return Vk::Digit0 + 3;
    case Qt::Key_Dollar:
        return Vk::Digit0 + 4;
    case Qt::Key_Percent:
        return Vk::Digit0 + 5;
    case Qt::Key_AsciiCircum:
        return Vk::Digit0 + 6;
    default:
        return 0;
    }
}

// Digits, letters and function keys are unbroken runs in both numberings, so an offset is enough:
// Key_F5 gives 112 + 4 = 116.
int plainCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return Vk::Digit0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return Vk::Back;
    // Qt reports Shift+Tab as Key_Backtab; the caller's shift state keeps the two apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Vk::Tab;
    case Qt::Key_Clear:
        return Vk::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Vk::Return;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Space:
        return Vk::Space;
    case Qt::Key_PageUp:
        return Vk::PageUp;
    case Qt::Key_PageDown:
        return Vk::PageDown;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_Left:
        return Vk::Left;
    case Qt::Key_Up:
        return Vk::Up;
    case Qt::Key_Right:
        return Vk::Right;
    case Qt::Key_Down:
        return Vk::Down;
    case Qt::Key_Insert:
        return Vk::Insert;
    case Qt::Key_Delete:
        return Vk::Delete;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    // The main keyboard's operators have codes of their own: Minus is 189 here but 109 on the
    // keypad.
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

} // namespace

VirtualKey ToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    VirtualKey vk;
    vk.Shift = shiftState(modifiers);
    // This branch returns whatever it finds, so a keypad key never reaches the digit-row tests.
    if (modifiers & Qt::KeypadModifier) {
        // Num Lock on: digits and operators. Num Lock off: cursor keys, mapped below.
        if (const int code = keypadCode(qtKey)) {
            vk.KeyCode = code;
            return vk;
        }
        vk.KeyCode = plainCode(qtKey);
        return vk;
    }
    // Goes before the Qt key because the layout has already changed that: Shift+2 arrives as
    // Key_At with code 11, and gives 50, the digit 2.
    if (const int digit = digitRowFromScanCode(nativeScanCode)) {
        vk.KeyCode = digit;
        return vk;
    }
    if ((modifiers & Qt::ShiftModifier)) {
        if (const int digit = digitFromShiftedSymbol(qtKey)) {
            vk.KeyCode = digit;
            return vk;
        }
    }
    vk.KeyCode = plainCode(qtKey);
    return vk;
}
