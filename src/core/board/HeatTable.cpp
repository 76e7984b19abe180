/*
 * Converts between the pointer's position on the heat scale, the heat it stands for and the
 * penalty text, and lays out the scale's lines. The pointer's Top is the only state and belongs to
 * the caller: TopAfterKey returns the new Top, HeatAt reads the heat from it, and ToolTip joins
 * that heat with its PenaltyText. Positions run against the heat, so a smaller Top is a higher
 * heat.
 */
#include "core/board/HeatTable.h"

#include "core/common/KeyMapping.h"
#include "core/common/NumberRules.h"

#include <QCoreApplication>

namespace HeatTable {

namespace {

// Keypad 7 and 8 sit above each other on the keypad, so they move the pointer as the
// arrows do; the map hands them on while it keeps the focus.
constexpr int kKeypad7 = Vk::Numpad0 + 7;
constexpr int kKeypad8 = Vk::Numpad0 + 8;

} // namespace

float TopAfterKey(float top, int keyCode)
{
    switch (keyCode) {
    case Vk::Up:
    case kKeypad7:
    case Vk::Add:
        // One step up from 3600 gives 3480, which is heat 1. A Top less than a step from the end,
        // such as 50, lands on 0 and not on a negative position.
        return top - kStep <= 0 ? 0.0f : top - kStep;
    case Vk::Down:
    case kKeypad8:
    case Vk::Subtract:
        return top + kStep >= kTopAtZero ? kTopAtZero : top + kStep;
    default:
        return top;
    }
}

// These cases must match those of TopAfterKey. A key listed here alone would count as a heat key
// without moving the pointer.
bool IsHeatKey(int keyCode)
{
    switch (keyCode) {
    case Vk::Up:
    case kKeypad7:
    case Vk::Add:
    case Vk::Down:
    case kKeypad8:
    case Vk::Subtract:
        return true;
    default:
        return false;
    }
}

qint16 HeatAt(float top)
{
    // A Top between two steps is rounded: 3540 gives 0.5 and so heat 0, while 3420 gives 1.5 and
    // so heat 2. The result is not limited to the scale, so a Top above 3600 can give a negative
    // heat.
    const float heat = (kTopAtZero - top) / kStep;
    return NumberRules::RoundToInt16(heat);
}

QString PenaltyText(int heat)
{
    // The game's heat table as printed on the record sheet. The shutdown roll of 19 to 21 is
    // printed lower than that of 18; the players play by the sheet, so it stays so.
    static constexpr std::array<const char *, kMaxHeat + 1> texts{
        QT_TRANSLATE_NOOP("HeatTable", "ペナルティなし"),
        QT_TRANSLATE_NOOP("HeatTable", "ペナルティなし"),
        QT_TRANSLATE_NOOP("HeatTable", "ペナルティなし"),
        QT_TRANSLATE_NOOP("HeatTable", "ペナルティなし"),
        QT_TRANSLATE_NOOP("HeatTable", "ペナルティなし"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－１　射撃修正＋１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－１　射撃修正＋１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－２　射撃修正＋１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－２　射撃修正＋１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－２　射撃修正＋１"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－２　射撃修正＋２"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－２　射撃修正＋２　エンジン停止（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－３　射撃修正＋２　エンジン停止（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－３　射撃修正＋２　エンジン停止（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－３　射撃修正＋３　エンジン停止（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－３　射撃修正＋３　エンジン停止（回避値６）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－３　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－４　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－４　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－４　射撃修正＋３　エンジン停止（回避値８）　弾薬爆発（回避値４）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－４　射撃修正＋３　エンジン停止（回避値８）　弾薬爆発（回避値６）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－４　射撃修正＋４　エンジン停止（回避値８）　弾薬爆発（回避値６）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－５　射撃修正＋４　エンジン停止（回避値８）　弾薬爆発（回避値６）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値６）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値６）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値８）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値８）"),
        QT_TRANSLATE_NOOP("HeatTable", "移動力－５　射撃修正＋４　エンジン停止（不可能）　弾薬爆発（回避値８）"),
    };
    // This test keeps the index inside the table, since HeatAt can hand over a heat beyond either
    // end.
    if (heat < 0 || heat > kMaxHeat)
        return {};
    // The table holds source texts and the lookup happens at each call, so the text follows the
    // translation installed at that moment.
    return QCoreApplication::translate("HeatTable", texts[heat]);
}

QString ToolTip(float top)
{
    const qint16 heat = HeatAt(top);
    return QCoreApplication::translate("HeatTable", "熱状態：%1点/%2")
        .arg(NumberRules::FormatInt(heat), PenaltyText(heat));
}

const std::array<ScaleLine, 32> &ScaleLines()
{
    // Built once, at the first call; the returned reference stays valid until the program ends.
    static const std::array<ScaleLine, 32> lines = [] {
        std::array<ScaleLine, 32> table;
        // The axis runs from the tick of heat 0 at 3720 up to that of heat 30 at 120.
        table[0] = {QStringLiteral("Line4"), 360, 3720, 360, 120, 3};
        int longTick = 5;
        int shortTick = 12;
        int next = 1;
        // The 31 ticks fill slots 1 to 31 in order of heat, so the tick of a heat is at index heat
        // + 1. The names follow two separate counters: heat 0 is Line5, heat 1 is Line12 and heat
        // 5 is Line6.
        for (int heat = 0; heat <= kMaxHeat; ++heat) {
            // A tick sits 120 twips lower than the pointer's Top for the same heat: 3120 against
            // 3000 at heat 5.
            const float y = 3720 - kStep * float(heat);
            if (heat % 5 == 0)
                table[next++] = {QStringLiteral("Line%1").arg(longTick++), 600, y, 840, y, 1};
            else
                table[next++] = {QStringLiteral("Line%1").arg(shortTick++), 600, y, 720, y, 1};
        }
        return table;
    }();
    return lines;
}

} // namespace HeatTable
