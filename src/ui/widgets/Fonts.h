#pragma once

#include <QFont>

/// The board asks for "ＭＳ ゴシック" by name; where it is not installed an installed Japanese
/// gothic of the same kind stands in.
namespace Fonts {

/// Reads the system's font configuration. Safe on any thread and before the application
/// object; Qt's font database finds it loaded later.
void LoadConfiguration();

/// Fills Qt's font database and looks up the fallback fonts of Latin and Japanese text in the
/// interface font, once the application's window system is up, on any thread: both are shared
/// by every thread, so the first text the board window lays out finds them ready. The font
/// engine made on the way stays with the calling thread.
void FillDatabase();

/// Registers the stand-ins; called at startup (again is harmless).
void RegisterSubstitutes();

/// The interface font every window is laid out for: the Japanese desktop's 9-point gothic,
/// here its stand-in "Noto Sans CJK JP" (or the next installed Japanese gothic).
QFont Interface();

/// The caption font of the counters and other controls: "ＭＳ ゴシック".
QFont Gothic(double pointSize);

/// A fixed-pitch Japanese gothic, for listings whose columns must line up.
QFont FixedGothic(double pointSize);

} // namespace Fonts
