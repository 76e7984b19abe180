#pragma once

#include <QFont>

#include <thread>

/// The board asks for "ＭＳ ゴシック" by name; where it is not installed an installed Japanese
/// gothic of the same kind stands in.
namespace Fonts {

/// Reads the system's font configuration on a thread of its own, to be called before the
/// application object is built: the two then overlap, where the first text laid out would
/// otherwise wait for it. The thread is joined when the result goes.
[[nodiscard]] std::jthread LoadConfigurationInBackground();

/// Lays out Japanese sample text in `font`'s family and size on a thread of its own, once
/// the stand-ins are registered: the font database is filled and the fallback fonts for
/// Japanese are looked up while the window is being built, not when it first needs them.
[[nodiscard]] std::jthread PrepareInBackground(const QFont &font);

/// Registers the stand-ins; called once at startup.
void RegisterSubstitutes();

/// The interface font every window is laid out for: the Japanese desktop's 9-point gothic,
/// here its stand-in "Noto Sans CJK JP" (or the next installed Japanese gothic).
QFont Interface();

/// The caption font of the counters and other controls: "ＭＳ ゴシック".
QFont Gothic(double pointSize);

/// A fixed-pitch Japanese gothic, for listings whose columns must line up.
QFont FixedGothic(double pointSize);

} // namespace Fonts
