#pragma once

#include <QFont>

/// The board asks for "ＭＳ ゴシック" by name; where it is not installed an installed Japanese
/// gothic of the same kind stands in.
namespace Fonts {

/// Registers the stand-ins; called once at startup.
void RegisterSubstitutes();

/// The caption font of the counters and other controls: "ＭＳ ゴシック".
QFont Gothic(double pointSize);

/// A fixed-pitch Japanese gothic, for listings whose columns must line up.
QFont FixedGothic(double pointSize);

} // namespace Fonts
