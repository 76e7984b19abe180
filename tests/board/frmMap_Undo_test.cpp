#include "support/BoardDriver.h"

#include "../damage/DamageFixture.h"
#include "core/boardlog/Autosave.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/boardlog/GameRecord.h"
#include "core/common/TextFile.h"
#include "core/damage/DamageRules.h"
#include "ui/board/MapSurface.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The board window shown and active, so that its keys reach it as a user's do.
struct Shown : BoardFixture {
    Shown()
    {
        board.show();
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
    }
    /// Undo (or redo) by its key on the map, or by its menu item.
    void undo(bool byMenu)
    {
        if (byMenu)
            action(u"mnuUndo"_s)->trigger();
        else
            key(Qt::Key_Z, Qt::ControlModifier);
    }
    void redo(bool byMenu, bool shiftZ = false)
    {
        if (byMenu)
            action(u"mnuRedo"_s)->trigger();
        else if (shiftZ)
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            key(Qt::Key_Y, Qt::ControlModifier);
    }
    QString undoText() { return action(u"mnuUndo"_s)->text(); }
    QString redoText() { return action(u"mnuRedo"_s)->text(); }
    QStringList record() { return RecordTexts(base.session.record()); }
    QPushButton *counter(int i) { return control<QPushButton>(u"cmdMech_%1"_s.arg(i)); }
};

} // namespace

class frmMap_Undo_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Twips::SetLogicalDpi(144); }

    // The edit menu comes after the menus of the board and names the step it would take.
    void editMenu()
    {
        Shown f;
        const QList<QAction *> menus = f.board.menuBar()->actions();
        QVERIFY(menus.size() >= 4);
        QCOMPARE(menus[3]->text(), u"編集"_s);
        QCOMPARE(f.undoText(), u"元に戻す"_s);
        QCOMPARE(f.redoText(), u"やり直し"_s);
        QVERIFY(!f.action(u"mnuUndo"_s)->isEnabled());
        QVERIFY(!f.action(u"mnuRedo"_s)->isEnabled());
        QCOMPARE(f.action(u"mnuRecord"_s)->text(), u"行動記録"_s);
        f.place(0, QPoint(60, 80));
        QCOMPARE(f.undoText(), u"元に戻す：未設定1の配置"_s);
        QVERIFY(f.action(u"mnuUndo"_s)->isEnabled());
        // A name is shown as it is, an "&" included.
        EditBoard(f.base, [&](Board &b) { b.names[1] = u"A&B"_s; });
        f.place(1, QPoint(160, 80));
        QCOMPARE(f.undoText(), u"元に戻す：A&&Bの配置"_s);
    }

    void misplacedPiece_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<bool>("shiftZ");
        QTest::newRow("Ctrl+Z, Ctrl+Y") << false << false;
        QTest::newRow("Ctrl+Z, Ctrl+Shift+Z") << false << true;
        QTest::newRow("edit menu") << true << false;
    }
    // A second click on the map gathers the markers under the piece: undo brings the piece and
    // its facing back, redo the misplaced piece again.
    void misplacedPiece()
    {
        QFETCH(bool, byMenu);
        QFETCH(bool, shiftZ);
        Shown f;
        f.place(0, QPoint(60, 80));
        f.key(Qt::Key_3);
        const Board placed = f.base.board();
        const QByteArray placedLog = f.boardBytes();
        f.place(0, QPoint(400, 300));
        const Board misplaced = f.base.board();
        QCOMPARE(f.undoText(), u"元に戻す：未設定1の配置"_s);

        f.undo(byMenu);
        QCOMPARE(f.base.board(), placed);
        QCOMPARE(f.boardBytes(), placedLog);
        QCOMPARE(f.counter(0)->pos(), QPoint(Twips::ToPixels(placed.state.pieces[0].counter.Left),
                                             Twips::ToPixels(placed.state.pieces[0].counter.Top)));
        QCOMPARE(f.undoText(), u"元に戻す：未設定1の向き"_s);
        QCOMPARE(f.redoText(), u"やり直し：未設定1の配置"_s);
        // The autosave follows the undo.
        QCOMPARE(ContentOf(Autosave::PathIn(f.prog.path())), placedLog);

        f.redo(byMenu, shiftZ);
        QCOMPARE(f.base.board(), misplaced);
        QVERIFY(!f.action(u"mnuRedo"_s)->isEnabled());
        QCOMPARE(f.record().last(), u"Start やり直し：未設定1を配置"_s);
    }

    // 全駒片付け clears the board; one undo puts every piece back where it stood.
    void clearAll()
    {
        Shown f;
        for (int p = 0; p < 3; ++p)
            f.place(p, QPoint(60 + p * 90, 80 + p * 70));
        const QByteArray before = f.boardBytes();
        f.button(u"cmdClear"_s)->click();
        QVERIFY(f.counter(1)->isHidden());
        QCOMPARE(f.undoText(), u"元に戻す：全駒片付け"_s);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.boardBytes(), before);
        for (int p = 0; p < 3; ++p)
            QVERIFY(f.counter(p)->isVisible());
        QCOMPARE(f.record().last(), u"Start 取り消し：全駒片付け"_s);
    }

    // A damage press on the wrong location is taken back from inside the damage dialog: the
    // unit record is as it was and the dialog goes on over it; the report list keeps its lines.
    void wrongLocationInsideTheDamageDialog()
    {
        Shown f;
        Register(f.base, 0);
        f.base.session.reset(f.base.board());
        const MechRecord before = f.base.board().gMech.at(0);
        MechRecord afterHit;
        int reportLines = 0;
        f.inDamageDialog([&](QWidget *dialog) {
            dialog->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), dialog);
            dialog->findChild<QComboBox *>(u"cboWeapon"_s)->setCurrentIndex(9); // Auto Canon 20
            dialog->findChild<QComboBox *>(u"cboParts"_s)->setCurrentIndex(7);  // right arm, wrongly
            auto *apply = dialog->findChild<QPushButton *>(u"cmdApply"_s);
            QTest::mouseClick(apply, Qt::LeftButton);
            afterHit = f.base.board().gMech.at(0);
            reportLines = dialog->findChild<QListWidget *>(u"lstDmgRep"_s)->count();
            QTest::keyClick(apply, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(f.base.board().gMech.at(0), before);
            QCOMPARE(dialog->findChild<QListWidget *>(u"lstDmgRep"_s)->count(), reportLines);
            // The message no longer speaks of the press taken back.
            QCOMPARE(dialog->findChild<QLabel *>(u"lblMsg"_s)->text(), DamageRules::WeaponHint(9));
            // Redo inside the dialog, then undo again: the dialog follows each time.
            QTest::keyClick(apply, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(f.base.board().gMech.at(0), afterHit);
            QTest::keyClick(apply, Qt::Key_Z, Qt::ControlModifier);
        });
        QVERIFY(afterHit != before);
        QCOMPARE(f.base.board().gMech.at(0), before);
        QCOMPARE(f.redoText(), u"やり直し：未設定1の損害適用"_s);
        QCOMPARE(f.record().first(), u"Start 未設定1：AC20 20点を右腕へ（右腕装甲 10→0、右腕中枢 10→0）"_s);
        QCOMPARE(f.record().last(), u"Start 取り消し：未設定1：AC20 20点を右腕へ（右腕装甲 10→0、右腕中枢 10→0）"_s);
    }

    // A registration over a piece is taken back inside the registration dialog, whose list
    // of registered pieces follows at once.
    void registrationInsideItsDialog()
    {
        Shown f;
        QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES "/GHUD.txt"), f.prog.filePath(u"GHUD.txt"_s)));
        WhenModalShown([&](QWidget *dialog) {
            dialog->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), dialog);
            auto *registered = dialog->findChild<QComboBox *>(u"cboRegist"_s);
            auto *regist = dialog->findChild<QPushButton *>(u"cmdRegist"_s);
            QTest::mouseClick(regist, Qt::LeftButton);
            QCOMPARE(registered->itemText(0), u"登録済"_s);
            QVERIFY(IsRegistered(f.base.board().gMech.at(0)));
            QTest::keyClick(regist, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(registered->itemText(0), u"未登録"_s);
            QVERIFY(!IsRegistered(f.base.board().gMech.at(0)));
            QTest::keyClick(regist, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(registered->itemText(0), u"登録済"_s);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        f.button(u"cmdRegist"_s)->click();
        QVERIFY(IsRegistered(f.base.board().gMech.at(0)));
        QCOMPARE(f.undoText(), u"元に戻す：未設定1の機体登録"_s);
    }

    // A whole restore is one step: undo gives back the board before it, log byte for byte.
    void restore()
    {
        Shown f;
        f.place(2, QPoint(60, 80));
        const QByteArray before = f.boardBytes();
        BoardDriver other(f.prog.path());
        EditBoard(other.base, [&](Board &b) { b.state.pieces.edit(5).counter = {1200, 900, false}; });
        EditBoard(other.base, [&](Board &b) { b.names[5] = u"六号機"_s; });
        EditBoard(other.base, [&](Board &b) { b.turn = 4; });
        const QString log = f.logs.filePath(u"game.log"_s);
        WriteFile(log, other.boardBytes());
        f.restore(log);
        const QByteArray restored = f.boardBytes();
        QCOMPARE(f.lstMech()->item(5)->text(), u"六号機"_s);
        QCOMPARE(f.undoText(), u"元に戻す：盤面再現"_s);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.boardBytes(), before);
        QCOMPARE(f.lstMech()->item(5)->text(), u"未設定6"_s);
        QCOMPARE(f.txtR()->text(), u"Start"_s);
        f.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.txtR()->text(), u"4R"_s);
        QCOMPARE(f.boardBytes(), restored);
    }

    // Undoing a map selection shows the earlier map from its file; a file gone by then is
    // reported and the rest of the step still comes back.
    void mapSelection()
    {
        Shown f;
        const QString first = WritePicture(f.maps.path(), u"first.jpg"_s, 800, 700);
        const QString second = WritePicture(f.maps.path(), u"second.jpg"_s, 600, 500);
        f.selectMap(first);
        f.selectMap(second);
        QCOMPARE(f.undoText(), u"元に戻す：マップ選択"_s);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(!f.picMap()->IsLoading());
        QCOMPARE(f.base.board().mapFile, first);
        QCOMPARE(f.picMap()->PictureSize(), QSize(800, 700));
        QVERIFY(f.shown().isEmpty());

        QFile::remove(second);
        f.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.base.board().mapFile, second);
        QCOMPARE(f.shown().size(), 1);
        QCOMPARE(f.shown()[0].title, u"マップ選択"_s);
        QVERIFY(f.shown()[0].text.contains(u"second.jpg"_s));
        QCOMPARE(f.picMap()->PictureSize(), QSize(800, 700));
    }

    // Undoing the first map selection shows no map again, as at the start; redo shows it.
    void firstMapSelection()
    {
        Shown f;
        const QString first = WritePicture(f.maps.path(), u"first.jpg"_s, 800, 700);
        f.selectMap(first);
        QTRY_VERIFY(!f.picMap()->IsLoading());
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.base.board().mapFile, QString());
        QVERIFY(f.picMap()->PictureSize().isEmpty());
        QCOMPARE(f.picMap()->Height, 26700.f);
        f.key(Qt::Key_Y, Qt::ControlModifier);
        QTRY_VERIFY(!f.picMap()->IsLoading());
        QCOMPARE(f.base.board().mapFile, first);
        QCOMPARE(f.picMap()->PictureSize(), QSize(800, 700));
        QVERIFY(f.shown().isEmpty());
    }

    // The record goes beside a saved log and comes back with it.
    void recordBesideTheLog()
    {
        Shown f;
        f.place(0, QPoint(60, 80));
        f.button(u"cmdPlus"_s)->click();
        const QString log = f.logs.filePath(u"game1.log"_s);
        f.save(log);
        const QStringList lines{u"Start 未設定1を配置"_s, u"1R ターンを1Rへ"_s};
        QCOMPARE(ContentOf(f.logs.filePath(u"game1.record.txt"_s)), TextFile::EncodeLines(lines));

        Shown g;
        g.restore(log);
        QCOMPARE(g.record(), lines + QStringList{u"1R 盤面再現：game1.log"_s});
        QCOMPARE(ContentOf(GameRecord::PathFor(Autosave::PathIn(g.prog.path()))), TextFile::EncodeLines(g.record()));
    }

    // The record window: newest last, filtered by piece, copied and saved as shown.
    void recordWindow()
    {
        Shown f;
        f.place(0, QPoint(60, 80));
        f.place(1, QPoint(160, 80));
        f.key(Qt::Key_4);
        f.action(u"mnuRecord"_s)->trigger();
        auto *window = f.board.findChild<QWidget *>(u"frmRecord"_s);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), u"行動記録"_s);
        // The list shows the record through a model, a line a row.
        auto *list = window->findChild<QListView *>(u"lstRecord"_s);
        QVERIFY(list && list->model());
        struct Rows {
            QAbstractItemModel *model;
            int count() const { return model->rowCount(); }
            struct Row {
                QModelIndex at;
                QString text() const { return at.data().toString(); }
            };
            std::optional<Row> item(int row) const { return Row{model->index(row, 0)}; }
        } rows{list->model()};
        QCOMPARE(rows.count(), 3);
        QCOMPARE(rows.item(2)->text(), u"Start 未設定2の向きを4へ"_s);
        // It follows the board while it is open, and takes the undo keys itself.
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows.count(), 4);
        QCOMPARE(rows.item(3)->text(), u"Start 取り消し：未設定2の向きを4へ"_s);

        window->findChild<QComboBox *>(u"cboPiece"_s)->setCurrentIndex(1);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.item(0)->text(), u"Start 未設定1を配置"_s);
        QTest::mouseClick(window->findChild<QPushButton *>(u"cmdCopy"_s), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), u"Start 未設定1を配置"_s);

        const QString path = f.logs.filePath(u"story.txt"_s);
        f.seams.fileDialog.choices = {path};
        QTest::mouseClick(window->findChild<QPushButton *>(u"cmdSave"_s), Qt::LeftButton);
        QCOMPARE(f.calls().last().request.title, u"行動記録保存"_s);
        QCOMPARE(ContentOf(path), TextFile::EncodeLines({u"Start 未設定1を配置"_s}));
    }
};

QTEST_MAIN(frmMap_Undo_test)
#include "frmMap_Undo_test.moc"
