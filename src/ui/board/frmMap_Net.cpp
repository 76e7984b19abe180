// Network play in the board window: the ネット対戦 menu, its connect dialog, the room's state at
// the menu bar's end and the 参加者 window. The seat itself shares the board through the
// session; the window only joins, leaves and shows what the seat reports.
#include "ui/board/frmMap.h"

#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/net/RoomPort.h"
#include "ui/net/RoomSettings.h"
#include "ui/net/frmConnect.h"
#include "ui/net/frmSeats.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The room's notices the window keeps, newest last.
constexpr qsizetype kNoticeLines = 200;

// Told when a join fails at once and when the seat leaves before it reached the room's board.
QString notJoinedText(const QString &room)
{
    return frmMap::tr("ルーム「%1」に入れませんでした。").arg(room);
}

} // namespace

void frmMap::buildNetMenu()
{
    // Just before 表示, which stays the last menu: the menus of the layout and the edit menu
    // keep their places.
    auto *mnuNet = new QMenu(tr("ネット対戦"), menuBar());
    mnuNet->setObjectName(QStringLiteral("mnuNet"));
    auto *mnuView = menuBar()->findChild<QMenu *>(QStringLiteral("mnuView"));
    menuBar()->insertMenu(mnuView->menuAction(), mnuNet);
    const auto netItem = [&](const QString &name, const QString &caption, void (frmMap::*handler)()) {
        QAction *action = mnuNet->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuConnect = netItem(QStringLiteral("mnuConnect"), tr("接続…"), &frmMap::mnuConnect_Click);
    mnuDisconnect = netItem(QStringLiteral("mnuDisconnect"), tr("切断"), &frmMap::mnuDisconnect_Click);
    mnuNet->addSeparator()->setObjectName(QStringLiteral("mnuSepNet"));
    mnuSeats = netItem(QStringLiteral("mnuSeats"), tr("参加者"), &frmMap::mnuSeats_Click);
    showRoom();
}

void frmMap::SetRoomPort(RoomPort *link)
{
    if (m_room)
        disconnect(m_room, nullptr, this, nullptr);
    m_room = link;
    if (m_room) {
        connect(m_room, &RoomPort::stateChanged, this, &frmMap::room_StateChanged);
        connect(m_room, &RoomPort::seatsChanged, this, &frmMap::room_SeatsChanged);
        connect(m_room, &RoomPort::notice, this, &frmMap::room_Notice);
        connect(m_room, &RoomPort::editTextsChanged, this, &frmMap::showEditMenu);
        connect(m_room, &RoomPort::mapArrived, this, &frmMap::showRoomMap);
    }
    showRoom();
    showEditMenu();
}

bool frmMap::inRoom() const
{
    return m_room && m_room->State() != RoomState::Left;
}

void frmMap::mnuConnect_Click()
{
    if (!m_room || inRoom())
        return;
    frmConnect dialog(RoomSettings::Load(m_platform.secrets), m_platform, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Result())
        return;
    const frmConnect::Decision decision = *dialog.Result();
    if (const auto message = RoomSettings::Keep(decision.address, decision.remember, m_platform.secrets))
        m_platform.messages.Show(this, *message, frmConnect::Title(), MessageBoxSeam::Icon::Exclamation,
                                 MessageBoxSeam::Buttons::Ok);
    m_roomName = decision.address.room;
    m_seats.clear();
    m_notices.clear();
    m_leaving = false;
    m_roomReached = false;
    m_joining = true;
    m_room->Join(decision.address, session());
    m_joining = false;
    if (m_room->State() == RoomState::Left) {
        QString text = notJoinedText(m_roomName);
        if (!m_notices.isEmpty())
            text += u'\n' + m_notices.last();
        m_platform.messages.Show(this, text, frmConnect::Title(), MessageBoxSeam::Icon::Exclamation,
                                 MessageBoxSeam::Buttons::Ok);
    }
    showRoom();
    showEditMenu();
}

void frmMap::mnuDisconnect_Click()
{
    if (!inRoom())
        return;
    m_leaving = true;
    m_room->Leave();
    showRoom();
    showEditMenu();
}

void frmMap::mnuSeats_Click()
{
    if (!m_seatsWindow)
        m_seatsWindow = new frmSeats(this);
    showRoom();
    m_seatsWindow->show();
    m_seatsWindow->raise();
    m_seatsWindow->activateWindow();
}

void frmMap::room_StateChanged(RoomState state)
{
    const bool lost = state == RoomState::Left && m_roomState != RoomState::Left && !m_leaving && !m_joining;
    // A seat joins in the background: gone before it reached the room's board, it never got in.
    const bool neverIn = !m_roomReached;
    if (state == RoomState::Connected)
        m_roomReached = true;
    if (state == RoomState::Left) {
        m_leaving = false;
        m_roomReached = false;
    }
    showRoom();
    showEditMenu();
    if (lost) {
        QString text = neverIn ? notJoinedText(m_roomName)
                               : tr("ルーム「%1」との接続が切れました。盤面はそのまま残っています。").arg(m_roomName);
        if (!m_notices.isEmpty())
            text += u'\n' + m_notices.last();
        // Told after the seat's signal has run its course: the box waits for the player.
        QTimer::singleShot(0, this, [this, text] {
            m_platform.messages.Show(this, text, tr("ネット対戦"), MessageBoxSeam::Icon::Exclamation,
                                     MessageBoxSeam::Buttons::Ok);
        });
    }
}

void frmMap::room_SeatsChanged(const QStringList &seats)
{
    m_seats = seats;
    showRoom();
}

void frmMap::room_Notice(const QString &text)
{
    m_notices.append(text);
    if (m_notices.size() > kNoticeLines)
        m_notices.remove(0, m_notices.size() - kNoticeLines);
    showRoom();
}

void frmMap::showRoom()
{
    if (!mnuConnect)
        return;
    const RoomState state = m_room ? m_room->State() : RoomState::Left;
    m_roomState = state;
    const bool in = state != RoomState::Left;
    mnuConnect->setEnabled(m_room && !in);
    mnuDisconnect->setEnabled(in);
    mnuSeats->setEnabled(in);
    // The state sits at the menu bar's end, where nothing else is: made at the first room.
    if (in && !lblRoom) {
        lblRoom = new QLabel(menuBar());
        lblRoom->setObjectName(QStringLiteral("lblRoom"));
        lblRoom->setTextFormat(Qt::PlainText);
        lblRoom->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        lblRoom->setContentsMargins(8, 0, 8, 0);
        menuBar()->setCornerWidget(lblRoom, Qt::TopRightCorner);
    }
    if (lblRoom) {
        lblRoom->setText(frmSeats::StateText(m_roomName, state));
        // A tooltip takes markup when the text looks like it: the players' names are shown as
        // they are.
        const QString seats = tr("参加者：%1").arg(m_seats.join(tr("、")));
        lblRoom->setToolTip(m_seats.isEmpty() ? QString() : u"<qt>"_s + seats.toHtmlEscaped() + u"</qt>"_s);
        lblRoom->setVisible(in);
    }
    if (m_seatsWindow)
        m_seatsWindow->ShowRoom(m_roomName, state, m_seats, m_notices);
}

void frmMap::showRoomMap(const QString &mapFile, const QString &path)
{
    // A map another seat chose: its picture from this machine or from the room, once it is
    // here; the seat that chose it shows it already.
    if (!inRoom() || mapFile != board().mapFile || path.isEmpty() || path == m_mapPath)
        return;
    showMap(path);
}
