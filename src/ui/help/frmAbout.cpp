/*
 * Shows the program's name and version and, as text the user can select, the versions of the
 * libraries it uses. The constructor builds the dialog and takes the library lines from Libraries,
 * one to a line.
 */
#include "ui/help/frmAbout.h"

#include "core/Version.h"
#include "picture/DecoderVersions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <fontconfig/fontconfig.h>

namespace {

QString fontconfigVersion()
{
    // FcGetVersion gives major × 10000 + minor × 100 + revision.
    const int number = FcGetVersion();
    // For 21301 this gives 21301 / 10000 = 2, then 213 % 100 = 13, then 21301 % 100 = 1, so
    // 2.13.1.
    return QStringLiteral("%1.%2.%3").arg(number / 10000).arg(number / 100 % 100).arg(number % 100);
}

} // namespace

QStringList frmAbout::Libraries()
{
    return {tr("Qt %1").arg(QString::fromLatin1(qVersion())), tr("libjpeg-turbo %1").arg(DecoderVersions::Jpeg()),
            tr("libpng %1").arg(DecoderVersions::Png()), tr("Fontconfig %1").arg(fontconfigVersion())};
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("バージョン情報"));
    // CustomizeWindowHint turns off the default window decorations, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblName = new QLabel(tr("Gearhold Ver.%1").arg(Version::Shown()), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    // Works on a copy of the label's font, which takes effect only when set back below.
    QFont large = lblName->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    lblName->setFont(large);

    auto *lblWhat = new QLabel(tr("ヘクスマップのメック戦ボードゲームの盤面と記録の補助ソフト"), this);
    lblWhat->setObjectName(QStringLiteral("lblWhat"));

    lblLibraries = new QLabel(tr("使用しているライブラリ：\n%1").arg(Libraries().join(u'\n')), this);
    lblLibraries->setObjectName(QStringLiteral("lblLibraries"));
    lblLibraries->setTextFormat(Qt::PlainText);
    lblLibraries->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(lblWhat);
    layout->addSpacing(8);
    layout->addWidget(lblLibraries);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // Keeps the dialog at the size its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
