/*
 * Holds the arithmetic for scrolling the map picture inside its frame, and the titles, filters and
 * messages for choosing a map. ScrollOffset turns a scroll value into a picture position, and
 * ScrollValueFor finds the value that belongs to a counter's height on the map.
 */
#include "core/board/MapRules.h"

#include "core/common/NumberRules.h"

#include <QCoreApplication>

#include <algorithm>

namespace MapRules {

float ScrollOffset(float pictureSize, float frameSize, int value, int maximum)
{
    // A scroll range of zero would divide by zero below, so the picture stays at the origin.
    if (maximum == 0)
        return 0;
    const float overhang = pictureSize - frameSize;
    // A picture of 10000 in a frame of 6000 overhangs by 4000; value 50 of 100 moves it to -2000.
    return float(-overhang * (double(value) / double(maximum)));
}

std::optional<int> ScrollValueFor(const BoardControl &counter, float pictureHeight)
{
    if (counter.PutAway || pictureHeight <= 0)
        return std::nullopt;
    // The counter's Top as a percentage of the picture's height: 4500 of 18000 gives 25. A counter
    // beyond the picture's edge is clamped to the end of the scroll range.
    const float share = counter.Top / pictureHeight * 100.0f;
    return std::clamp(int(NumberRules::RoundToInt32(share)), 0, kScrollMax);
}

bool HasFolder(const QString &name)
{
    return name.contains(u'/');
}

QString DialogTitle()
{
    return QCoreApplication::translate("MapRules", "戦闘マップ選択");
}

QString DialogFilter()
{
    return QCoreApplication::translate("MapRules", "ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg");
}

// Each entry is a label and its patterns parted by "|". The patterns are joined on outside
// translate, so a translation cannot change which files match.
QStringList MoreDialogFilters()
{
    // The loader tells a picture by its content; these are the names such pictures carry.
    return {QCoreApplication::translate("MapRules", "画像ファイル(*.jpg *.jpeg *.png *.bmp)") +
                QStringLiteral("|*.jpg;*.jpeg;*.png;*.bmp"),
            QCoreApplication::translate("MapRules", "すべてのファイル(*)") + QStringLiteral("|*")};
}

QString SelectionTitle()
{
    return QCoreApplication::translate("MapRules", "マップ選択");
}

QString NothingSelectedText()
{
    return QCoreApplication::translate("MapRules", "マップが選択されていません。");
}

QString UnreadablePictureText(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("MapRules",
                                       "マップ画像を表示できません。\n%1\n%2\n前のマップをそのまま使います。")
        .arg(path, reason);
}

Message NothingSelected()
{
    return {NothingSelectedText(), SelectionTitle(), Message::Kind::Warning};
}

Message PictureRefused(const QString &text)
{
    return {text, SelectionTitle(), Message::Kind::Warning};
}

QString UnreadablePictureNoMapText(const QString &path, const QString &reason, const QString &previous)
{
    return QCoreApplication::translate("MapRules", "マップ画像を表示できません。\n%1\n%2\n%3\nマップを表示しません。")
        .arg(path, reason, previous);
}

} // namespace MapRules
