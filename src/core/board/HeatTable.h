#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

/// The heat scale: one heat value of 0 … 30 points held by the Top of its pointer `cmdSlider`
/// (twips inside `picSlider`), the game's penalty for each heat, and the lines of the scale.
namespace HeatTable {

/// The pointer's Top at heat 0; each heat point raises it by one step.
inline constexpr float kTopAtZero = 3600.0f;
inline constexpr float kStep = 120.0f;
inline constexpr int kMaxHeat = 30;

/// The pointer's Top after a key on the scale: Up, keypad 7 and keypad plus go one step up
/// (never above Top 0), Down, keypad 8 and keypad minus one step down (never below Top 3600);
/// any other key leaves it where it is.
float TopAfterKey(float top, int keyCode);
/// True for the keys TopAfterKey moves the pointer by, whatever the shift state.
bool IsHeatKey(int keyCode);

/// The heat a pointer Top stands for: (3600 − Top) / 120, rounded half to even.
qint16 HeatAt(float top);

/// The penalty text of a heat; empty outside 0 … 30.
QString PenaltyText(int heat);

/// The pointer's tooltip: "熱状態：" heat "点/" penalty.
QString ToolTip(float top);

/// One line of the scale, in twips from the scale's top-left corner; `widthPixels` is the pen.
struct ScaleLine {
    QString name;
    float X1, Y1, X2, Y2;
    int widthPixels;
};

/// The axis `Line4`, the long ticks `Line5` … `Line11` (every fifth heat) and the short ticks
/// `Line12` … `Line35` (the other heats), each group numbered from heat 0 up.
const std::array<ScaleLine, 32> &ScaleLines();

} // namespace HeatTable
