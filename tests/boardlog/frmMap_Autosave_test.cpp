#include "../board/BoardWorld.h"

#include "core/boardlog/BoardLogFormat.h"
#include "support/ModalDriver.h"
#include "ui/board/HeatScale.h"
#include "ui/board/MapSurface.h"
#include "ui/widgets/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A registered unit on piece p, as the damage dialog needs it.
void registerUnit(GHMW_base &base, int p)
{
    Board board = base.board();
    MechRecord &m = board.gMech.edit(p);
    m.sID = u"TST-1A"_s;
    m.sName = u"テストメック"_s;
    m.iWeight = 50;
    m.iArmorMax.fill(10);
    m.iStructMax.fill(10);
    m.iArmor = m.iArmorMax;
    m.iStruct = m.iStructMax;
    m.iWeapon[0] = 2; // medium laser, right arm
    m.iWeaponPart[0] = 7;
    m.iWeapon[1] = kEquipmentEnd;
    m.sStatus = u"良好"_s;
    base.session.amend(board);
}

struct Fixture : BoardFixture {
    BoardDriver &w = *this;

    Fixture() { w.board.show(); }

    QString autosavePath() const { return prog.filePath(u"autosave.log"_s); }

    QStringList names() { return w.base.board().names; }

    void rename(int piece, const QString &name)
    {
        lstMech()->setCurrentRow(piece);
        WhenModalShown([&](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(u"txtName"_s)->setText(name);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        });
        button(u"cmdName"_s)->click();
    }

    /// A medium laser hit on piece 0's right arm, through the real damage dialog.
    void damage()
    {
        WhenModalShown([](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cboFor"_s)->setCurrentIndex(0);
            dialog->findChild<QComboBox *>(u"cboWeapon"_s)->setCurrentIndex(3);
            dialog->findChild<QComboBox *>(u"cboParts"_s)->setCurrentIndex(7);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdApply"_s), Qt::LeftButton);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        button(u"cmdDamage"_s)->click();
    }

    /// The first catalogue design registered to piece 0 through the real dialog.
    void registerFromCatalog()
    {
        QFile::copy(QStringLiteral(GH_EXAMPLES "/GHUD.txt"), prog.filePath(u"GHUD.txt"_s));
        WhenModalShown([](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cbolist"_s)->setCurrentIndex(0);
            dialog->findChild<QComboBox *>(u"cboData"_s)->setCurrentIndex(0);
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdRegist"_s), Qt::LeftButton);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        button(u"cmdRegist"_s)->click();
    }

    /// Runs one board action by name; see the test rows.
    void act(const QString &action)
    {
        if (action == u"place")
            place(0, QPoint(60, 80));
        else if (action == u"facing key")
            key(Qt::Key_2);
        else if (action == u"twist key")
            key(Qt::Key_Left);
        else if (action == u"damage")
            damage();
        else if (action == u"register")
            registerFromCatalog();
        else if (action == u"rename")
            rename(0, u"先鋒"_s);
        else if (action == u"map") {
            w.selectMap(WritePicture(logs.path(), u"map.jpg"_s, 300, 200));
        } else
            button(action)->click();
    }
};

} // namespace

class frmMap_Autosave_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Twips::SetLogicalDpi(144); }

    // The start board is no change: the previous run's autosave stays, also through a handler
    // that changes nothing.
    void startIsNoChange()
    {
        QTemporaryDir prog;
        const QByteArray previousRun = "C:\\maps\\forest.jpg,9\r\n";
        WriteFile(prog.filePath(u"autosave.log"_s), previousRun);
        BoardWorld w(prog.path());
        w.seams.fileDialog.choices = {std::nullopt};
        w.board.findChild<QPushButton *>(u"cmdMap"_s)->click(); // cancelled: a message and no change
        QCOMPARE(w.seams.messages.shown.size(), 1);
        QCOMPARE(ContentOf(prog.filePath(u"autosave.log"_s)), previousRun);
    }

    void changeIsKept_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("action");
        const QStringList placed{u"place"_s};
        QTest::newRow("placing") << QStringList() << u"place"_s;
        QTest::newRow("facing key") << placed << u"facing key"_s;
        QTest::newRow("twist key") << placed << u"twist key"_s;
        QTest::newRow("put one away") << placed << u"cmdErase"_s;
        QTest::newRow("put all away") << placed << u"cmdClear"_s;
        QTest::newRow("twists away") << QStringList{u"place"_s, u"twist key"_s} << u"cmdMill"_s;
        QTest::newRow("facings away") << QStringList{u"place"_s, u"facing key"_s} << u"cmdPoint"_s;
        QTest::newRow("turn +") << QStringList() << u"cmdPlus"_s;
        QTest::newRow("turn -") << QStringList{u"cmdPlus"_s, u"cmdPlus"_s} << u"cmdMinus"_s;
        QTest::newRow("rename") << placed << u"rename"_s;
        QTest::newRow("map selection") << QStringList() << u"map"_s;
        QTest::newRow("registration") << placed << u"register"_s;
        QTest::newRow("damage") << placed << u"damage"_s;
    }
    // Each changing handler leaves the board in autosave.log, and restoring that file in a
    // fresh run gives the same board.
    void changeIsKept()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, action);
        Fixture f;
        registerUnit(f.w.base, 0);
        // A map at its stored path, so that the restore below asks nothing.
        f.w.selectMap(WritePicture(f.logs.path(), u"base.jpg"_s, 400, 300));
        for (const QString &step : setup)
            f.act(step);
        QFile::remove(f.autosavePath());
        const QByteArray before = f.boardBytes();
        f.act(action);
        QVERIFY(f.w.seams.messages.shown.isEmpty());
        QVERIFY2(f.boardBytes() != before, "the action changed nothing");
        QCOMPARE(ContentOf(f.autosavePath()), f.boardBytes());

        Fixture restored;
        restored.w.restore(f.autosavePath());
        QVERIFY(restored.w.seams.messages.shown.isEmpty());
        QCOMPARE(restored.boardBytes(), f.boardBytes());
        // The log holds the pieces on the board, and those whole.
        for (int p = 0; p < kPieceCount; ++p) {
            if (f.w.base.board().state.pieces[p].counter.PutAway)
                continue;
            QCOMPARE(restored.w.base.board().state.pieces[p], f.w.base.board().state.pieces[p]);
            QCOMPARE(restored.names()[p], f.names()[p]);
            QCOMPARE(restored.w.base.board().gMech[p], f.w.base.board().gMech[p]);
        }
    }

    void noChangeWritesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("heat key") << u"heat"_s;
        QTest::newRow("counter click") << u"cmdMech_0"_s;
        QTest::newRow("key without a direction") << u"up arrow"_s;
        QTest::newRow("data view") << u"cmdData"_s;
        QTest::newRow("save") << u"cmdSave"_s;
        QTest::newRow("cancelled restore") << u"cmdLoad"_s;
        QTest::newRow("cancelled map selection") << u"cmdMap"_s;
        QTest::newRow("rename cancelled") << u"rename cancelled"_s;
    }
    // A handler that leaves the board as it was writes nothing: the file, replaced behind the
    // program's back, stays as it is.
    void noChangeWritesNothing()
    {
        QFETCH(QString, action);
        Fixture f;
        f.place(0, QPoint(60, 80));
        QVERIFY(QFile::exists(f.autosavePath()));
        WriteFile(f.autosavePath(), "untouched\r\n");
        f.w.seams.fileDialog.choices = {f.logs.filePath(u"chosen.log"_s)};
        if (action == u"heat")
            QTest::keyClick(f.w.board.findChild<HeatScale *>(u"picSlider"_s), Qt::Key_Down);
        else if (action == u"up arrow")
            f.key(Qt::Key_Up);
        else if (action == u"cmdData") {
            WhenModalShown([](QWidget *dialog) { dialog->close(); });
            f.button(action)->click();
        } else if (action == u"rename cancelled") {
            WhenModalShown([](QWidget *dialog) { dialog->close(); });
            f.button(u"cmdName"_s)->click();
        } else {
            if (action != u"cmdSave")
                f.w.seams.fileDialog.choices = {std::nullopt};
            f.button(action)->click();
        }
        QCOMPARE(ContentOf(f.autosavePath()), QByteArray("untouched\r\n"));
        if (action == u"cmdSave") // the chosen log is the user's; the autosave never touches it
            QCOMPARE(ContentOf(f.logs.filePath(u"chosen.log"_s)), f.boardBytes());
    }

    // A log the user chose is never written by the autosave, also when it was restored.
    void chosenLogNeverWritten()
    {
        Fixture f;
        const QString chosen = f.logs.filePath(u"game.log"_s);
        f.w.seams.fileDialog.choices = {chosen};
        f.button(u"cmdSave"_s)->click();
        const QByteArray saved = ContentOf(chosen);
        f.w.seams.fileDialog.choices = {chosen};
        f.button(u"cmdLoad"_s)->click();
        f.place(5, QPoint(200, 100));
        QCOMPARE(ContentOf(chosen), saved);
        QCOMPARE(ContentOf(f.autosavePath()), f.boardBytes());
    }

    // A failing autosave is told once in a run, with the file and the reason; play goes on.
    void failureToldOnce()
    {
        Fixture f;
        QVERIFY(QDir(f.prog.path()).mkpath(u"autosave.log/inner"_s));
        f.place(0, QPoint(60, 80));
        f.button(u"cmdPlus"_s)->click();
        f.place(1, QPoint(160, 80));
        QCOMPARE(f.w.seams.messages.shown.size(), 1);
        const ScriptedMessageBox::Shown &s = f.w.seams.messages.shown[0];
        QCOMPARE(s.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(s.buttons, MessageBoxSeam::Buttons::Ok);
        QCOMPARE(s.title, u"自動保存"_s);
        QVERIFY2(s.text.startsWith(u"盤面を自動保存できませんでした。\n"_s + f.autosavePath() + u"\n理由："_s),
                 qPrintable(s.text));
        QVERIFY(!f.w.base.board().state.pieces[1].counter.PutAway);
        QVERIFY(QFileInfo(f.autosavePath() + u"/inner"_s).isDir());
    }

    // A second board window in a program folder whose autosave the first holds keeps its
    // board under a name of its own, says so once, and leaves the first's files alone.
    void secondProgramKeepsItsOwn()
    {
        Fixture first;
        WriteFile(first.autosavePath(), "NO_MAP_FILE,9\r\n");
        first.button(u"cmdPlus"_s)->click();
        const QByteArray firstBoard = ContentOf(first.autosavePath());
        const QByteArray previousGame = ContentOf(first.prog.filePath(u"autosave.prev.log"_s));
        QCOMPARE(previousGame, QByteArray("NO_MAP_FILE,9\r\n"));

        BoardWorld second(first.prog.path());
        auto *plus = second.board.findChild<QPushButton *>(u"cmdPlus"_s);
        plus->click();
        plus->click();
        QCOMPARE(second.seams.messages.shown.size(), 1);
        const ScriptedMessageBox::Shown &told = second.seams.messages.shown[0];
        QCOMPARE(told.title, u"自動保存"_s);
        QCOMPARE(told.icon, MessageBoxSeam::Icon::Information);
        QVERIFY2(told.text.contains(u"autosave.2.log"_s), qPrintable(told.text));
        QVERIFY(ContentOf(first.prog.filePath(u"autosave.2.log"_s)).startsWith("NO_MAP_FILE,2\r\n"));

        QCOMPARE(ContentOf(first.autosavePath()), firstBoard);
        QCOMPARE(ContentOf(first.prog.filePath(u"autosave.prev.log"_s)), previousGame);
        QVERIFY(!QFile::exists(first.prog.filePath(u"autosave.prev2.log"_s)));
        QVERIFY(first.w.seams.messages.shown.isEmpty());
    }

    // A board holding a text the log cannot store is not kept, and nothing is said.
    void unstorableBoardNotKept()
    {
        Fixture f;
        EditBoard(f.w.base, [&](Board &b) { b.names[0] = u"A,B"_s; });
        f.place(0, QPoint(60, 80));
        QVERIFY(f.w.seams.messages.shown.isEmpty());
        QVERIFY(!QFile::exists(f.autosavePath()));
    }
};

QTEST_MAIN(frmMap_Autosave_test)
#include "frmMap_Autosave_test.moc"
