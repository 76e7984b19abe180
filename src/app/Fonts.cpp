#include "app/Fonts.h"

#include <QStringList>

namespace Fonts {

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QStringList kStandIns{QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
                            QStringLiteral("IPAGothic"), QStringLiteral("TakaoGothic"),
                            QStringLiteral("VL Gothic"), QStringLiteral("Monospace")};
} // namespace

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
