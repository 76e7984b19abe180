#include "ui/widgets/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <mutex>

#include <fontconfig/fontconfig.h>

namespace Fonts {

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QStringList kStandIns{
    QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
    QStringLiteral("TakaoGothic"),           QStringLiteral("VL Gothic"),        QStringLiteral("Monospace")};
// Proportional, as the desktop's interface font is; the fixed-pitch stand-ins follow.
const QStringList kInterface{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                             QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")};
} // namespace

void LoadConfiguration()
{
    FcInit();
}

void FillDatabase()
{
    QFontDatabase::families();
    // Latin, Han, hiragana and katakana each have their fallbacks looked up on their own.
    QFontMetricsF(Interface()).horizontalAdvance(QStringLiteral("Start 機体を選択メニュー"));
}

void RegisterSubstitutes()
{
    // Once: the font thread may be matching families when the program's start calls again.
    static std::once_flag registered;
    std::call_once(registered, [] {
        QFont::insertSubstitutions(kGothic, kStandIns);
        QFont::insertSubstitutions(QStringLiteral("MS Gothic"), kStandIns);
    });
}

QFont Interface()
{
    QFont font(kInterface + kStandIns);
    font.setPointSizeF(9);
    return font;
}

QFont Gothic(double pointSize)
{
    QFont font(kGothic);
    font.setPointSizeF(pointSize);
    return font;
}

QFont FixedGothic(double pointSize)
{
    QFont font(kGothic);
    font.setPointSizeF(pointSize);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace Fonts
