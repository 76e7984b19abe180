/*
 * Runs ToVirtualKey over a table of Qt key events and checks the two numbers it returns, a key
 * code and a shift mask. Each row gives the Qt key, its modifiers and a scan code, then the
 * expected code and mask. The rows pin down where the Qt key alone is ambiguous: a shifted digit
 * arrives as a layout's symbol, and a keypad key shares its Qt key with the main block. QTest
 * calls toVirtualKey once for every row that toVirtualKey_data adds.
 */
#include "core/common/KeyMapping.h"

#include <QTest>

// The modifiers are a column type in the table, and QTest stores and fetches columns through Qt's
// metatype system.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class KeyMapping_test : public QObject {
    Q_OBJECT
private slots:
    // A scan code of 0 stands for an event without one, so those rows must be answered from the
    // key and modifiers alone.
    void toVirtualKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<uint>("scan");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
        QTest::newRow("digit 1") << int(Qt::Key_1) << none << 0u << 49 << 0;
        QTest::newRow("digit 6") << int(Qt::Key_6) << none << 0u << 54 << 0;
        QTest::newRow("shift digit 2 as the test sends it")
            << int(Qt::Key_2) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 50 << 1;
        // With scan code 11 the result is 50 whether the layout made Key_At or Key_QuoteDbl of the
        // press, the same code the plain Key_2 row expects.
        QTest::newRow("shift digit 2 on a US layout")
            << int(Qt::Key_At) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 11u << 50 << 1;
        QTest::newRow("shift digit 2 on a Japanese layout")
            << int(Qt::Key_QuoteDbl) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 11u << 50 << 1;
        // There is no scan code to go by here, so the symbol itself has to lead back to the digit:
        // AsciiCircum gives 54, as Key_6 does.
        QTest::newRow("shift digit 6 without scan code")
            << int(Qt::Key_AsciiCircum) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 54 << 1;
        QTest::newRow("ctrl digit 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::ControlModifier) << 12u << 51 << 2;
        QTest::newRow("alt digit 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::AltModifier) << 12u << 51 << 4;
        // The mask is a sum of bits, 1 for Shift, 2 for Ctrl and 4 for Alt, so all three together
        // give 7.
        QTest::newRow("ctrl shift alt") << int(Qt::Key_A)
                                        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier |
                                                                 Qt::AltModifier)
                                        << 0u << 65 << 7;
        // The keypad flag moves a digit to its own range: Key_1 is 49 on the main block and 97
        // here.
        QTest::newRow("keypad 1 num lock on") << int(Qt::Key_1) << kp << 87u << 97 << 0;
        QTest::newRow("keypad 4") << int(Qt::Key_4) << kp << 83u << 100 << 0;
        QTest::newRow("keypad 7") << int(Qt::Key_7) << kp << 79u << 103 << 0;
        QTest::newRow("keypad 8") << int(Qt::Key_8) << kp << 80u << 104 << 0;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << kp << 90u << 96 << 0;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << kp << 86u << 107 << 0;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << kp << 82u << 109 << 0;
        QTest::newRow("keypad 5 num lock off: Clear") << int(Qt::Key_Clear) << kp << 84u << 12 << 0;
        // Same scan code 87 as keypad 1 above, but Qt reports End, and the reported key wins: 35,
        // not 97.
        QTest::newRow("keypad 1 num lock off: End") << int(Qt::Key_End) << kp << 87u << 35 << 0;
        QTest::newRow("keypad 2 num lock off: Down") << int(Qt::Key_Down) << kp << 88u << 40 << 0;
        QTest::newRow("keypad 3 num lock off: Page Down") << int(Qt::Key_PageDown) << kp << 89u << 34 << 0;
        QTest::newRow("keypad 4 num lock off: Left") << int(Qt::Key_Left) << kp << 83u << 37 << 0;
        QTest::newRow("keypad 6 num lock off: Right") << int(Qt::Key_Right) << kp << 85u << 39 << 0;
        QTest::newRow("keypad 1 with shift")
            << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ShiftModifier) << 87u << 35 << 1;
        // Without the keypad flag plus is 187, with it 107.
        QTest::newRow("main plus is not keypad plus") << int(Qt::Key_Plus) << none << 0u << 187 << 0;
        QTest::newRow("main minus") << int(Qt::Key_Minus) << none << 0u << 189 << 0;
        QTest::newRow("clear") << int(Qt::Key_Clear) << none << 0u << 12 << 0;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << none << 0u << 34 << 0;
        QTest::newRow("end") << int(Qt::Key_End) << none << 0u << 35 << 0;
        QTest::newRow("home") << int(Qt::Key_Home) << none << 0u << 36 << 0;
        QTest::newRow("left") << int(Qt::Key_Left) << none << 0u << 37 << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << none << 0u << 38 << 0;
        QTest::newRow("right") << int(Qt::Key_Right) << none << 0u << 39 << 0;
        QTest::newRow("down") << int(Qt::Key_Down) << none << 0u << 40 << 0;
        QTest::newRow("return") << int(Qt::Key_Return) << none << 0u << 13 << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << 0u << 27 << 0;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << 0u << 112 << 0;
    }
    void toVirtualKey()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(uint, scan);
        QFETCH(int, code);
        QFETCH(int, shift);
        const VirtualKey vk = ToVirtualKey(key, mods, scan);
        QCOMPARE(vk.KeyCode, code);
        QCOMPARE(vk.Shift, shift);
    }
};

// The mapping is tested without a window or a GUI application object, so the guiless main is
// enough.
QTEST_GUILESS_MAIN(KeyMapping_test)
#include "KeyMapping_test.moc"
