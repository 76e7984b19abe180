#include "app/Fonts.h"

#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace Fonts {

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QStringList kStandIns{QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
                            QStringLiteral("IPAGothic"), QStringLiteral("TakaoGothic"),
                            QStringLiteral("VL Gothic"), QStringLiteral("Monospace")};
} // namespace

std::jthread LoadConfigurationInBackground()
{
    // Qt's font database asks for the same configuration later and finds it loaded; the
    // library guards its one current configuration itself.
    return std::jthread([] { FcInit(); });
}

void RegisterSubstitutes()
{
    QFont::insertSubstitutions(kGothic, kStandIns);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), kStandIns);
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
