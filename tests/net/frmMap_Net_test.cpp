#include "platform/UserSettings.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/net/RoomAddressRules.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RoomState)

namespace {

const QString kPassword = u"pa55-word_kept-out-of-files"_s;

// The board window with a scripted seat, shown.
struct NetBoard : BoardDriver {
    explicit NetBoard(const QString &prog) : BoardDriver(prog)
    {
        board.SetRoomPort(&link);
        board.show();
    }
    FakeRoomPort link;

    QLabel *lblRoom() { return board.menuBar()->findChild<QLabel *>(u"lblRoom"_s); }

    // 接続… filled in and confirmed; what the dialog opened with lands in `seen`.
    struct Seen {
        QString server, room, player, password;
        bool remember = false;
    };
    Seen connect(const QString &server, const QString &room, const QString &player, const QString &password,
                 bool remember)
    {
        Seen seen;
        WhenModalShown([&](QWidget *dialog) {
            auto *txtServer = dialog->findChild<QLineEdit *>(u"txtServer"_s);
            auto *txtRoom = dialog->findChild<QLineEdit *>(u"txtRoom"_s);
            auto *txtPlayer = dialog->findChild<QLineEdit *>(u"txtPlayer"_s);
            auto *txtPassword = dialog->findChild<QLineEdit *>(u"txtPassword"_s);
            auto *chkRemember = dialog->findChild<QCheckBox *>(u"chkRemember"_s);
            seen = {txtServer->text(), txtRoom->text(), txtPlayer->text(), txtPassword->text(),
                    chkRemember->isChecked()};
            txtServer->setText(server);
            txtRoom->setText(room);
            txtPlayer->setText(player);
            txtPassword->setText(password);
            chkRemember->setChecked(remember);
            dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
        });
        action(u"mnuConnect"_s)->trigger();
        return seen;
    }
    void connect() { connect(u"nats://127.0.0.1:4222"_s, u"卓1"_s, u"たろう"_s, QString(), false); }
};

// Every file under `folder` that holds `text` (as UTF-8 or as the settings file's escapes).
QStringList filesHolding(const QString &folder, const QString &text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            found << file.fileName();
    }
    return found;
}

} // namespace

class frmMap_Net_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_prog;

    QStringList menuTitles(frmMap &board)
    {
        QStringList titles;
        for (QAction *menu : board.menuBar()->actions())
            titles << menu->text();
        return titles;
    }

private slots:
    void menuStandsBeforeTheView()
    {
        BoardDriver plain(m_prog.path());
        QCOMPARE(menuTitles(plain.board), (QStringList{u"メニュー"_s, u"メック"_s, u"機体データ"_s, u"編集"_s,
                                                       u"ネット対戦"_s, u"表示"_s, u"ヘルプ"_s}));
        auto *mnuNet = plain.board.menuBar()->findChild<QMenu *>(u"mnuNet"_s);
        QStringList items;
        for (QAction *item : mnuNet->actions())
            if (!item->isSeparator())
                items << item->text();
        QCOMPARE(items, (QStringList{u"接続…"_s, u"切断"_s, u"参加者"_s}));
        // With no seat to join through, nothing of it can be chosen.
        for (const QString &name : {u"mnuConnect"_s, u"mnuDisconnect"_s, u"mnuSeats"_s})
            QVERIFY2(!plain.action(name)->isEnabled(), qPrintable(name));
    }

    void itemsFollowTheRoom_data()
    {
        QTest::addColumn<RoomState>("state");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<bool>("disconnect");
        QTest::addColumn<bool>("seats");
        QTest::addColumn<QString>("shown"); ///< at the menu bar's end; empty: nothing there
        QTest::newRow("connected") << RoomState::Connected << false << true << true << u"ルーム「卓1」：接続中"_s;
        QTest::newRow("reconnecting") << RoomState::Reconnecting << false << true << true
                                      << u"ルーム「卓1」：再接続中…"_s;
        QTest::newRow("left") << RoomState::Left << true << false << false << QString();
    }
    void itemsFollowTheRoom()
    {
        QFETCH(RoomState, state);
        QFETCH(bool, connect);
        QFETCH(bool, disconnect);
        QFETCH(bool, seats);
        QFETCH(QString, shown);
        NetBoard net(m_prog.path());
        // Out of a room: only 接続… can be chosen, and nothing new shows.
        QVERIFY(net.action(u"mnuConnect"_s)->isEnabled());
        QVERIFY(!net.action(u"mnuDisconnect"_s)->isEnabled());
        QVERIFY(!net.action(u"mnuSeats"_s)->isEnabled());
        QVERIFY(!net.lblRoom() || !net.lblRoom()->isVisible());
        QVERIFY(!net.board.findChild<QStatusBar *>());

        net.connect();
        QCOMPARE(net.link.joins.size(), 1);
        net.link.SetState(state);
        QCOMPARE(net.action(u"mnuConnect"_s)->isEnabled(), connect);
        QCOMPARE(net.action(u"mnuDisconnect"_s)->isEnabled(), disconnect);
        QCOMPARE(net.action(u"mnuSeats"_s)->isEnabled(), seats);
        if (shown.isEmpty()) {
            QVERIFY(!net.lblRoom()->isVisible());
        } else {
            QVERIFY(net.lblRoom()->isVisible());
            QCOMPARE(net.lblRoom()->text(), shown);
        }
    }

    void roomMovesNothing()
    {
        NetBoard net(m_prog.path());
        QVERIFY(QTest::qWaitForWindowExposed(&net.board));
        const auto places = [&] {
            QList<QRect> rects{net.board.menuBar()->geometry(), net.board.centralWidget()->geometry(),
                               net.board.geometry()};
            for (QAction *menu : net.board.menuBar()->actions())
                rects << net.board.menuBar()->actionGeometry(menu);
            for (QWidget *w : net.board.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                rects << w->geometry();
            return rects;
        };
        const QList<QRect> before = places();
        net.connect();
        net.link.seatsChanged({u"たろう"_s, u"花子"_s});
        QCoreApplication::processEvents();
        QVERIFY(net.lblRoom()->isVisible());
        QCOMPARE(places(), before);
        // It sits to the right of every menu.
        const QRect last = net.board.menuBar()->actionGeometry(net.board.menuBar()->actions().last());
        QVERIFY(net.lblRoom()->geometry().left() >= last.right());
        QCOMPARE(net.lblRoom()->toolTip(), u"<qt>参加者：たろう、花子</qt>"_s);
        // A name that looks like markup is shown as it is.
        net.link.seatsChanged({u"<img src=\"x.png\">"_s});
        QCOMPARE(net.lblRoom()->toolTip(), u"<qt>参加者：&lt;img src=&quot;x.png&quot;&gt;</qt>"_s);
        net.action(u"mnuDisconnect"_s)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(places(), before);
    }

    void disconnectLeavesQuietly()
    {
        NetBoard net(m_prog.path());
        net.connect();
        net.action(u"mnuDisconnect"_s)->trigger();
        QCOMPARE(net.link.leaves, 1);
        QCoreApplication::processEvents();
        QVERIFY(net.shown().isEmpty());
        QVERIFY(net.action(u"mnuConnect"_s)->isEnabled());
        QVERIFY(!net.lblRoom()->isVisible());
    }

    void aLostRoomIsTold()
    {
        NetBoard net(m_prog.path());
        net.connect();
        net.link.notice(u"サーバーに届きません。"_s);
        net.link.SetState(RoomState::Left);
        QTRY_COMPARE(net.shown().size(), 1);
        QCOMPARE(net.shown()[0].text,
                 u"ルーム「卓1」との接続が切れました。盤面はそのまま残っています。\nサーバーに届きません。"_s);
        QCOMPARE(net.shown()[0].title, u"ネット対戦"_s);
        QCOMPARE(net.shown()[0].icon, MessageBoxSeam::Icon::Exclamation);
        QVERIFY(net.action(u"mnuConnect"_s)->isEnabled());
    }

    void aFailedJoinIsTold()
    {
        NetBoard net(m_prog.path());
        net.link.joinGives = RoomState::Left;
        net.link.joinNotice = u"認証に失敗しました。"_s;
        net.connect();
        QCOMPARE(net.shown().size(), 1);
        QCOMPARE(net.shown()[0].text, u"ルーム「卓1」に入れませんでした。\n認証に失敗しました。"_s);
        QCOMPARE(net.shown()[0].title, u"ネット対戦：接続"_s);
        QVERIFY(net.action(u"mnuConnect"_s)->isEnabled());
        QVERIFY(!net.lblRoom() || !net.lblRoom()->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(net.shown().size(), 1); // not told a second time as a lost room
    }

    void seatsWindowListsTheRoom()
    {
        NetBoard net(m_prog.path());
        net.connect();
        net.link.seatsChanged({u"たろう"_s, u"<b>花子</b>"_s});
        net.link.notice(u"花子さんが入室しました。"_s);
        net.action(u"mnuSeats"_s)->trigger();
        auto *window = net.board.findChild<QDialog *>(u"frmSeats"_s);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), u"参加者"_s);
        auto *lblState = window->findChild<QLabel *>(u"lblState"_s);
        QCOMPARE(lblState->text(), u"ルーム「卓1」：接続中"_s);
        QCOMPARE(lblState->textFormat(), Qt::PlainText);
        auto *seats = window->findChild<QListWidget *>(u"lstSeats"_s);
        QCOMPARE(seats->count(), 2);
        QCOMPARE(seats->item(1)->text(), u"<b>花子</b>"_s);
        auto *notices = window->findChild<QListWidget *>(u"lstNotice"_s);
        QCOMPARE(notices->count(), 1);
        QCOMPARE(notices->item(0)->text(), u"花子さんが入室しました。"_s);
        net.link.SetState(RoomState::Reconnecting);
        QCOMPARE(lblState->text(), u"ルーム「卓1」：再接続中…"_s);
        net.action(u"mnuDisconnect"_s)->trigger();
        QCOMPARE(lblState->text(), u"ルームに入っていません"_s);
        QCOMPARE(seats->count(), 0);
    }

    void editMenuNamesTheRoomsStep()
    {
        NetBoard net(m_prog.path());
        net.place(0, QPoint(100, 100));
        const QString own = net.action(u"mnuUndo"_s)->text();
        QVERIFY(own.startsWith(u"元に戻す"_s));
        // Out of a room the seat's texts count for nothing.
        net.link.undoText = u"元に戻す：[花子] 未設定2の配置"_s;
        net.link.editTextsChanged();
        QCOMPARE(net.action(u"mnuUndo"_s)->text(), own);

        net.connect();
        QCOMPARE(net.action(u"mnuUndo"_s)->text(), u"元に戻す：[花子] 未設定2の配置"_s);
        QCOMPARE(net.action(u"mnuRedo"_s)->text(), u"やり直し"_s);
        net.link.undoText = u"元に戻す：[R&D] 未設定3の配置"_s;
        net.link.redoText = u"やり直し：[たろう] 未設定1の配置"_s;
        net.link.editTextsChanged();
        QCOMPARE(net.action(u"mnuUndo"_s)->text(), u"元に戻す：[R&&D] 未設定3の配置"_s);
        QCOMPARE(net.action(u"mnuRedo"_s)->text(), u"やり直し：[たろう] 未設定1の配置"_s);
        net.action(u"mnuDisconnect"_s)->trigger();
        QCOMPARE(net.action(u"mnuUndo"_s)->text(), own);
    }

    void entriesAreKept()
    {
        QTemporaryDir prog;
        {
            NetBoard net(prog.path());
            const NetBoard::Seen first =
                net.connect(u" nats://game.example.org:4222 "_s, u"卓1"_s, u"たろう"_s, kPassword, false);
            QCOMPARE(first.server, QString());
            QCOMPARE(net.link.joins.size(), 1);
            QCOMPARE(net.link.joins[0].url, u"nats://game.example.org:4222"_s);
            QCOMPARE(net.link.joins[0].secret, kPassword);
            net.action(u"mnuDisconnect"_s)->trigger();
            const NetBoard::Seen second =
                net.connect(u"nats://game.example.org:4222"_s, u"卓1"_s, u"たろう"_s, QString(), false);
            QCOMPARE(second.server, u"nats://game.example.org:4222"_s);
            QCOMPARE(second.room, u"卓1"_s);
            QCOMPARE(second.player, u"たろう"_s);
            QCOMPARE(second.password, QString()); // not asked to be kept
            QVERIFY(!second.remember);
            QVERIFY(net.seams.secrets.kept.isEmpty());
        }
        const auto settings = UserSettings::Read();
        QVERIFY(settings);
        QCOMPARE(settings->value(u"room/server"_s).toString(), u"nats://game.example.org:4222"_s);
        QCOMPARE(settings->value(u"room/name"_s).toString(), u"卓1"_s);
        QCOMPARE(settings->value(u"room/player"_s).toString(), u"たろう"_s);
        QVERIFY(QFile::exists(UserSettings::FilePath()));
        QCOMPARE(filesHolding(prog.path(), kPassword), QStringList());
    }

    void rememberedPasswordGoesToTheStore()
    {
        QTemporaryDir prog;
        NetBoard net(prog.path());
        net.connect(u"tls://game.example.org:4443"_s, u"卓1"_s, u"たろう"_s, kPassword, true);
        QVERIFY(net.shown().isEmpty());
        const QString key = RoomAddressRules::SecretKey({u"tls://game.example.org:4443"_s, {}, u"たろう"_s, {}});
        QCOMPARE(net.seams.secrets.kept.value(key), kPassword);
        QCOMPARE(filesHolding(prog.path(), kPassword), QStringList());
        QVERIFY(QFile::exists(UserSettings::FilePath()));

        // The next dialog opens with it, read back from the store.
        net.action(u"mnuDisconnect"_s)->trigger();
        net.seams.secrets.calls.clear();
        const NetBoard::Seen again =
            net.connect(u"tls://game.example.org:4443"_s, u"卓1"_s, u"たろう"_s, kPassword, false);
        QCOMPARE(again.password, kPassword);
        QVERIFY(again.remember);
        // Unticked this time: the kept password goes.
        QCOMPARE(net.seams.secrets.calls, (QStringList{u"read "_s + key, u"remove "_s + key}));
        QVERIFY(net.seams.secrets.kept.isEmpty());
        QCOMPARE(filesHolding(prog.path(), kPassword), QStringList());
    }

    void noStoreKeepsNothing()
    {
        QTemporaryDir prog;
        NetBoard net(prog.path());
        net.seams.secrets.answers = false;
        net.connect(u"nats://h:4222"_s, u"卓1"_s, u"たろう"_s, kPassword, true);
        QCOMPARE(net.shown().size(), 1);
        QCOMPARE(net.shown()[0].text,
                 u"デスクトップの鍵の保管庫に届かないため、パスワードは保存しませんでした（no secret "
                 u"service）。次に接続するときにもう一度入力してください。"_s);
        QCOMPARE(net.shown()[0].icon, MessageBoxSeam::Icon::Exclamation);
        QVERIFY(net.seams.secrets.kept.isEmpty());
        // The join goes ahead with the password typed; only keeping it failed.
        QCOMPARE(net.link.joins.size(), 1);
        QCOMPARE(net.link.joins[0].secret, kPassword);
        const auto settings = UserSettings::Read();
        QVERIFY(!settings->value(u"room/rememberPassword"_s).toBool());
        QCOMPARE(settings->value(u"room/player"_s).toString(), u"たろう"_s);
        QCOMPARE(filesHolding(prog.path(), kPassword), QStringList());
    }

    void noStoreAtAll()
    {
        // A platform without a secret store: the same message, nothing kept.
        QTemporaryDir prog;
        GHMW_base base;
        ScriptedPlatform seams(prog.path());
        const Platform platform{seams.messages, seams.fileDialog, seams.drives, prog.path()};
        frmMap board(base, platform);
        FakeRoomPort link;
        board.SetRoomPort(&link);
        WhenModalShown([&](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(u"txtServer"_s)->setText(u"nats://h:4222"_s);
            dialog->findChild<QLineEdit *>(u"txtRoom"_s)->setText(u"r"_s);
            dialog->findChild<QLineEdit *>(u"txtPlayer"_s)->setText(u"p"_s);
            dialog->findChild<QLineEdit *>(u"txtPassword"_s)->setText(kPassword);
            dialog->findChild<QCheckBox *>(u"chkRemember"_s)->setChecked(true);
            dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
        });
        board.findChild<QAction *>(u"mnuConnect"_s)->trigger();
        QCOMPARE(seams.messages.shown.size(), 1);
        QVERIFY(seams.messages.shown[0].text.contains(u"パスワードは保存しませんでした"_s));
        QCOMPARE(filesHolding(prog.path(), kPassword), QStringList());
    }

    void closingLeavesTheRoom()
    {
        NetBoard net(m_prog.path());
        net.connect();
        net.board.close();
        QCOMPARE(net.link.leaves, 1);
        QCoreApplication::processEvents();
        QVERIFY(net.shown().isEmpty());
    }
};

QTEST_MAIN(frmMap_Net_test)
#include "frmMap_Net_test.moc"
