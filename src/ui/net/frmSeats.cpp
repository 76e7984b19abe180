/*
 * Shows a room's state, players and notices, and replaces all of it on each ShowRoom call. The
 * window keeps no copy of the room beyond what its widgets show, so the caller must pass the full
 * lists each time.
 */
#include "ui/net/frmSeats.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSeats::frmSeats(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeats"));
    setWindowTitle(tr("参加者"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    // Names and notices come from the other players: shown as they are, never as markup.
    lblState = new QLabel(this);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblState->setTextFormat(Qt::PlainText);
    lstSeats = new QListWidget(this);
    lstSeats->setObjectName(QStringLiteral("lstSeats"));
    auto *lblNotice = new QLabel(tr("お知らせ"), this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lstNotice = new QListWidget(this);
    lstNotice->setObjectName(QStringLiteral("lstNotice"));
    lstNotice->setWordWrap(true);
    cmdClose = new QPushButton(tr("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblState);
    // Spare height is shared 2 to 1 between the players and the notices.
    layout->addWidget(lstSeats, 2);
    layout->addWidget(lblNotice);
    layout->addWidget(lstNotice, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40, fontMetrics().height() * 24);
}

QString frmSeats::StateText(const QString &room, RoomState state)
{
    // There is no default case: Left, and a value outside the list, end at the text for being in
    // no room.
    switch (state) {
    case RoomState::Connecting:
        return tr("ルーム「%1」：接続しています…").arg(room);
    case RoomState::Connected:
        return tr("ルーム「%1」：接続中").arg(room);
    case RoomState::Reconnecting:
        return tr("ルーム「%1」：再接続中…").arg(room);
    case RoomState::Left:
        break;
    }
    return tr("ルームに入っていません");
}

void frmSeats::ShowRoom(const QString &room, RoomState state, const QStringList &seats, const QStringList &notices)
{
    lblState->setText(StateText(room, state));
    lstSeats->clear();
    // Outside a room the seats passed in are ignored, but the notices still appear, so the reason
    // a join failed can be read.
    if (state != RoomState::Left)
        lstSeats->addItems(seats);
    lstNotice->clear();
    lstNotice->addItems(notices);
    // Done after the rows are added, so that the last and newest notice is in view.
    lstNotice->scrollToBottom();
}
