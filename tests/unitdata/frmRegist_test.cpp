/*
 * Drives the registration dialog through a real board window and checks what it does to the board,
 * the message boxes and the autosave. Apart from layout, each test prepares a temporary program
 * folder, builds a BoardDriver on it and calls openRegist(), which runs a callback while the modal
 * dialog is up. The catalogue has to be in that folder before the dialog opens. Messages are
 * recorded by the scripted seams instead of being shown, and board contents are read again after
 * closing to confirm what remains.
 */
#include "core/common/TextFile.h"
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"
#include "ui/unitdata/frmRegist.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Shown as the only entry of cboData when the catalogue is missing or cannot be read.
const QString kMissing = u"データファイルがない為、データが読み込めません。"_s;

// Copies the example catalogue into a test's folder, if wanted under another file name.
// QFile::copy does not overwrite, so the result is false if the target already exists.
bool copyExamples(const QString &folder, const QString &name = u"GHUD.txt"_s)
{
    return QFile::copy(QStringLiteral(GH_EXAMPLES) + u"/GHUD.txt"_s, folder + u'/' + name);
}

// Opens the registration dialog from the board window by its button or its menu item and runs
// `drive` on it; the dialog is closed afterwards if `drive` left it open.
bool openRegist(frmMap &board, bool byMenu, const std::function<void(frmRegist *)> &drive)
{
    // Stays false if another dialog appears or none at all, which lets the caller's QVERIFY catch
    // a dead button or menu item.
    bool opened = false;
    // The callback is armed before the click because the opener returns only once the modal dialog
    // is closed. A failing QCOMPARE in drive leaves only that lambda, so the dialog is still
    // closed below and the test goes on, marked as failed.
    WhenModalShown([&](QWidget *dialog) {
        auto *regist = qobject_cast<frmRegist *>(dialog);
        opened = regist != nullptr;
        if (regist)
            drive(regist);
        if (dialog->isVisible())
            dialog->close();
    });
    if (byMenu)
        board.findChild<QAction *>(u"mnuRegist"_s)->trigger();
    else
        QTest::mouseClick(board.findChild<QPushButton *>(u"cmdRegist"_s), Qt::LeftButton);
    return opened;
}

// Finds a control by type and object name. The result is null if either does not match, so
// renaming a control in the dialog breaks these tests.
template <typename T> T *in(QWidget *dialog, const QString &name)
{
    return dialog->findChild<T *>(name);
}

} // namespace

class frmRegist_test : public QObject {
    Q_OBJECT
private slots:
    // A shared table for tests that should hold for both openers. Its name ends in _data, so
    // QtTest does not run it as a test; missingCatalogue_data calls it.
    void opener_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("button cmdRegist") << false;
        QTest::newRow("menu item mnuRegist") << true;
    }

    void missingCatalogue_data() { opener_data(); }
    void missingCatalogue()
    {
        QFETCH(bool, byMenu);
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        EditBoard(base, [&](Board &b) { b.gMech.edit(0).sID = u"KEEP"_s; });
        // A copy taken before the dialog opens. Piece 0 has an ID and the others have none, so it
        // would also reveal status marks being written.
        const auto before = base.board().gMech;
        QVERIFY(openRegist(board, byMenu, [](frmRegist *d) {
            auto *cboData = in<QComboBox>(d, u"cboData"_s);
            QCOMPARE(cboData->count(), 1);
            QCOMPARE(cboData->currentText(), kMissing);
            QVERIFY(!cboData->isEnabled());
            QVERIFY(!in<QComboBox>(d, u"cbolist"_s)->isEnabled());
            QCOMPARE(in<QComboBox>(d, u"cbolist"_s)->count(), 0);
            QCOMPARE(in<QComboBox>(d, u"cboRegist"_s)->count(), 0);
            QVERIFY(!in<QPushButton>(d, u"cmdRegist"_s)->isEnabled());
            // No piece to act on: delete and show do nothing.
            in<QPushButton>(d, u"cmdDelete"_s)->click();
            in<QPushButton>(d, u"cmdShow"_s)->click();
            QVERIFY(in<QLabel>(d, u"lblSpec"_s)->text().isEmpty());
            // Enter must do nothing while the default button cmdRegist is disabled, whereas Escape
            // still closes the dialog.
            QTest::keyClick(d, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        }));
        // Without a catalogue the opening does not even mark the unregistered pieces, and the
        // notice in cboData replaces a message box.
        QCOMPARE(base.board().gMech, before);
        QVERIFY(seams.messages.shown.isEmpty());
    }

    void emptyCatalogue()
    {
        QTemporaryDir prog;
        // Opening for writing creates the file with no content, and the temporary QFile closes it
        // at once. An empty catalogue differs from a missing one: the 24 pieces are listed and
        // marked, and only registering is disabled.
        QFile(prog.filePath(u"GHUD.txt"_s)).open(QIODevice::WriteOnly);
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        QVERIFY(openRegist(board, false, [&](frmRegist *d) {
            QCOMPARE(in<QComboBox>(d, u"cboData"_s)->count(), 0);
            QVERIFY(!in<QPushButton>(d, u"cmdRegist"_s)->isEnabled());
            QCOMPARE(in<QComboBox>(d, u"cbolist"_s)->count(), 24);
            // With no line to register, Enter must change nothing. Show still works, since it
            // needs only a selected piece.
            QTest::keyClick(d, Qt::Key_Return);
            in<QPushButton>(d, u"cmdShow"_s)->click();
            QCOMPARE(in<QLabel>(d, u"lblSpec"_s)->text(), u"　この機体は機体データが登録されていません。"_s);
            in<QPushButton>(d, u"cmdEnd"_s)->click();
        }));
        QVERIFY(!IsRegistered(base.board().gMech[0]));
        QCOMPARE(base.board().gMech[0].sStatus, u"未登録"_s);
        QVERIFY(seams.messages.shown.isEmpty());
    }

    void unreadableCatalogueIsTreatedAsMissing()
    {
        QTemporaryDir prog;
        // On Linux this path exists and can be opened, but reading it from the start fails. That
        // reaches the read error rather than the missing-file case, and does not depend on file
        // permissions, which root would bypass.
        QVERIFY(QFile::link(u"/proc/self/mem"_s, prog.filePath(u"GHUD.txt"_s)));
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        QVERIFY(openRegist(board, false, [](frmRegist *d) {
            QCOMPARE(in<QComboBox>(d, u"cboData"_s)->currentText(), kMissing);
            QVERIFY(!in<QPushButton>(d, u"cmdRegist"_s)->isEnabled());
        }));
        // Unlike a missing file, a failed read is reported once in a message box, besides the
        // notice in cboData.
        QCOMPARE(seams.messages.shown.size(), 1);
        QVERIFY(seams.messages.shown[0].text.startsWith(u"機体データファイル「GHUD.txt」を読み込めませんでした。"_s));
        QCOMPARE(seams.messages.shown[0].icon, MessageBoxSeam::Icon::Exclamation);
    }

    void layout()
    {
        QTemporaryDir prog;
        QVERIFY(copyExamples(prog.path()));
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        // Built directly and never shown, because only the state after construction is examined.
        frmRegist d(base, seams.platform, &board);
        QCOMPARE(d.windowTitle(), u"GHMW：機体データ登録"_s);
        QCOMPARE(d.size(), QSize(Twips::ToPixels(6630), Twips::ToPixels(3870)));
        // Positions and sizes are in twips and go through the same conversion as the dialog's, so
        // the comparison does not depend on a fixed pixel size. A null caption means that text and
        // tooltip are not checked.
        const struct {
            const char16_t *name, *caption, *tip;
            double left, top, width, height;
        } controls[] = {
            {u"cbolist", nullptr, nullptr, 120, 120, 1575, 300},
            {u"cboRegist", nullptr, nullptr, 1920, 120, 975, 300},
            {u"cboData", nullptr, nullptr, 120, 600, 6375, 300},
            {u"lblSpec", nullptr, nullptr, 120, 1080, 5055, 2655},
            {u"cmdRegist", u"機体登録", u"機体に機体データを登録します。", 5280, 1920, 1215, 375},
            {u"cmdDelete", u"登録削除", u"登録データを削除します。", 5280, 2400, 1215, 375},
            {u"cmdShow", u"機体参照", u"登録されたデータを参照します。", 5280, 2880, 1215, 375},
            {u"cmdEnd", u"登録終了", u"機体のデータ登録を終了します。", 5280, 3360, 1215, 375},
        };
        for (const auto &c : controls) {
            auto *w = in<QWidget>(&d, QString::fromUtf16(c.name));
            QVERIFY2(w, qPrintable(QString::fromUtf16(c.name)));
            QCOMPARE(w->geometry(), Twips::ToPixelRect(c.left, c.top, c.width, c.height));
            if (c.caption) {
                // The cast is unchecked and relies on the table giving captions to push buttons
                // only.
                QCOMPARE(static_cast<QPushButton *>(w)->text(), QString::fromUtf16(c.caption));
                QCOMPARE(w->toolTip(), QString::fromUtf16(c.tip));
            }
        }
        QVERIFY(in<QPushButton>(&d, u"cmdRegist"_s)->isDefault());
        // An entry reads ID/name, and the count equals the number of designs in the example
        // catalogue. Changing that file means adjusting these values and the ones in
        // registerShowDelete.
        QCOMPARE(in<QComboBox>(&d, u"cboData"_s)->itemText(0), u"GHX-10A/Kestrune"_s);
        QCOMPARE(in<QComboBox>(&d, u"cboData"_s)->count(), 12);
        QCOMPARE(in<QComboBox>(&d, u"cboData"_s)->currentIndex(), 0);
    }

    // Load lists the pieces by their board names with their state and marks the pieces
    // without a design "未登録"; choosing a piece moves cboRegist along.
    void loadListsPiecesAndMarksUnregistered()
    {
        QTemporaryDir prog;
        QVERIFY(copyExamples(prog.path()));
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        EditBoard(base, [&](Board &b) { b.names[1] = u"赤2号"_s; });
        // Piece 1 has an ID and damage, piece 2 a status but no ID. Only the second may be marked,
        // as the ID alone decides.
        EditBoard(base, [&](Board &b) { b.gMech.edit(1).sID = u"A"_s; });
        EditBoard(base, [&](Board &b) { b.gMech.edit(1).sStatus = u"大破"_s; });
        EditBoard(base, [&](Board &b) { b.gMech.edit(2).sStatus = u"良好"_s; });
        QVERIFY(openRegist(board, true, [](frmRegist *d) {
            auto *cbolist = in<QComboBox>(d, u"cbolist"_s);
            auto *cboRegist = in<QComboBox>(d, u"cboRegist"_s);
            QCOMPARE(cbolist->count(), 24);
            QCOMPARE(cbolist->itemText(1), u"赤2号"_s);
            QCOMPARE(cbolist->currentIndex(), 0);
            QCOMPARE(cboRegist->currentIndex(), 0);
            QCOMPARE(cboRegist->itemText(0), u"未登録"_s);
            // The list tells only whether a design is present, so the wrecked piece 1 still reads
            // 登録済.
            QCOMPARE(cboRegist->itemText(1), u"登録済"_s);
            cbolist->setCurrentIndex(17);
            QCOMPARE(cboRegist->currentIndex(), 17);
        }));
        QCOMPARE(base.board().gMech[1].sStatus, u"大破"_s);
        QCOMPARE(base.board().gMech[2].sStatus, u"未登録"_s);
        QCOMPARE(base.board().gMech[23].sStatus, u"未登録"_s);
    }

    // Register with Enter (the default button), show the summary, delete, all in one opening.
    void registerShowDelete_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("GHUD.txt") << u"GHUD.txt"_s;
        // The catalogue has to be found whatever the case of its name, which matters on file
        // systems that distinguish case.
        QTest::newRow("ghud.txt, name in another case") << u"ghud.txt"_s;
        QTest::newRow("GHUD.TXT, name in another case") << u"GHUD.TXT"_s;
    }
    void registerShowDelete()
    {
        QFETCH(QString, fileName);
        QTemporaryDir prog;
        QVERIFY(copyExamples(prog.path(), fileName));
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        // Taken inside the callback, because the same opening deletes the registration again
        // before the checks below can look at it.
        MechRecord afterRegistration;
        QVERIFY(openRegist(board, false, [&](frmRegist *d) {
            auto *cboRegist = in<QComboBox>(d, u"cboRegist"_s);
            in<QComboBox>(d, u"cbolist"_s)->setCurrentIndex(2);
            in<QComboBox>(d, u"cboData"_s)->setCurrentIndex(3);
            // Sent to the dialog rather than to a button, so it also proves that cmdRegist is the
            // default.
            QTest::keyClick(d, Qt::Key_Return);
            QCOMPARE(cboRegist->itemText(2), u"登録済"_s);
            QCOMPARE(cboRegist->currentIndex(), 2);
            // Goes through w because a lambda may not capture a structured binding before C++20.
            afterRegistration = w.base.board().gMech[2];
            in<QPushButton>(d, u"cmdShow"_s)->click();
            // The summary is filled only on request, so it is asked for again after the deletion
            // to see the changed state.
            QCOMPARE(in<QLabel>(d, u"lblSpec"_s)->text(),
                     u"　機体データ：未設定3\r\n　ID：GHX-35J\r\n　Name：ハガネツグミ\r\n　Weight：35\r\n"
                     u"　WalkMP：5  RunMP：8  JumpMP：5\r\n　Heat Sink：10"_s);
            in<QPushButton>(d, u"cmdDelete"_s)->click();
            QCOMPARE(cboRegist->itemText(2), u"未登録"_s);
            in<QPushButton>(d, u"cmdShow"_s)->click();
            QCOMPARE(in<QLabel>(d, u"lblSpec"_s)->text(), u"　この機体は機体データが登録されていません。"_s);
            in<QPushButton>(d, u"cmdEnd"_s)->click();
            QVERIFY(!d->isVisible());
        }));
        QCOMPARE(afterRegistration.sID, u"GHX-35J"_s);
        QCOMPARE(afterRegistration.sStatus, u"良好"_s);
        QVERIFY(!IsRegistered(base.board().gMech[2]));
        QCOMPARE(base.board().gMech[2].sStatus, u"未登録"_s);
        QVERIFY(seams.messages.shown.isEmpty());
    }

    // A line that breaks the format stays listed; registering it is refused with a message
    // and the piece keeps what it held.
    void malformedLineIsRefused()
    {
        QTemporaryDir prog;
        // Each line stands in double quotes in the file, and they must not show up in the list
        // entries. The second line has 七 in the last armour field, where a number is needed.
        const QStringList lines{
            u"\"GX-1,良品,20,6,9,0,10,3,6,4,4,3,3,4,4,6,10,3,6,2,6,2,5,5,7,7,2,-,7\""_s,
            u"\"GX-2,不良品,20,6,9,0,10,3,6,4,4,3,3,4,4,6,10,3,6,2,6,2,5,5,7,七,2,-,7\""_s,
        };
        QVERIFY(TextFile::WriteLines(prog.filePath(u"GHUD.txt"_s), lines));
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        QVERIFY(openRegist(board, false, [&](frmRegist *d) {
            auto *cboData = in<QComboBox>(d, u"cboData"_s);
            QCOMPARE(cboData->itemText(1), u"GX-2/不良品"_s);
            // The first click registers the good line on piece 0, which gives the refused second
            // click something it could damage.
            in<QPushButton>(d, u"cmdRegist"_s)->click();
            const MechRecord before = w.base.board().gMech[0];
            cboData->setCurrentIndex(1);
            in<QPushButton>(d, u"cmdRegist"_s)->click();
            QCOMPARE(w.base.board().gMech[0], before);
            QCOMPARE(in<QComboBox>(d, u"cboRegist"_s)->itemText(0), u"登録済"_s);
        }));
        // One message for two clicks: the good registration stays silent.
        QCOMPARE(seams.messages.shown.size(), 1);
        const auto &box = seams.messages.shown[0];
        QCOMPARE(box.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(box.buttons, MessageBoxSeam::Buttons::Ok);
        QVERIFY2(box.text.contains(u"GHUD.txt の 2 行目"_s), qPrintable(box.text));
        QVERIFY2(box.text.contains(u"項目：装甲（左脚）"_s), qPrintable(box.text));
        QCOMPARE(base.board().gMech[0].sID, u"GX-1"_s);
    }

    // The marks the opening writes and every registration are in the autosave while the dialog
    // is open; undo inside the dialog reaches only this opening's steps, never its marks.
    void stepsAndMarksOfTheOpening()
    {
        QTemporaryDir prog;
        QVERIFY(copyExamples(prog.path()));
        BoardDriver w(prog.path());
        w.place(1, QPoint(120, 90)); // the board window's own step, before the dialog
        const QString autosave = prog.filePath(u"autosave.log"_s);
        // Evaluated anew at each call. It looks only at pieces without an ID, so it stays true
        // after piece 2 has been registered.
        const auto allMarked = [&w] {
            for (int p = 0; p < kPieceCount; ++p) {
                if (!IsRegistered(w.base.board().gMech[p]) && w.base.board().gMech[p].sStatus != u"未登録"_s)
                    return false;
            }
            return true;
        };
        // Full copies of the board, taken at two moments and compared with it after each undo and
        // redo.
        Board marked;
        Board registered;
        QVERIFY(openRegist(w.board, false, [&](frmRegist *d) {
            // Qt matches window shortcuts against the active window, so the dialog has to be
            // active before Ctrl+Z and Ctrl+Y are sent.
            d->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), d);
            marked = w.base.board();
            QVERIFY(allMarked());
            QCOMPARE(ContentOf(autosave), w.boardBytes());

            auto *cmdRegist = in<QPushButton>(d, u"cmdRegist"_s);
            // There is no step of this opening yet. Undo must neither remove the marks nor reach
            // back to the placing made in the board window.
            QTest::keyClick(cmdRegist, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), marked);

            in<QComboBox>(d, u"cbolist"_s)->setCurrentIndex(2);
            in<QComboBox>(d, u"cboData"_s)->setCurrentIndex(3);
            cmdRegist->click();
            registered = w.base.board();
            QVERIFY(IsRegistered(registered.gMech[2]));
            QCOMPARE(ContentOf(autosave), w.boardBytes());

            // One undo takes back the whole registration, and both the list text and the autosave
            // have to follow.
            QTest::keyClick(cmdRegist, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), marked);
            QCOMPARE(in<QComboBox>(d, u"cboRegist"_s)->itemText(2), u"未登録"_s);
            QCOMPARE(ContentOf(autosave), w.boardBytes());
            // No further than the opening: the marks and the placing stay.
            QTest::keyClick(cmdRegist, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.base.board(), marked);
            QVERIFY(allMarked());

            // Redo still works after the undo that had no effect, so that key press may not
            // discard the step.
            QTest::keyClick(cmdRegist, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(w.base.board(), registered);
            QCOMPARE(in<QComboBox>(d, u"cboRegist"_s)->itemText(2), u"登録済"_s);
        }));
        // The registration brought back by redo outlives the dialog, and piece 1 is still placed.
        QCOMPARE(w.base.board(), registered);
        QVERIFY(!w.base.board().state.pieces[1].counter.PutAway);
    }
};

// Widgets need a full QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(frmRegist_test)
#include "frmRegist_test.moc"
