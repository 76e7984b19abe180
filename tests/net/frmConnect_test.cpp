#include "support/ScriptedSeams.h"
#include "ui/net/RoomAddressRules.h"
#include "ui/net/frmConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class frmConnect_test : public QObject {
    Q_OBJECT
private:
    // Fills the dialog's boxes and presses its connect button.
    static void fillAndConnect(frmConnect &dialog, const QString &server, const QString &room, const QString &player,
                               const QString &password = QString())
    {
        dialog.findChild<QLineEdit *>(u"txtServer"_s)->setText(server);
        dialog.findChild<QLineEdit *>(u"txtRoom"_s)->setText(room);
        dialog.findChild<QLineEdit *>(u"txtPlayer"_s)->setText(player);
        dialog.findChild<QLineEdit *>(u"txtPassword"_s)->setText(password);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    }

private slots:
    void validation_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("box");     ///< the box that takes the keys after the message; empty: accepted
        QTest::addColumn<QString>("message"); ///< what the message box says
        const QString ok = u"nats://127.0.0.1:4222"_s;
        const QString room32 = QString(32, u'r');
        const QString name32 = QString(32, u'名');

        QTest::newRow("nats") << ok << u"卓1"_s << u"たろう"_s << QString() << QString();
        QTest::newRow("tls, host name") << u"tls://game.example.org:4443"_s << u"friday-night_2"_s << u"Hanako"_s
                                        << QString() << QString();
        QTest::newRow("capital scheme") << u"NATS://host:4222"_s << u"r"_s << u"p"_s << QString() << QString();
        QTest::newRow("blanks around server and name")
            << u"  nats://host:4222 "_s << u"r"_s << u" たろう "_s << QString() << QString();
        QTest::newRow("trailing slash") << u"nats://host:4222/"_s << u"r"_s << u"p"_s << QString() << QString();
        QTest::newRow("IPv6") << u"nats://[::1]:4222"_s << u"r"_s << u"p"_s << QString() << QString();
        QTest::newRow("room of 32") << ok << room32 << u"p"_s << QString() << QString();
        QTest::newRow("name of 32, blank inside")
            << ok << u"r"_s << name32.left(30) + u" 子"_s << QString() << QString();

        QTest::newRow("server empty") << QString() << u"r"_s << u"p"_s << u"txtServer"_s
                                      << u"サーバーを入力してください。"_s;
        QTest::newRow("server blank") << u"   "_s << u"r"_s << u"p"_s << u"txtServer"_s
                                      << u"サーバーを入力してください。"_s;
        QTest::newRow("no scheme") << u"host:4222"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                   << u"サーバー「host:4222」は nats:// か tls:// で始めてください。"_s;
        QTest::newRow("http") << u"http://host:4222"_s << u"r"_s << u"p"_s << u"txtServer"_s
                              << u"サーバー「http://host:4222」は nats:// か tls:// で始めてください。"_s;
        QTest::newRow("websocket") << u"ws://host:8080"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                   << u"サーバー「ws://host:8080」は nats:// か tls:// で始めてください。"_s;
        QTest::newRow("no port") << u"nats://host"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                 << u"サーバー「nats://host」にポート番号がありません（例：nats://host:4222）。"_s;
        QTest::newRow("port 0") << u"nats://host:0"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                << u"サーバー「nats://host:0」のポート番号は1から65535までです。"_s;
        QTest::newRow("port too large") << u"nats://host:65536"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                        << u"サーバー「nats://host:65536」はアドレスとして読めません。"_s;
        QTest::newRow("port not a number") << u"nats://host:port"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                           << u"サーバー「nats://host:port」はアドレスとして読めません。"_s;
        QTest::newRow("no host") << u"nats://:4222"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                 << u"サーバー「nats://:4222」にホスト名がありません。"_s;
        QTest::newRow("scheme only") << u"nats:"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                     << u"サーバー「nats:」にホスト名がありません。"_s;
        QTest::newRow("password in the address")
            << u"nats://taro:secret@host:4222"_s << u"r"_s << u"p"_s << u"txtServer"_s
            << u"サーバーのアドレスに利用者名やパスワードを含めないでください。パスワードはパスワードの欄に入力してください。"_s;
        QTest::newRow("path") << u"nats://host:4222/room"_s << u"r"_s << u"p"_s << u"txtServer"_s
                              << u"サーバー「nats://host:4222/room」にはホスト名とポート番号だけを書いてください。"_s;
        QTest::newRow("query") << u"nats://host:4222?x=1"_s << u"r"_s << u"p"_s << u"txtServer"_s
                               << u"サーバー「nats://host:4222?x=1」にはホスト名とポート番号だけを書いてください。"_s;
        QTest::newRow("two servers") << u"nats://a:4222,nats://b:4222"_s << u"r"_s << u"p"_s << u"txtServer"_s
                                     << u"サーバー「nats://a:4222,nats://b:4222」はアドレスとして読めません。"_s;

        QTest::newRow("room empty") << ok << QString() << u"p"_s << u"txtRoom"_s << u"ルーム名を入力してください。"_s;
        QTest::newRow("room with a blank")
            << ok << u"卓 1"_s << u"p"_s << u"txtRoom"_s << u"ルーム名に空白は使えません。"_s;
        QTest::newRow("room with a full-width blank")
            << ok << u"卓　1"_s << u"p"_s << u"txtRoom"_s << u"ルーム名に空白は使えません。"_s;
        QTest::newRow("room with a tab") << ok << u"卓\t1"_s << u"p"_s << u"txtRoom"_s
                                         << u"ルーム名に空白は使えません。"_s;
        QTest::newRow("room, trailing blank")
            << ok << u"卓1 "_s << u"p"_s << u"txtRoom"_s << u"ルーム名に空白は使えません。"_s;
        QTest::newRow("room with a dot") << ok << u"a.b"_s << u"p"_s << u"txtRoom"_s
                                         << u"ルーム名に「.」は使えません。サーバーが名前の区切りに使う文字です。"_s;
        QTest::newRow("room with *")
            << ok << u"a*"_s << u"p"_s << u"txtRoom"_s
            << u"ルーム名に「*」は使えません。「*」と「>」はサーバーがワイルドカードに使う文字です。"_s;
        QTest::newRow("room with >")
            << ok << u">"_s << u"p"_s << u"txtRoom"_s
            << u"ルーム名に「>」は使えません。「*」と「>」はサーバーがワイルドカードに使う文字です。"_s;
        QTest::newRow("room with /") << ok << u"a/b"_s << u"p"_s << u"txtRoom"_s << u"ルーム名に「/」は使えません。"_s;
        QTest::newRow("room with \\") << ok << u"a\\b"_s << u"p"_s << u"txtRoom"_s
                                      << u"ルーム名に「\\」は使えません。"_s;
        QTest::newRow("room with a control character")
            << ok << u"a\u0007b"_s << u"p"_s << u"txtRoom"_s << u"ルーム名に制御文字は使えません。"_s;
        QTest::newRow("room of 33") << ok << room32 + u"r"_s << u"p"_s << u"txtRoom"_s
                                    << u"ルーム名は32文字までにしてください（いまは33文字です）。"_s;

        QTest::newRow("name empty") << ok << u"r"_s << QString() << u"txtPlayer"_s
                                    << u"プレイヤー名を入力してください。"_s;
        QTest::newRow("name blank") << ok << u"r"_s << u" 　 "_s << u"txtPlayer"_s
                                    << u"プレイヤー名を入力してください。"_s;
        QTest::newRow("name of 33") << ok << u"r"_s << name32 + u"x"_s << u"txtPlayer"_s
                                    << u"プレイヤー名は32文字までにしてください（いまは33文字です）。"_s;
        QTest::newRow("name with a tab") << ok << u"r"_s << u"た\tろう"_s << u"txtPlayer"_s
                                         << u"プレイヤー名に制御文字は使えません。"_s;

        // The first fault found is the one told: the server's before the room's.
        QTest::newRow("all wrong") << u"host"_s << u"a.b"_s << QString() << u"txtServer"_s
                                   << u"サーバー「host」は nats:// か tls:// で始めてください。"_s;
    }
    void validation()
    {
        QFETCH(QString, server);
        QFETCH(QString, room);
        QFETCH(QString, player);
        QFETCH(QString, box);
        QFETCH(QString, message);
        ScriptedPlatform seams{QString()};
        frmConnect dialog({}, seams.platform);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        fillAndConnect(dialog, server, room, player, u"pw"_s);
        if (box.isEmpty()) {
            QVERIFY(seams.messages.shown.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(dialog.Result());
            const RoomAddress &address = dialog.Result()->address;
            QCOMPARE(address.url, server.trimmed());
            QCOMPARE(address.room, room);
            QCOMPARE(address.player, player.trimmed());
            QCOMPARE(address.secret, u"pw"_s);
        } else {
            QCOMPARE(seams.messages.shown.size(), 1);
            QCOMPARE(seams.messages.shown[0].text, message);
            QCOMPARE(seams.messages.shown[0].title, u"ネット対戦：接続"_s);
            QCOMPARE(seams.messages.shown[0].icon, MessageBoxSeam::Icon::Exclamation);
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.Result());
            QCOMPARE(QApplication::focusWidget()->objectName(), box);
        }
    }

    void opensOnThePreset()
    {
        ScriptedPlatform seams{QString()};
        RoomSettings::Preset preset;
        preset.address = {u"tls://h:4443"_s, u"卓"_s, u"花子"_s, u"kept"_s};
        preset.remember = true;
        frmConnect dialog(preset, seams.platform);
        dialog.show();
        QCOMPARE(dialog.findChild<QLineEdit *>(u"txtServer"_s)->text(), u"tls://h:4443"_s);
        QCOMPARE(dialog.findChild<QLineEdit *>(u"txtRoom"_s)->text(), u"卓"_s);
        QCOMPARE(dialog.findChild<QLineEdit *>(u"txtPlayer"_s)->text(), u"花子"_s);
        auto *password = dialog.findChild<QLineEdit *>(u"txtPassword"_s);
        QCOMPARE(password->text(), u"kept"_s);
        // The password is never shown.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto *remember = dialog.findChild<QCheckBox *>(u"chkRemember"_s);
        QCOMPARE(remember->text(), u"パスワードを保存する"_s);
        QVERIFY(remember->isChecked());
        remember->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        QVERIFY(dialog.Result());
        QVERIFY(!dialog.Result()->remember);
    }

    void cancelDecidesNothing()
    {
        ScriptedPlatform seams{QString()};
        frmConnect dialog({}, seams.platform);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QLineEdit *>(u"txtServer"_s)->setText(u"nats://h:4222"_s);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.Result());
        QVERIFY(seams.messages.shown.isEmpty());
    }

    void secretKeyIsThePlayersOnTheServer()
    {
        // One password a player and server, whatever the room.
        const RoomAddress a{u"nats://h:4222"_s, u"卓1"_s, u"たろう"_s, u"x"_s};
        const RoomAddress b{u"nats://h:4222"_s, u"卓2"_s, u"たろう"_s, u"y"_s};
        const RoomAddress c{u"nats://h:4222"_s, u"卓1"_s, u"花子"_s, u"x"_s};
        QCOMPARE(RoomAddressRules::SecretKey(a), RoomAddressRules::SecretKey(b));
        QVERIFY(RoomAddressRules::SecretKey(a) != RoomAddressRules::SecretKey(c));
        QVERIFY(!RoomAddressRules::SecretKey(a).contains(u"x"_s));
    }
};

QTEST_MAIN(frmConnect_test)
#include "frmConnect_test.moc"
