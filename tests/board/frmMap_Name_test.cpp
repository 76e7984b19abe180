/*
 * Renames counters on the board through real clicks and key presses, then compares the piece list,
 * the counter's caption and its drawn colour. Every test builds its own board. The handler for the
 * modal dialog has to be armed before the click or menu trigger that opens it, because the results
 * are read as soon as that call returns. The handler therefore fills in and closes the dialog
 * while the opening call is still running.
 */
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"
#include "ui/widgets/VbColor.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class frmMap_Name_test : public QObject {
    Q_OBJECT
private:
    // One folder serves every test of the class, so boards built later start on the same program
    // folder as earlier ones.
    QTemporaryDir m_prog;

    // Adds the shown window and the two controls the tests use to the shared driver.
    struct Board : BoardDriver {
        explicit Board(const QString &prog) : BoardDriver(prog)
        {
            // The Escape test checks that the window is visible, so it has to be shown here.
            window.show();
            lstMech = window.findChild<QListWidget *>(u"lstMech"_s);
            cmdName = window.findChild<QPushButton *>(u"cmdName"_s);
        }
        // Bound by its initialiser before the constructor body runs, which already looks up
        // controls through it.
        frmMap &window = board;
        QListWidget *lstMech;
        QPushButton *cmdName;
    };

    // What the dialog showed when it opened.
    struct Seen {
        // Stays -1 when no option was checked or the dialog never opened.
        int checked = -1;
        QString mark;
        QString name;
    };

    // Opens the rename dialog through the board's button and fills it in: option -1 leaves
    // the colour as it opened; byFrame closes the dialog through its window frame.
    static Seen rename(Board &board, const QString &name, int option, const QString &mark, bool byFrame = false)
    {
        Seen seen;
        bool handled = false;
        // The lambda captures locals by reference, so it must run before this function returns.
        WhenModalShown([&](QWidget *dialog) {
            handled = dialog->objectName() == u"frmName"_s;
            for (int i = 0; i < 10; ++i) {
                if (dialog->findChild<QRadioButton *>(u"Option1_%1"_s.arg(i))->isChecked())
                    seen.checked = i;
            }
            auto *txtName = dialog->findChild<QLineEdit *>(u"txtName"_s);
            auto *txtMark = dialog->findChild<QLineEdit *>(u"txtMark"_s);
            // Read before any typing, so that these are the opening values.
            seen.mark = txtMark->text();
            seen.name = txtName->text();
            // Typed without clearing, so the result equals `name` only because the box opens
            // empty.
            QTest::keyClicks(txtName, name);
            if (option >= 0)
                QTest::mouseClick(dialog->findChild<QRadioButton *>(u"Option1_%1"_s.arg(option)), Qt::LeftButton);
            // The mark box opens with the current mark, "1" for the first piece, which would
            // otherwise mix with the typed text.
            txtMark->clear();
            QTest::keyClicks(txtMark, mark);
            if (byFrame)
                dialog->close();
            else
                QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        });
        QTest::mouseClick(board.cmdName, Qt::LeftButton);
        if (!handled)
            qWarning("the rename dialog did not open");
        return seen;
    }

    // The counter's colour as it is drawn.
    static QColor drawnColour(QPushButton *counter) { return counter->grab().toImage().pixelColor(4, 4); }

private slots:
    // Piece 1 at start becomes Atlas, a blue counter marked A.
    void renameFirstPiece()
    {
        Board board(m_prog.path());
        const Seen seen = rename(board, u"Atlas"_s, 6, u"A"_s);
        // An untouched piece opens on option 1.
        QCOMPARE(seen.checked, 1);
        QCOMPARE(seen.mark, u"1"_s);
        QCOMPARE(seen.name, QString());
        QCOMPARE(board.lstMech->item(0)->text(), u"Atlas"_s);
        QCOMPARE(board.counter(0)->text(), u"A"_s);
        // The low byte is red: 0x00FF8080 is blue FF, green 80, red 80.
        QCOMPARE(drawnColour(board.counter(0)), ToQColor(0x00FF8080));
        // The neighbouring piece keeps its default name and mark.
        QCOMPARE(board.lstMech->item(1)->text(), u"未設定2"_s);
        QCOMPARE(board.counter(1)->text(), u"2"_s);
        QVERIFY(board.seams.messages.shown.isEmpty());
    }

    // Each row renames the third piece. An empty name falls back to 未設定3 and a mark that is empty
    // once trimmed to 3. The mark " B" becomes B, yet a name of three spaces is kept as typed.
    void entries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qint32>("color");
        QTest::newRow("empty name") << QString() << 3 << u"Z"_s << u"未設定3"_s << u"Z"_s << 0x0000FFFF;
        QTest::newRow("blank mark") << u"Zeus"_s << 7 << u"  "_s << u"Zeus"_s << u"3"_s << 0x0000C000;
        QTest::newRow("cleared mark") << u"Zeus"_s << -1 << QString() << u"Zeus"_s << u"3"_s << 0x000000FF;
        QTest::newRow("leading space") << u"Zeus"_s << -1 << u" B"_s << u"Zeus"_s << u"B"_s << 0x000000FF;
        QTest::newRow("name of spaces") << u"   "_s << -1 << QString() << u"   "_s << u"3"_s << 0x000000FF;
    }
    void entries()
    {
        QFETCH(QString, name);
        QFETCH(int, option);
        QFETCH(QString, mark);
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QFETCH(qint32, color);
        Board board(m_prog.path());
        // The rename applies to the selected row; row 2 is piece 3, hence the 3 in the defaults.
        board.lstMech->setCurrentRow(2);
        rename(board, name, option, mark);
        QCOMPARE(board.lstMech->item(2)->text(), entry);
        QCOMPARE(board.counter(2)->text(), caption);
        QCOMPARE(drawnColour(board.counter(2)), ToQColor(color));
    }

    // After an OK, renaming another piece and closing through the frame leaves its name.
    void frameAfterOkKeepsTheName()
    {
        Board board(m_prog.path());
        rename(board, u"Atlas"_s, 6, u"A"_s);
        board.lstMech->setCurrentRow(1);
        // Name, colour and mark are all filled in, so the checks below show that closing by the
        // frame discards each of them.
        const Seen seen = rename(board, u"Zeus"_s, 4, u"Z"_s, true);
        QCOMPARE(seen.name, QString()); // each opening starts with an empty name box
        QCOMPARE(seen.mark, u"2"_s);
        QCOMPARE(board.lstMech->item(1)->text(), u"未設定2"_s);
        QCOMPARE(board.counter(1)->text(), u"2"_s);
        QCOMPARE(drawnColour(board.counter(1)), ToQColor(0x000000FF));
        QCOMPARE(board.lstMech->item(0)->text(), u"Atlas"_s);
    }

    // The menu item runs the same operation.
    void menuItem()
    {
        Board board(m_prog.path());
        bool opened = false;
        WhenModalShown([&opened](QWidget *dialog) {
            opened = dialog->objectName() == u"frmName"_s;
            dialog->close();
        });
        board.window.findChild<QAction *>(u"mnuName"_s)->trigger();
        QVERIFY(opened);
    }

    // Escape in the dialog neither closes it nor reaches the board, where it would end the program.
    void escapeInTheDialog()
    {
        Board board(m_prog.path());
        bool stayed = false;
        WhenModalShown([&](QWidget *dialog) {
            QTest::keyClick(dialog->findChild<QLineEdit *>(u"txtName"_s), Qt::Key_Escape);
            // Sampled before the handler itself closes the dialog.
            stayed = dialog->isVisible() && board.window.isVisible();
            dialog->close();
        });
        QTest::mouseClick(board.cmdName, Qt::LeftButton);
        QVERIFY(stayed);
        QVERIFY(board.window.isVisible());
    }

    // With no row selected, the button gives one message and opens no dialog.
    void noPieceSelected()
    {
        Board board(m_prog.path());
        board.lstMech->setCurrentRow(-1);
        QCOMPARE(board.lstMech->currentRow(), -1);
        // Shared by value with the timer's lambda, so the flag outlives this function if need be.
        auto opened = std::make_shared<bool>(false);
        // Watches for a dialog that should not appear; closing it lets the click below return, so
        // the test fails instead of hanging.
        QTimer::singleShot(200, [opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                *opened = true;
                modal->close();
            }
        });
        QTest::mouseClick(board.cmdName, Qt::LeftButton);
        QTest::qWait(300); // the watch has run either way
        QVERIFY(!*opened);
        QCOMPARE(board.seams.messages.shown.size(), 1);
        const ScriptedMessageBox::Shown &box = board.seams.messages.shown.first();
        QCOMPARE(box.text, u"名前を変更する駒が指定されていません。"_s);
        QCOMPARE(box.title, u"名前の変更"_s);
        QCOMPARE(box.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(box.buttons, MessageBoxSeam::Buttons::Ok);
    }
};

// Supplies main() with a QApplication and runs the private slots; the moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(frmMap_Name_test)
#include "frmMap_Name_test.moc"
