/*
 * Opens a new board window in each test and checks what it shows at startup, how its buttons, menu
 * items and shortcuts behave, and the ways it can be ended. A function whose name ends in _data
 * fills the rows, and Qt Test then runs the function of the same name once per row. The base, the
 * scripted seams and the board are built anew for each run, while the temporary program folder is
 * shared by them all. Controls are looked up by object name, so renaming one in the window fails
 * here at run time, not when compiling.
 */
#include "core/common/KeyMapping.h"
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class frmMap_test : public QObject {
    Q_OBJECT
private:
    // One folder for the whole run, removed with the test object. A file left in it by one test is
    // seen by the later ones, and endingPaths() needs it to hold no GHCF.ini.
    QTemporaryDir m_prog;

private slots:
    void pieceListAfterStartup()
    {
        BoardDriver w(m_prog.path());
        // The names bind to the driver's members by position, not by name, and stay valid only as
        // long as w lives.
        auto &[base, seams, board] = w;
        auto *list = board.findChild<QListWidget *>(u"lstMech"_s);
        // QVERIFY returns from the function on failure, so a missing list ends the test before it
        // is dereferenced below.
        QVERIFY(list);
        QCOMPARE(list->count(), 24);
        // Rows count from 0 but the names from 1: row 0 reads 未設定1 and row 23 reads 未設定24.
        for (int i = 0; i < 24; ++i)
            QCOMPARE(list->item(i)->text(), u"未設定"_s + QString::number(i + 1));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(board.windowTitle(), u"Gearhold Ver.1.21β"_s);
        // The base keeps the folder with a trailing slash, which QTemporaryDir::path() does not
        // give.
        QCOMPARE(base.gsFolder, m_prog.path() + u'/');
        QCOMPARE(board.pos(), QPoint(0, 0));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("cmdMap") << u"cmdMap"_s << u"マップ選択"_s << u"バトルに使用するマップを選択します。"_s;
        QTest::newRow("cmdEnd") << u"cmdEnd"_s << u"状況終了"_s << u"このソフトを終了させます。"_s;
        QTest::newRow("cmdSave") << u"cmdSave"_s << u"盤面保存"_s << u"現在の盤面を保存します。"_s;
        QTest::newRow("cmdLoad") << u"cmdLoad"_s << u"盤面再現"_s << u"以前の盤面を読み出します。"_s;
        QTest::newRow("cmdMill") << u"cmdMill"_s << u"捻り消去"_s << u"機体の捻りのマーカーを全て消去します。"_s;
        QTest::newRow("cmdPoint") << u"cmdPoint"_s << u"向き消去"_s << u"機体の向きのマーカーを全て消去します。"_s;
        QTest::newRow("cmdClear") << u"cmdClear"_s << u"全駒片付け"_s << u"マップ上の全ての駒を片付けます。"_s;
        QTest::newRow("cmdErase") << u"cmdErase"_s << u"指定駒片付け"_s << u"指定した駒をマップ上から片付けます。"_s;
        QTest::newRow("cmdName") << u"cmdName"_s << u"名前変更"_s << u"リスト内の任意の機体の名前を変更します。"_s;
        // A null QString compares equal to an empty one, so this row states that the button has no
        // tool tip; cmdDamage is the same.
        QTest::newRow("cmdSet") << u"cmdSet"_s << u"フォルダ設定"_s << QString();
        QTest::newRow("cmdRegist") << u"cmdRegist"_s << u"機体登録"_s << u"機体にメックのデータを登録します。"_s;
        QTest::newRow("cmdData") << u"cmdData"_s << u"データ参照"_s << u"機体データを参照します。"_s;
        QTest::newRow("cmdDamage") << u"cmdDamage"_s << u"損害適用"_s << QString();
        // The captions of this row and the next are full-width signs; an ASCII plus or minus would
        // not match.
        QTest::newRow("cmdPlus") << u"cmdPlus"_s << u"＋"_s << u"ターンをカウントします。"_s;
        QTest::newRow("cmdMinus") << u"cmdMinus"_s << u"－"_s << u"ターン数をひとつ戻します。"_s;
    }
    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        auto *button = board.findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), toolTip);
    }

    void startState()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        QCOMPARE(board.findChild<QLineEdit *>(u"txtR"_s)->text(), u"Start"_s);
        QVERIFY(!board.findChild<QLineEdit *>(u"txtR"_s)->isEnabled());
        // No turn has been counted yet, so there is none to take back.
        QVERIFY(!board.findChild<QPushButton *>(u"cmdMinus"_s)->isEnabled());
        QCOMPARE(board.findChild<QLabel *>(u"lblHeat"_s)->text(), u"熱状態表"_s);
        QCOMPARE(board.findChild<QScrollBar *>(u"vsMap"_s)->maximum(), 100);
        QCOMPARE(board.findChild<QScrollBar *>(u"hsMap"_s)->pageStep(), 5);
    }

    // Every control of the client area is shown whole.
    void clientAreaHoldsEveryControl()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        board.show();
        QWidget *client = board.centralWidget();
        // Only direct children are taken, because geometry() is relative to the parent and can be
        // compared with the client's rect() for them alone. This w hides the driver of the same
        // name inside the loop.
        for (QWidget *w : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(client))
                continue;
            QVERIFY2(client->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("button");
        // The body expects frmDirSet on both passes, so only a pair that opens that dialog can be
        // added as a row.
        QTest::newRow("mnuSet") << u"mnuSet"_s << u"cmdSet"_s;
    }
    // A menu item runs the same handler as its button: here both open the folder dialog.
    void menuItems()
    {
        QFETCH(QString, menu);
        QFETCH(QString, button);
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        board.show();
        for (int pass = 0; pass < 2; ++pass) {
            QString opened;
            // Set up before the trigger, since a modal dialog holds the calling code until it is
            // closed. If no dialog comes, opened stays empty and the comparison fails.
            WhenModalShown([&opened](QWidget *dialog) {
                opened = dialog->objectName();
                dialog->close();
            });
            if (pass == 0)
                board.findChild<QAction *>(menu)->trigger();
            else
                board.findChild<QPushButton *>(button)->click();
            QCOMPARE(opened, u"frmDirSet"_s);
        }
    }

    void captionsOfMenus()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        const QList<std::pair<QString, QString>> items{
            {u"mnuMap"_s, u"マップ選択"_s},   {u"mnuSave"_s, u"盤面保存"_s},      {u"mnuLoad"_s, u"盤面再現"_s},
            {u"mnuEnd"_s, u"状況終了"_s},     {u"mnuMill"_s, u"捻り消去"_s},      {u"mnuPoint"_s, u"向き消去"_s},
            {u"mnuClear"_s, u"全駒片付け"_s}, {u"mnuErase"_s, u"指定駒片付け"_s}, {u"mnuName"_s, u"名前変更"_s},
            {u"mnuSet"_s, u"フォルダ設定"_s}, {u"mnuRegist"_s, u"機体登録"_s},    {u"mnuData"_s, u"データ参照"_s},
            {u"mnuDamage"_s, u"損害適用"_s}};
        for (const auto &[name, caption] : items) {
            auto *action = board.findChild<QAction *>(name);
            // The loop has no row tags, so the message names the action that is missing.
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->text(), caption);
        }
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("dialogTitle"); // the file dialog the keys open
        QTest::newRow("map selection") << u"mnuMap"_s << QKeySequence(Qt::CTRL | Qt::Key_M) << u"戦闘マップ選択"_s;
        QTest::newRow("save") << u"mnuSave"_s << QKeySequence(Qt::CTRL | Qt::Key_S) << u"盤面ログファイル保存"_s;
        QTest::newRow("restore") << u"mnuLoad"_s << QKeySequence(Qt::CTRL | Qt::Key_O) << u"盤面ログファイル選択"_s;
    }
    // The usual keys run the menu items, shown beside their unchanged captions, also while the
    // map has the keys; none is a key the board itself answers.
    void shortcuts()
    {
        QFETCH(QString, menu);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, dialogTitle);
        // The board takes the other two, so they are declared first and outlive it.
        GHMW_base base;
        ScriptedPlatform seams(m_prog.path());
        frmMap board(base, seams.platform);
        auto *action = board.findChild<QAction *>(menu);
        QCOMPARE(action->shortcut(), keys);
        // Qt treats text after a tab in an action's text as a shortcut label, so the caption must
        // not carry one.
        QVERIFY(!action->text().contains(u'\t'));
        const QKeyCombination combination = keys[0];
        QCOMPARE(combination.keyboardModifiers(), Qt::ControlModifier);
        const int virtualKey = ToVirtualKey(combination.key(), Qt::NoModifier).KeyCode;
        // The board's direction keys, then the heat pointer's (Up, Down, keypad 7, 8, plus, minus).
        for (const int boardKey :
             {12, 34, 35, 37, 39, 40, 49, 50, 51, 52, 53, 54, 97, 98, 99, 100, 101, 102, 103, 104, 38, 107, 109})
            QVERIFY(virtualKey != boardKey);

        board.show();
        board.activateWindow();
        // Qt runs a window's shortcuts only while that window is active.
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QWidget *picMap = board.findChild<QWidget *>(u"picMap"_s);
        picMap->setFocus();
        QTest::keyClick(picMap, combination.key(), Qt::ControlModifier);
        // Shows that the keys ran the item once, and guards the index on the next line.
        QCOMPARE(seams.fileDialog.calls.size(), 1);
        QCOMPARE(seams.fileDialog.calls[0].request.title, dialogTitle);
        QCOMPARE(base.board().state, BoardState()); // the start board, untouched
    }

    void endingPaths_data()
    {
        QTest::addColumn<int>("path");
        // The numbers select the cases in endingPaths(); a row without a case would leave the
        // window open and fail.
        QTest::newRow("escape") << 0;
        QTest::newRow("end button") << 1;
        QTest::newRow("menu item") << 2;
        QTest::newRow("close box") << 3;
    }
    void endingPaths()
    {
        QFETCH(int, path);
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        board.activateWindow();
        switch (path) {
        case 0:
            // Escape goes to the piece list, not to the window, so it must work from a focused
            // control too.
            QTest::keyClick(board.findChild<QListWidget *>(u"lstMech"_s), Qt::Key_Escape);
            break;
        case 1:
            board.findChild<QPushButton *>(u"cmdEnd"_s)->click();
            break;
        case 2:
            board.findChild<QAction *>(u"mnuEnd"_s)->trigger();
            break;
        case 3:
            board.close();
            break;
        }
        QVERIFY(!board.isVisible());
        // Ending the program asks nothing and, as the next line checks, writes no settings file on
        // any of the four paths.
        QVERIFY(seams.messages.shown.isEmpty());
        QVERIFY(!QFile::exists(m_prog.path() + u"/GHCF.ini"_s));
    }
};

// Widgets need the QApplication that this macro creates. The moc file is included because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(frmMap_test)
#include "frmMap_test.moc"
