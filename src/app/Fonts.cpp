#include "app/Fonts.h"

#include <QFontMetricsF>
#include <QStringList>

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

std::jthread LoadConfigurationInBackground()
{
    // Qt's font database asks for the same configuration later and finds it loaded; the
    // library guards its one current configuration itself.
    return std::jthread([] { FcInit(); });
}

std::jthread PrepareInBackground(const QFont &font)
{
    // A font of its own: a copy would share its private data with the GUI thread's.
    const QStringList families = font.families();
    const double pointSize = font.pointSizeF();
    return std::jthread([families, pointSize] {
        QFont own(families);
        own.setPointSizeF(pointSize);
        // Han, hiragana and katakana each have their fallback looked up on their own.
        QFontMetricsF(own).horizontalAdvance(QStringLiteral("機体を選択メニュー"));
    });
}

void RegisterSubstitutes()
{
    QFont::insertSubstitutions(kGothic, kStandIns);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), kStandIns);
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
