// Takes the pictures of network play kept in docs/: the connect dialog filled in over the board,
// and the board in a room with its state at the menu bar's end and the 参加者 window beside it.
// The seat is a scripted one; run by net-shots.sh in an X server with a window manager.
// Usage: gh_net_shots <out-folder>.
#include "Shoot.h"
#include "app/Startup.h"
#include "core/session/GHMW_base.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"
#include "ui/net/frmConnect.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Startup::Application prepared = Startup::PrepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: gh_net_shots <out-folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir folder;
    GHMW_base base;
    ScriptedPlatform seams(folder.path());
    FakeRoomPort link;
    frmMap board(base, seams.platform);
    board.SetRoomPort(&link);
    board.move(0, 0);
    board.show();
    settle();

    bool ok = true;
    // The dialog as a player fills it in, over the board.
    QTimer::singleShot(0, &board, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        for (int i = 0; !dialog && i < 100; ++i) {
            QTest::qWait(20);
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        }
        if (!dialog) {
            ok = false;
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("txtServer"))
            ->setText(QStringLiteral("nats://game.example.org:4222"));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtRoom"))->setText(QStringLiteral("friday-night"));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtPlayer"))->setText(QStringLiteral("たろう"));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("not-a-real-one"));
        dialog->findChild<QCheckBox *>(QStringLiteral("chkRemember"))->setChecked(true);
        settle(); // the window manager's frame first
        ok = shoot(out + QStringLiteral("/net-connect.png"), dialog->frameGeometry().adjusted(0, 0, 1, 1)) && ok;
        ok = shoot(out + QStringLiteral("/net-connect-board.png"),
                   board.frameGeometry().united(dialog->frameGeometry()).adjusted(0, 0, 1, 1)) &&
             ok;
        dialog->findChild<QCheckBox *>(QStringLiteral("chkRemember"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    board.findChild<QAction *>(QStringLiteral("mnuConnect"))->trigger();
    // The scripted seat has joined: two more players, a notice.
    emit link.seatsChanged({QStringLiteral("たろう"), QStringLiteral("花子"), QStringLiteral("Ken")});
    emit link.notice(QStringLiteral("花子さんが入室しました。"));
    board.findChild<QAction *>(QStringLiteral("mnuSeats"))->trigger();
    auto *seatsWindow = board.findChild<QDialog *>(QStringLiteral("frmSeats"));
    settle();
    seatsWindow->move(board.frameGeometry().topRight() + QPoint(8, 0));
    settle();
    ok = shoot(out + QStringLiteral("/net-room.png"),
               board.frameGeometry().united(seatsWindow->frameGeometry()).adjusted(0, 0, 1, 1)) &&
         ok;
    return ok ? 0 : 1;
}
