/*
 * Drives the real damage dialog from the board window with clicks and keys, and checks its
 * controls, the message boxes, the shared board and the autosave. Each test builds a board driver,
 * usually registers a unit, and hands openDamage a function that runs while the modal dialog is
 * open. The dialog changes the shared board on each press, so results can be read from the board
 * inside that function as well as after closing. Message boxes go through scripted seams, which
 * record what was shown and supply the answers. The last tests cover undo and redo limited to one
 * opening, and record sharing.
 */
#include "DamageFixture.h"

#include "core/boardlog/BoardLogFormat.h"
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kFinished = u"ダメージの適用が終了しました。"_s;
const QString kHint = u"ミサイル・格闘・転倒の場合は\r\nトータルダメージを入力して下さい。"_s;

// The dialog's controls, found by their names.
struct Damage {
    // The names are object names of the dialog's widgets, so renaming a control there breaks this
    // lookup.
    explicit Damage(QWidget *dialog)
        : dlg(qobject_cast<QDialog *>(dialog)), cboFor(Child<QComboBox>(dialog, u"cboFor"_s)),
          cboWeapon(Child<QComboBox>(dialog, u"cboWeapon"_s)), cboParts(Child<QComboBox>(dialog, u"cboParts"_s)),
          cboAmmoType(Child<QComboBox>(dialog, u"cboAmmoType"_s)), txtDamage(Child<QLineEdit>(dialog, u"txtDamage"_s)),
          lblMsg(Child<QLabel>(dialog, u"lblMsg"_s)), lstDmgRep(Child<QListWidget>(dialog, u"lstDmgRep"_s)),
          cmdApply(Child<QPushButton>(dialog, u"cmdApply"_s)), cmdUse(Child<QPushButton>(dialog, u"cmdUse"_s)),
          cmdRepair(Child<QPushButton>(dialog, u"cmdRepair"_s)), cmdEnd(Child<QPushButton>(dialog, u"cmdEnd"_s))
    {
    }
    // Has to be true before the other members are used, since they go through these pointers
    // without a check of their own.
    bool complete() const
    {
        return dlg && cboFor && cboWeapon && cboParts && cboAmmoType && txtDamage && lblMsg && lstDmgRep && cmdApply &&
               cmdUse && cmdRepair && cmdEnd;
    }
    QStringList report() const
    {
        QStringList lines;
        for (int i = 0; i < lstDmgRep->count(); ++i)
            lines << lstDmgRep->item(i)->text();
        return lines;
    }
    // A null string, the default, leaves the box alone, so the press applies whatever rest the
    // previous one left there. A string that is empty but not null would clear the box first.
    void apply(const QString &typed = QString())
    {
        if (!typed.isNull())
            txtDamage->setText(typed);
        QTest::mouseClick(cmdApply, Qt::LeftButton);
    }

    QDialog *dlg;
    QComboBox *cboFor, *cboWeapon, *cboParts, *cboAmmoType;
    QLineEdit *txtDamage;
    QLabel *lblMsg;
    QListWidget *lstDmgRep;
    QPushButton *cmdApply, *cmdUse, *cmdRepair, *cmdEnd;
};

} // namespace

class frmDamage_test : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so the boards opened on its path share one directory. The
    // test that compares the autosave makes a directory of its own instead.
    QTemporaryDir m_prog;

    // Opens the damage dialog from the board (its button, or its menu item) and runs `drive`
    // on it; whatever `drive` does, the dialog is closed afterwards so the test goes on.
    static void openDamage(frmMap &board, const std::function<void(Damage &)> &drive, bool viaMenu = false)
    {
        bool shown = false;
        // Set up before the dialog is opened, because the click or menu call below does not return
        // until the dialog is closed. For the same reason the function may capture local variables
        // by reference.
        WhenModalShown([&](QWidget *dialog) {
            shown = true;
            Damage d(dialog);
            if (d.complete())
                drive(d);
            else
                QFAIL("a control of the damage dialog is missing");
            // A check that fails inside drive returns from drive alone, so control still gets here
            // and ends the dialog. One that drive has already closed is left alone.
            if (dialog->isVisible())
                qobject_cast<QDialog *>(dialog)->reject();
        });
        if (viaMenu)
            board.findChild<QAction *>(u"mnuDamage"_s)->trigger();
        else
            QTest::mouseClick(board.findChild<QPushButton *>(u"cmdDamage"_s), Qt::LeftButton);
        // Without this, a button that opens nothing would let the test pass with none of its
        // checks run.
        QVERIFY(shown);
    }

private slots:
    void opensWithItsLists()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        // Piece 1 gets a name but no unit, so its name appears in the list while its ammunition
        // list stays empty.
        EditBoard(base, [&](Board &b) { b.names[1] = u"ホーク"_s; });
        openDamage(board, [&](Damage &d) {
            QCOMPARE(d.dlg->windowTitle(), u"GHMW：損害適用ダイアログ"_s);
            QCOMPARE(d.cboFor->count(), 24);
            // A piece without a name is shown by its number counted from 1, so index 0 reads 未設定1
            // and index 23 reads 未設定24.
            QCOMPARE(d.cboFor->itemText(0), u"未設定1"_s);
            QCOMPARE(d.cboFor->itemText(1), u"ホーク"_s);
            QCOMPARE(d.cboFor->itemText(23), u"未設定24"_s);
            QCOMPARE(d.cboFor->currentIndex(), 0);
            QCOMPARE(d.cboWeapon->count(), 21);
            QCOMPARE(d.cboWeapon->currentText(), QString());
            QCOMPARE(d.cboWeapon->itemText(20), u"転倒"_s);
            QCOMPARE(d.cboParts->count(), 15);
            QCOMPARE(d.cboParts->currentText(), u"頭"_s);
            QCOMPARE(d.cboAmmoType->count(), 3);
            QCOMPARE(d.cboAmmoType->itemText(2), u"Ammo(LRM15)"_s);
            QCOMPARE(d.cboAmmoType->currentIndex(), 0);
            QCOMPARE(d.txtDamage->text(), QString());
            // The alignment also holds a vertical flag, so it is masked before the comparison.
            QCOMPARE(d.txtDamage->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(d.lblMsg->text(), QString());
            QCOMPARE(d.lstDmgRep->count(), 0);
            QVERIFY(d.cmdApply->isDefault());
            QCOMPARE(d.dlg->focusWidget(), d.cboFor);
            // The message never hides behind the report lines.
            QVERIFY(!d.lblMsg->geometry().intersects(d.lstDmgRep->geometry()));

            // Choosing another piece must rebuild the ammunition list, and choosing the first
            // again must bring its three entries back.
            d.cboFor->setCurrentIndex(1);
            QCOMPARE(d.cboAmmoType->count(), 0);
            QCOMPARE(d.cboAmmoType->currentIndex(), -1);
            d.cboFor->setCurrentIndex(0);
            QCOMPARE(d.cboAmmoType->count(), 3);
        });
    }

    void tabOrder()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        openDamage(board, [&](Damage &d) {
            QStringList order;
            // Inside this function w is the widget being visited and hides the board driver of the
            // same name.
            QWidget *w = d.cboFor;
            do {
                // The focus chain also runs through widgets that Tab does not stop at, such as
                // labels, so those are left out of the order.
                if (w->focusPolicy() & Qt::TabFocus)
                    order << w->objectName();
                // The chain is a ring, so the walk ends on returning to cboFor. The limit of 20
                // names, twice the ten expected, stops it if it does not come back there.
                w = w->nextInFocusChain();
            } while (w != d.cboFor && order.size() < 20);
            QCOMPARE(order,
                     (QStringList{u"cboFor"_s, u"cboWeapon"_s, u"cboParts"_s, u"cmdApply"_s, u"cmdEnd"_s,
                                  u"txtDamage"_s, u"cboAmmoType"_s, u"cmdUse"_s, u"lstDmgRep"_s, u"cmdRepair"_s}));
        });
    }

    void weaponHint_data()
    {
        QTest::addColumn<int>("weapon");
        QTest::addColumn<QString>("message");
        QTest::newRow("flamer") << 10 << QString();
        QTest::newRow("lrm5") << 11 << kHint;
    }
    void weaponHint()
    {
        QFETCH(int, weapon);
        QFETCH(QString, message);
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        openDamage(board, [&](Damage &d) {
            d.txtDamage->setText(u"12"_s);
            // Choosing a weapon with a hint first makes the flamer row prove that the message is
            // cleared, not merely that it was never set.
            d.cboWeapon->setCurrentIndex(20);
            d.cboWeapon->setCurrentIndex(weapon);
            QCOMPARE(d.lblMsg->text(), message);
            // Changing the weapon must leave a typed amount in the box.
            QCOMPARE(d.txtDamage->text(), u"12"_s);
        });
    }

    void groupedAttackPressByPress()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        openDamage(board, [&](Damage &d) {
            d.cboWeapon->setCurrentIndex(13); // Long Range Missile 15
            // The location can change between the groups of one attack: the first five points go
            // to the centre torso, the next five to the right torso, and the last two to the
            // centre torso again, whose armour goes 10, 5, 3.
            d.cboParts->setCurrentIndex(1);
            d.apply(u"12"_s);
            QCOMPARE(d.txtDamage->text(), u"7"_s);
            QCOMPARE(d.lblMsg->text(), u"残り7点を適用して下さい。"_s);
            QCOMPARE(w.base.board().gMech[0].iArmor[1], qint16(5));

            // Enter in the text box presses the apply button.
            d.cboParts->setCurrentIndex(3);
            QTest::keyClick(d.txtDamage, Qt::Key_Return);
            QCOMPARE(d.txtDamage->text(), u"2"_s);
            QCOMPARE(d.lblMsg->text(), u"残り2点を適用して下さい。"_s);
            QCOMPARE(w.base.board().gMech[0].iArmor[3], qint16(5));

            d.cboParts->setCurrentIndex(1);
            // Applies the 2 that the previous press left in the box.
            d.apply();
            QCOMPARE(d.txtDamage->text(), QString());
            QCOMPARE(d.lblMsg->text(), kFinished);
            QCOMPARE(w.base.board().gMech[0].iArmor[1], qint16(3));
            QCOMPARE(d.lstDmgRep->count(), 0);
        });
    }

    void fallLeavesHalfAPoint()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        openDamage(board, [&](Damage &d) {
            d.cboWeapon->setCurrentIndex(20);
            d.cboParts->setCurrentIndex(11);
            // The three presses deal 5, 5 and 2, the last being 2.1 rounded. The leg's armour goes
            // from 10 to 5 to 0, and the final 2 points lower its structure from 10 to 8.
            d.apply(u"12.1"_s);
            QCOMPARE(d.txtDamage->text(), u"7.1"_s);
            d.apply();
            QCOMPARE(d.txtDamage->text(), u"2.1"_s);
            QCOMPARE(d.lblMsg->text(), u"残り2.1点を適用して下さい。"_s);
            d.apply();
            QCOMPARE(d.txtDamage->text(), QString());
            QCOMPARE(d.lblMsg->text(), kFinished);
            QCOMPARE(w.base.board().gMech[0].iArmor[9], qint16(0));
            QCOMPARE(w.base.board().gMech[0].iStruct[6], qint16(8));
            // Armour brought to exactly 0 is destroyed, and destroyed again by the last 2 points.
            QCOMPARE(d.report(), (QStringList{u"右脚装甲　損壊しました。"_s, u"右脚装甲　損壊しました。"_s}));
        });
    }

    void wreckIsAnnouncedOnEveryPress()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        // Armour 9 and structure 3 hold 12 points, fewer than the 20 of the weapon chosen below,
        // so one press on the head, the location selected at the start, wrecks the unit.
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).iArmor[0] = 9; });
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).iStruct[0] = 3; });
        EditBoard(base, [&](Board &b) { b.names[0] = u"ホーク"_s; });
        openDamage(board, [&](Damage &d) {
            d.cboWeapon->setCurrentIndex(9); // Auto Canon 20
            // The 99 shows that the box is ignored for a fixed weapon and cleared by the press.
            d.apply(u"99"_s);
            QCOMPARE(d.txtDamage->text(), QString());
            QCOMPARE(d.lblMsg->text(), u"ホークは大破しました。"_s);
            QCOMPARE(w.base.board().gMech[0].sStatus, u"大破"_s);
            QCOMPARE(d.report(),
                     (QStringList{u"頭部装甲　損壊しました。"_s, u"頭部中枢損壊。メックは大破しました。"_s}));

            d.cboWeapon->setCurrentIndex(3); // Medium Laser
            d.cboParts->setCurrentIndex(7);
            // The arm survives with armour 5 and adds no line, yet the message is still the wreck
            // and not the usual end of an attack.
            d.apply();
            QCOMPARE(w.base.board().gMech[0].iArmor[7], qint16(5));
            QCOMPARE(d.lblMsg->text(), u"ホークは大破しました。"_s);
            // The head is already at 0, so this press reports its armour and structure once more:
            // 2 lines before and 2 now.
            d.cboParts->setCurrentIndex(0);
            d.apply();
            // The report keeps every line of the session.
            QCOMPARE(d.report().size(), 4);
        });
    }

    void unregisteredPieceIsRefused()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        // A copy of the empty record, to prove afterwards that the refused press wrote nothing to
        // it.
        const MechRecord before = base.board().gMech[2];
        openDamage(board, [&](Damage &d) {
            d.cboFor->setCurrentIndex(2);
            d.cboWeapon->setCurrentIndex(13);
            d.apply(u"12"_s);
            QCOMPARE(w.seams.messages.shown.size(), 1);
            QCOMPARE(w.seams.messages.shown[0].text, u"データが登録されていません。"_s);
            QCOMPARE(w.seams.messages.shown[0].title, u"ダメージ適用"_s);
            QCOMPARE(w.seams.messages.shown[0].icon, MessageBoxSeam::Icon::Critical);
            QCOMPARE(w.seams.messages.shown[0].buttons, MessageBoxSeam::Buttons::Ok);
            // The refusal comes before any amount is settled, so the typed total and the weapon's
            // hint are still there and the press can be repeated for another piece.
            QCOMPARE(d.txtDamage->text(), u"12"_s);
            QCOMPARE(d.lblMsg->text(), kHint);
            QCOMPARE(d.lstDmgRep->count(), 0);
        });
        QCOMPARE(base.board().gMech[2], before);
    }

    void spendAmmunition()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        // Starting from 1 lets three presses run through 0 and on to -2, so the count is seen to
        // go below zero.
        EditBoard(base, [&](Board &b) { b.giAmmo.edit(0)[1] = 1; });
        // The true at the end opens the dialog by its menu item, so that way in is tested here as
        // well as the button.
        openDamage(
            board,
            [&](Damage &d) {
                d.cboAmmoType->setCurrentIndex(1);
                for (int i = 0; i < 3; ++i)
                    QTest::mouseClick(d.cmdUse, Qt::LeftButton);
                QCOMPARE(d.report(),
                         (QStringList{u"Ammo(SRM6)残弾：0"_s, u"Ammo(SRM6)残弾：-1"_s, u"Ammo(SRM6)残弾：-2"_s}));
                // A piece without ammunition: nothing happens.
                d.cboFor->setCurrentIndex(4);
                QTest::mouseClick(d.cmdUse, Qt::LeftButton);
                // Still the three earlier lines: a press with no ammunition selected adds none.
                QCOMPARE(d.lstDmgRep->count(), 3);
            },
            true);
        QCOMPARE(base.board().giAmmo[0][1], qint16(-2));
        // The neighbouring slot keeps its rounds, so the press followed the selected type and not
        // the first one.
        QCOMPARE(base.board().giAmmo[0][0], qint16(5));
        QCOMPARE(base.board().giAmmo[4][0], qint16(0));
        // Neither spending below zero nor pressing with nothing to spend brings up a message box.
        QVERIFY(seams.messages.shown.isEmpty());
    }

    void correction_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<int>("structAfter");
        QTest::addColumn<int>("armorAfter");
        const QString enter = u"修正ダメージを入力してください。"_s;
        QTest::newRow("yes corrects structure then armour")
            << true << u"10"_s << QString()
            << QStringList{u"右胴の中枢値を3から8に修正"_s, u"右胴の装甲値を0から5に修正"_s} << QString() << 8 << 5;
        // Answering no keeps the typed amount in the box, while a completed correction clears it.
        QTest::newRow("no changes nothing") << false << u"10"_s << QString() << QStringList{} << u"10"_s << 3 << 0;
        // The question is asked before the text is checked, so even an empty box needs a yes
        // before it is refused.
        QTest::newRow("empty is refused") << true << QString() << enter << QStringList{} << QString() << 3 << 0;
        QTest::newRow("letters are refused")
            << true << u"abc"_s << u"数値を入力してください。"_s << QStringList{} << u"abc"_s << 3 << 0;
        QTest::newRow("zero is refused") << true << u"0"_s << enter << QStringList{} << u"0"_s << 3 << 0;
        // 3.5 rounds to the even 4, and 3 + 4 = 7 still fits under the maximum of 8, so nothing
        // reaches the armour.
        QTest::newRow("3.5 corrects 4") << true << u"3.5"_s << QString() << QStringList{u"右胴の中枢値を3から7に修正"_s}
                                        << QString() << 7 << 0;
    }
    void correction()
    {
        QFETCH(bool, yes);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, lines);
        QFETCH(QString, textAfter);
        QFETCH(int, structAfter);
        QFETCH(int, armorAfter);
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        Register(base, 0);
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).sStatus = u"大破"_s; });
        // Hit 3, chosen below, resolves to structure slot 2 and armour slot 3. These edits leave
        // the first at 3 of 8 and the second at 0 of 12, so there is room to fill in both.
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).iStructMax[2] = 8; });
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).iStruct[2] = 3; });
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).iArmorMax[3] = 12; });
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).iArmor[3] = 0; });
        seams.messages.answers = {yes ? MessageBoxSeam::Answer::Yes : MessageBoxSeam::Answer::No};
        openDamage(board, [&](Damage &d) {
            d.cboParts->setCurrentIndex(3);
            d.txtDamage->setText(typed);
            QTest::mouseClick(d.cmdRepair, Qt::LeftButton);
            QCOMPARE(d.report(), lines);
            QCOMPARE(d.txtDamage->text(), textAfter);
        });
        // Guards the element accesses below, which would fail hard on an empty list.
        QVERIFY(!seams.messages.shown.isEmpty());
        QCOMPARE(seams.messages.shown[0].text, u"ダメージを修正しますか？"_s);
        QCOMPARE(seams.messages.shown[0].title, u"ダメージ修正"_s);
        QCOMPARE(seams.messages.shown[0].icon, MessageBoxSeam::Icon::Information);
        QCOMPARE(seams.messages.shown[0].buttons, MessageBoxSeam::Buttons::YesNo);
        // An accepted amount shows the question alone; a refused one adds a second box with the
        // reason.
        QCOMPARE(seams.messages.shown.size(), refusal.isEmpty() ? 1 : 2);
        if (!refusal.isEmpty()) {
            QCOMPARE(seams.messages.shown[1].text, refusal);
            QCOMPARE(seams.messages.shown[1].title, u"ダメージ修正"_s);
            QCOMPARE(seams.messages.shown[1].icon, MessageBoxSeam::Icon::Exclamation);
        }
        QCOMPARE(int(base.board().gMech[0].iStruct[2]), structAfter);
        QCOMPARE(int(base.board().gMech[0].iArmor[3]), armorAfter);
        QCOMPARE(base.board().gMech[0].sStatus, u"大破"_s);
    }

    void escapeCloses()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        bool closed = false;
        openDamage(board, [&](Damage &d) {
            // Sent to a combo box and not to the dialog, so the key must also work while a control
            // has the focus.
            QTest::keyClick(d.cboWeapon, Qt::Key_Escape);
            // Read in here because openDamage closes a dialog that is still visible, so a later
            // look would find it closed in either case.
            closed = !d.dlg->isVisible();
        });
        QVERIFY(closed);
    }

    void finishButtonCloses()
    {
        BoardDriver w(m_prog.path());
        auto &[base, seams, board] = w;
        bool closed = false;
        openDamage(board, [&](Damage &d) {
            QTest::mouseClick(d.cmdEnd, Qt::LeftButton);
            closed = !d.dlg->isVisible();
        });
        QVERIFY(closed);
    }

    // Every press is a step of the board at once, kept in the autosave while the dialog is
    // open. Undo inside the dialog reaches only this opening's presses, and the damage box and
    // the message come back with each of them.
    void pressesAreStepsOfTheirOwnOpening()
    {
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        Register(w.base, 0);
        w.place(1, QPoint(120, 90)); // the board window's own step, before the dialog
        const QString autosave = prog.filePath(u"autosave.log"_s);
        // Taken after the placing and before the dialog opens; undo inside the dialog must not go
        // back beyond this state.
        const Board opened = w.base.board();
        QCOMPARE(ContentOf(autosave), w.boardBytes());
        Board afterFirst;
        openDamage(w.board, [&](Damage &d) {
            d.dlg->activateWindow();
            // Qt shortcuts act in the active window, so the undo keys are sent only once the
            // dialog has become active.
            QTRY_COMPARE(QApplication::activeWindow(), d.dlg);
            // Nothing of this opening to take back: the placing stays.
            QTest::keyClick(d.cmdApply, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), opened);
            QCOMPARE(ContentOf(autosave), w.boardBytes());

            d.cboWeapon->setCurrentIndex(13); // Long Range Missile 15, in groups of five
            d.cboParts->setCurrentIndex(1);
            // The message before the first press is the weapon's hint; undoing that press has to
            // bring it back.
            const QString hint = d.lblMsg->text();
            d.apply(u"12"_s);
            QCOMPARE(d.txtDamage->text(), u"7"_s);
            // Kept outside the dialog's function, since it is compared again after each undo and
            // redo and after closing.
            afterFirst = w.base.board();
            QVERIFY(afterFirst != opened);
            // Kept before the dialog closes.
            QCOMPARE(ContentOf(autosave), BoardLogFormat::BuildFile(afterFirst).bytes);
            // The step names the piece and the action, and the board window's menu shows it while
            // the dialog is still open.
            QCOMPARE(w.action(u"mnuUndo"_s)->text(), u"元に戻す：未設定1の損害適用"_s);

            d.cboParts->setCurrentIndex(3);
            d.apply();
            QCOMPARE(d.txtDamage->text(), u"2"_s);
            QCOMPARE(d.lblMsg->text(), u"残り2点を適用して下さい。"_s);

            // The second press only, and the box and the message as they were before it.
            QTest::keyClick(d.cmdApply, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), afterFirst);
            QCOMPARE(d.txtDamage->text(), u"7"_s);
            QCOMPARE(d.lblMsg->text(), u"残り7点を適用して下さい。"_s);
            QCOMPARE(ContentOf(autosave), BoardLogFormat::BuildFile(afterFirst).bytes);

            QTest::keyClick(d.cmdApply, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), opened);
            // Each step remembers the box as it was when the press was made, so undoing the first
            // one gives back the full 12 and not an empty box.
            QCOMPARE(d.txtDamage->text(), u"12"_s);
            QCOMPARE(d.lblMsg->text(), hint);
            // The opening is as far as the dialog goes back.
            QTest::keyClick(d.cmdApply, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), opened);

            QTest::keyClick(d.cmdApply, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(w.base.board(), afterFirst);
            QCOMPARE(d.txtDamage->text(), u"7"_s);
            QCOMPARE(d.lblMsg->text(), u"残り7点を適用して下さい。"_s);
        });
        // Closing the dialog keeps the press that was redone last.
        QCOMPARE(w.base.board(), afterFirst);
        // The board window still reaches its own step.
        w.action(u"mnuUndo"_s)->trigger();
        // The undo before this one takes back the dialog's press; this one takes back the placing,
        // which puts piece 1 away again.
        w.action(u"mnuUndo"_s)->trigger();
        QVERIFY(w.base.board().state.pieces[1].counter.PutAway);
    }

    // Redo in a fresh dialog does not make again what the board window undid before it.
    void redoReachesOnlyThisOpening()
    {
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        w.place(1, QPoint(120, 90));
        // Leaves one step that the board window could redo, which is the step the dialog must not
        // touch.
        w.action(u"mnuUndo"_s)->trigger();
        const Board undone = w.base.board();
        openDamage(w.board, [&](Damage &d) {
            d.dlg->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), d.dlg);
            QTest::keyClick(d.cmdApply, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(w.base.board(), undone);
        });
        // The step is still there for the board window, so opening and closing the dialog did not
        // discard it.
        QVERIFY(w.action(u"mnuRedo"_s)->isEnabled());
    }

    // Reading the pieces' records copies none of them: a dialog that only shows them leaves
    // every record shared with the board before it.
    void choosingPiecesCopiesNoRecord()
    {
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        Register(w.base, 0);
        Register(w.base, 5);
        // A copied board shares its records with the original until one of them is edited, so this
        // copy shows later whether any record was duplicated.
        const Board before = w.base.board();
        openDamage(w.board, [&](Damage &d) {
            for (int p = 0; p < kPieceCount; ++p)
                d.cboFor->setCurrentIndex(p);
            // The loop ends on a piece that was never registered, so an empty list also shows that
            // the choice took effect.
            QCOMPARE(d.cboAmmoType->count(), 0);
        });
        // Checks each piece, registered or not, and names the piece in the failure text.
        for (int p = 0; p < kPieceCount; ++p)
            QVERIFY2(w.base.board().gMech.SharesWith(before.gMech, std::size_t(p)), qPrintable(QString::number(p)));
        // The ammunition table has its own number of pieces, so it needs its own limit.
        for (int p = 0; p < kAmmoTablePieces; ++p)
            QVERIFY(w.base.board().giAmmo.SharesWith(before.giAmmo, std::size_t(p)));
    }
};

// Widgets need a full application object, unlike the rule tests, which run without a GUI.
QTEST_MAIN(frmDamage_test)
#include "frmDamage_test.moc"
