#pragma once

#include "core/board/BoardState.h"
#include "core/common/Message.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The rules of the map view: the viewport, scrolling and the texts of the map selection.
/// Sizes are twips.
namespace MapRules {

inline constexpr float kFrameWidth = 10520; ///< `picFrame`, the viewport
inline constexpr float kFrameHeight = 9000;
inline constexpr float kBlankWidth = 10520; ///< `picMap` before any picture
inline constexpr float kBlankHeight = 26700;
inline constexpr int kScrollMax = 100;

/// The map picture's Top (or Left) for a scroll value: −(picture − frame) × (value / max),
/// the quotient in double, the product stored as single. A picture smaller than the frame
/// moves down (right) as the value grows.
float ScrollOffset(float pictureSize, float frameSize, int value, int maximum);

/// The vertical scroll value that brings a counter into view, clamped to 0..100; nothing for
/// a put-away counter.
std::optional<int> ScrollValueFor(const BoardControl &counter, float pictureHeight);

/// True when a name returned by the map dialog names a file in a folder; a bare preset
/// name returned by a cancel does not.
bool HasFolder(const QString &name);

/// Settings and texts of the map selection.
QString DialogTitle();  ///< "戦闘マップ選択"
QString DialogFilter(); ///< "ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"
/// The map dialog's filters after its first: every picture the map loader reads, and all files.
QStringList MoreDialogFilters();
QString SelectionTitle(); ///< "マップ選択", title of its messages
QString NothingSelectedText();
/// The selection's message when nothing was chosen.
Message NothingSelected();
/// The selection's message of a picture that cannot be shown, with its text.
Message PictureRefused(const QString &text);

/// The message for a map picture that exists but cannot be shown; the earlier map stays.
QString UnreadablePictureText(const QString &path, const QString &reason);
/// The same when the earlier map's file could not be read again either (`previous`): no map
/// is shown. `reason` says both.
QString UnreadablePictureNoMapText(const QString &path, const QString &reason, const QString &previous);

} // namespace MapRules
