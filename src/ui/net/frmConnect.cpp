/*
 * Builds the connect form from the kept entries and lets OK close it only with an address that
 * passed the checks. The constructor fills the boxes and wires the buttons; cmdOK_Click reads the
 * boxes, has RoomAddressRules tidy and check them, and either reports a fault and leaves the
 * dialog open or stores the decision and accepts. Joining and saving are left to whoever reads
 * Result afterwards.
 */
#include "ui/net/frmConnect.h"

#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/net/RoomAddressRules.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *makeBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

QString frmConnect::Title()
{
    return tr("ネット対戦：接続");
}

frmConnect::frmConnect(const RoomSettings::Preset &preset, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(Title());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    txtServer = makeBox(this, QStringLiteral("txtServer"), preset.address.url);
    txtServer->setPlaceholderText(QStringLiteral("nats://host:4222"));
    txtServer->setToolTip(tr("サーバーのアドレスです。nats://ホスト名:ポート番号、暗号化するときは "
                             "tls://ホスト名:ポート番号と書きます。"));
    txtRoom = makeBox(this, QStringLiteral("txtRoom"), preset.address.room);
    txtRoom->setToolTip(tr("同じルーム名で接続したプレイヤーが一つの盤面を共有します。"));
    txtPlayer = makeBox(this, QStringLiteral("txtPlayer"), preset.address.player);
    txtPlayer->setToolTip(tr("ほかのプレイヤーに見える名前です。"));
    txtPassword = makeBox(this, QStringLiteral("txtPassword"), preset.address.secret);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(tr("サーバーが求めるときだけ、パスワードかトークンを入力します。"));
    chkRemember = new QCheckBox(tr("パスワードを保存する"), this);
    chkRemember->setObjectName(QStringLiteral("chkRemember"));
    chkRemember->setChecked(preset.remember);
    chkRemember->setToolTip(tr("パスワードはデスクトップの鍵の保管庫に保存します。ファイルには書きません。"));
    // The limit equals the one RoomSettings::Load cuts entries to. It lies far above kNameLength,
    // so a name of 40 characters can be typed in full and is then refused with a message instead
    // of being cut silently.
    for (QLineEdit *box : {txtServer, txtRoom, txtPlayer})
        box->setMaxLength(1024);
    txtPassword->setMaxLength(1024);

    lblHint = new QLabel(tr("パスワードかトークンは、サーバーが求めるときだけ入力してください。"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));

    auto *form = new QFormLayout;
    form->addRow(tr("サーバー(&S)："), txtServer);
    form->addRow(tr("ルーム名(&R)："), txtRoom);
    form->addRow(tr("プレイヤー名(&N)："), txtPlayer);
    form->addRow(tr("パスワード(&P)："), txtPassword);
    form->addRow(QString(), chkRemember);

    auto *buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(tr("接続"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // OK goes to the slot and not straight to accept, since the entries must pass the checks
    // first.
    connect(cmdOK, &QPushButton::clicked, this, &frmConnect::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // The fixed-size constraint ties the dialog to its size hint, so the server box's minimum
    // width below is what makes the form wide enough for an address.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(lblHint);
    layout->addWidget(buttons);
    txtServer->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);

    // The first box still empty takes the keys.
    for (QLineEdit *box : {txtServer, txtRoom, txtPlayer, txtPassword}) {
        // The password box ends the search whether filled or not: with server and room kept but no
        // player the cursor goes to the player, with all three kept to the password.
        if (box->text().isEmpty() || box == txtPassword) {
            box->setFocus();
            break;
        }
    }
}

void frmConnect::cmdOK_Click()
{
    const RoomAddress address =
        RoomAddressRules::Tidy({txtServer->text(), txtRoom->text(), txtPlayer->text(), txtPassword->text()});
    if (const auto fault = RoomAddressRules::Check(address)) {
        m_platform.messages.Show(this, fault->message, Title(), MessageBoxSeam::Icon::Exclamation,
                                 MessageBoxSeam::Buttons::Ok);
        using Field = RoomAddressRules::Fault::Field;
        // Fault has no value for the password, so the last branch can only mean the player.
        QLineEdit *box = fault->field == Field::Server ? txtServer : fault->field == Field::Room ? txtRoom : txtPlayer;
        box->setFocus();
        box->selectAll();
        return;
    }
    // The decision is stored before accept ends the dialog, so a caller that sees it accepted
    // finds Result filled.
    m_decision = Decision{address, chkRemember->isChecked()};
    accept();
}
