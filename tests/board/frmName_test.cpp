/*
 * Checks the dialog that gives a piece a new name, colour and mark: its layout, its ten colour
 * options, the keys and buttons that close it, and the entries it refuses. Tests open it through
 * Opened, which prepares a piece, shows the dialog on it and finds the controls. They then type or
 * click as a user would and read the outcome through handed(). Decision() stays empty until OK
 * accepts the entries, and handed() then falls back to the piece's own colour and mark, so
 * accepted and cancelled runs are compared in the same way.
 */
#include "support/ScriptedSeams.h"
#include "ui/board/frmName.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class frmName_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_prog;

    // One opening of the dialog over a red counter marked "1", after an earlier rename.
    struct Opened {
        Opened(const QString &prog, qint32 color = 0x000000FF, const QString &mark = u"1"_s) : seams(prog)
        {
            // The piece is filled before the dialog is built, because the dialog opens on this
            // colour and mark.
            piece.BackColor = color;
            piece.Caption = mark;
            dialog = std::make_unique<frmName>(piece, seams.platform);
            // show() returns at once, unlike exec(), so the test can work the dialog while it is
            // open.
            dialog->show();
            txtName = dialog->findChild<QLineEdit *>(u"txtName"_s);
            txtMark = dialog->findChild<QLineEdit *>(u"txtMark"_s);
            cmdOK = dialog->findChild<QPushButton *>(u"cmdOK"_s);
            cmdCancel = dialog->findChild<QPushButton *>(u"cmdCancel"_s);
        }
        // The object names run from Option1_0 to Option1_9 in the order of options_data();
        // findChild gives null for another index.
        QRadioButton *option(int i) const { return dialog->findChild<QRadioButton *>(u"Option1_%1"_s.arg(i)); }
        void type(QLineEdit *box, const QString &text)
        {
            // Key clicks add to the text already there, so the box is emptied first. Typing goes
            // through the box's length limit key by key, which the "two characters at most" row of
            // ok_data() relies on.
            box->clear();
            QTest::keyClicks(box, text);
        }

        // What the board window lays over the piece: the decision, or after Cancel no new name
        // and the counter's own colour and mark.
        PieceRename::Decision handed() const
        {
            // Also usable while the dialog is open: refusals() calls it after a refused OK and
            // gets the piece's own values.
            return dialog->Decision().value_or(PieceRename::Decision{QString(), piece.BackColor, piece.Caption});
        }

        // Members are destroyed in reverse order, so the dialog goes before the piece and the
        // seams it was built from.
        PieceState piece;
        ScriptedPlatform seams;
        std::unique_ptr<frmName> dialog;
        // The dialog owns this control and the three below, so the pointers are valid only while
        // it exists.
        QLineEdit *txtName;
        QLineEdit *txtMark;
        QPushButton *cmdOK;
        QPushButton *cmdCancel;
    };

private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The rectangle only carries x, y, width and height in twips; layout() converts them to
        // pixels before comparing.
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Label1") << u"Label1"_s << u"変更する名前を入力して下さい。"_s << QRect(120, 120, 2655, 255);
        // The name box opens empty, not with a present name, while the mark box below opens on the
        // "1" that Opened puts on the piece.
        QTest::newRow("txtName") << u"txtName"_s << QString() << QRect(120, 360, 3255, 270);
        QTest::newRow("Label2") << u"Label2"_s << u"駒の色を選択できます。"_s << QRect(120, 720, 3135, 255);
        QTest::newRow("Label3") << u"Label3"_s << u"駒のマークを入力して下さい。"_s << QRect(120, 1680, 3135, 255);
        QTest::newRow("txtMark") << u"txtMark"_s << u"1"_s << QRect(2640, 1680, 615, 270);
        QTest::newRow("cmdOK") << u"cmdOK"_s << u"OK"_s << QRect(1080, 2160, 1095, 375);
        QTest::newRow("cmdCancel") << u"cmdCancel"_s << u"Cancel"_s << QRect(2280, 2160, 1095, 375);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        Opened opened(m_prog.path());
        QCOMPARE(opened.dialog->windowTitle(), u"GHMW：名前の変更"_s);
        QWidget *control = opened.dialog->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), Twips::ToPixelRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QVERIFY(opened.dialog->rect().contains(control->geometry()));
        // Read as a Qt property, because labels, line edits and buttons have no common base class
        // with text(), yet each has a property of that name.
        QCOMPARE(control->property("text").toString(), text);
    }

    void frame()
    {
        Opened opened(m_prog.path());
        const Qt::WindowFlags flags = opened.dialog->windowFlags();
        // The title bar offers closing but neither minimising nor maximising, although the dialog
        // can be resized.
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(opened.dialog->minimumSize() != opened.dialog->maximumSize()); // sizable
        QCOMPARE(opened.dialog->size(), QSize(Twips::ToPixels(3495), Twips::ToPixels(2640)));
        // This limit is found with a mark of one character; longerMarkIsKept() covers a mark that
        // is already longer.
        QCOMPARE(opened.txtMark->maxLength(), 2);
        QVERIFY(opened.txtName->text().isEmpty());
    }

    void options_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        // Colours hold red in the lowest byte, then green, then blue. 0x000080FF is red 255, green
        // 128 and blue 0, the orange of the third row.
        QTest::addColumn<qint32>("color");
        // The options stand in two rows of five, 600 twips apart. Index 7 is the third in the
        // second row: x = 120 + 2 * 600 = 1320, y = 1320.
        QTest::addColumn<QPoint>("twips");
        QTest::newRow("黒") << 0 << u"黒"_s << 0x00000000 << QPoint(120, 960);
        QTest::newRow("赤") << 1 << u"赤"_s << 0x000000FF << QPoint(720, 960);
        QTest::newRow("橙") << 2 << u"橙"_s << 0x000080FF << QPoint(1320, 960);
        QTest::newRow("黄") << 3 << u"黄"_s << 0x0000FFFF << QPoint(1920, 960);
        QTest::newRow("紫") << 4 << u"紫"_s << 0x00FF00FF << QPoint(2520, 960);
        QTest::newRow("白") << 5 << u"白"_s << 0x00FFFFFF << QPoint(120, 1320);
        QTest::newRow("青") << 6 << u"青"_s << 0x00FF8080 << QPoint(720, 1320);
        QTest::newRow("緑") << 7 << u"緑"_s << 0x0000C000 << QPoint(1320, 1320);
        QTest::newRow("水") << 8 << u"水"_s << 0x00FFFF00 << QPoint(1920, 1320);
        QTest::newRow("灰") << 9 << u"灰"_s << 0x00C0C0C0 << QPoint(2520, 1320);
    }
    // Each option shows its colour, opens on a counter of that colour and hands it back.
    void options()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(qint32, color);
        QFETCH(QPoint, twips);
        Opened opened(m_prog.path(), color);
        QRadioButton *option = opened.option(index);
        QVERIFY(option);
        QCOMPARE(option->text(), caption);
        QCOMPARE(option->toolTip(), caption); // whole where a longer name is cut
        QCOMPARE(option->geometry(), Twips::ToPixelRect(twips.x(), twips.y(), 495, 255));
        // Without this flag Qt does not paint a child widget's background in its palette's Window
        // colour.
        QVERIFY(option->autoFillBackground());
        QCOMPARE(option->palette().color(QPalette::Window), ToQColor(color));
        // Its caption in black, but on the black swatch in white, which reads there.
        QCOMPARE(option->palette().color(QPalette::WindowText), QColor(index == 0 ? Qt::white : Qt::black));
        // Drawn in its colour right of its caption.
        QCOMPARE(option->grab().toImage().pixelColor(option->width() - 2, 2), ToQColor(color));
        QVERIFY(option->isChecked());
        // Another option is chosen first, so that the colour handed back comes from the click and
        // not just from the opening state. The remainder takes index 9 on to 0.
        QTest::mouseClick(opened.option((index + 1) % 10), Qt::LeftButton);
        QVERIFY(!option->isChecked());
        QTest::mouseClick(option, Qt::LeftButton);
        opened.cmdOK->click();
        QCOMPARE(opened.handed().color, color);
    }

    // A counter of none of the ten colours opens on "赤", and OK turns it red.
    void otherColourOpensOnRed()
    {
        // This value is in none of the rows of options_data(). OK is pressed without touching an
        // option, so the preselected red alone decides the colour.
        Opened opened(m_prog.path(), 0x00400000, u"X"_s);
        QVERIFY(opened.option(1)->isChecked());
        QCOMPARE(opened.txtMark->text(), u"X"_s);
        opened.cmdOK->click();
        QCOMPARE(opened.handed().color, 0x000000FF);
        QCOMPARE(opened.handed().mark, u"X"_s);
    }

    // A longer mark (from a board log) is shown whole and kept by OK; typing stays limited.
    void longerMarkIsKept()
    {
        // Three characters are one more than the limit frame() finds. A QLineEdit cuts text set
        // beyond its limit, so with that limit in force this mark would come out as "AB".
        Opened opened(m_prog.path(), 0x000000FF, u"ABC"_s);
        QCOMPARE(opened.txtMark->text(), u"ABC"_s);
        opened.cmdOK->click();
        QCOMPARE(opened.handed().mark, u"ABC"_s);
    }

    void ok_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newMark");
        QTest::newRow("name and mark") << u"Atlas"_s << u"A"_s << u"Atlas"_s << u"A"_s;
        // An empty name is accepted. handed() gives an empty name after Cancel too, so here
        // result() tells the two apart.
        QTest::newRow("empty name") << QString() << u"Z"_s << QString() << u"Z"_s;
        // Names come back exactly as typed, spaces included, while marks lose their leading space
        // and a blank one is replaced.
        QTest::newRow("name of spaces kept") << u"  "_s << u"Z"_s << u"  "_s << u"Z"_s;
        QTest::newRow("name untrimmed") << u" Atlas "_s << u"A"_s << u" Atlas "_s << u"A"_s;
        // A mark of nothing but spaces counts as empty and comes back as "1", which is also the
        // mark the piece has here.
        QTest::newRow("blank mark") << u"N"_s << u"  "_s << u"N"_s << u"1"_s;
        QTest::newRow("cleared mark") << u"N"_s << QString() << u"N"_s << u"1"_s;
        // The space and the letter together just fit the limit of two, and the space is dropped
        // afterwards.
        QTest::newRow("leading space") << u"N"_s << u" B"_s << u"N"_s << u"B"_s;
        // The limit refuses the third key, so the box already holds "AB" when OK is clicked.
        QTest::newRow("two characters at most") << u"N"_s << u"ABC"_s << u"N"_s << u"AB"_s;
    }
    void ok()
    {
        QFETCH(QString, name);
        QFETCH(QString, mark);
        QFETCH(QString, newName);
        QFETCH(QString, newMark);
        Opened opened(m_prog.path());
        opened.type(opened.txtName, name);
        opened.type(opened.txtMark, mark);
        QTest::mouseClick(opened.cmdOK, Qt::LeftButton);
        QVERIFY(!opened.dialog->isVisible());
        QCOMPARE(opened.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(opened.handed().name, newName);
        QCOMPARE(opened.handed().mark, newMark);
        QCOMPARE(opened.handed().color, 0x000000FF);
        QVERIFY(opened.seams.messages.shown.isEmpty());
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window frame") << true;
    }
    // Cancel hands back an empty name and the counter's own colour and mark.
    void cancel()
    {
        QFETCH(bool, byFrame);
        // Name, mark and colour are all changed below to values other than these, so any entry
        // that slipped through Cancel would show.
        Opened opened(m_prog.path(), 0x00FF8080, u"A"_s);
        opened.type(opened.txtName, u"Zeus"_s);
        opened.type(opened.txtMark, u"Z"_s);
        QTest::mouseClick(opened.option(3), Qt::LeftButton);
        if (byFrame)
            opened.dialog->close();
        else
            QTest::mouseClick(opened.cmdCancel, Qt::LeftButton);
        QVERIFY(!opened.dialog->isVisible());
        QCOMPARE(opened.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(opened.handed().name, QString());
        QCOMPARE(opened.handed().color, 0x00FF8080);
        QCOMPARE(opened.handed().mark, u"A"_s);
    }

    void enterInTheNameIsOk_data()
    {
        QTest::addColumn<int>("key");
        // Qt has separate key codes for the main Return key and the keypad's Enter, so each needs
        // its own row.
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void enterInTheNameIsOk()
    {
        QFETCH(int, key);
        Opened opened(m_prog.path());
        opened.type(opened.txtName, u"Atlas"_s);
        QTest::keyClick(opened.txtName, Qt::Key(key));
        QVERIFY(!opened.dialog->isVisible());
        QCOMPARE(opened.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(opened.handed().name, u"Atlas"_s);
    }

    void keysThatDoNotClose_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        // Enter confirms from the name box but not from the mark box.
        QTest::newRow("enter in the mark") << u"txtMark"_s << int(Qt::Key_Return);
        // A plain QDialog rejects itself on Escape, which would throw away the typed name. The
        // rows try this from several controls, since the key goes to whichever has the focus.
        QTest::newRow("escape in the name") << u"txtName"_s << int(Qt::Key_Escape);
        QTest::newRow("escape in the mark") << u"txtMark"_s << int(Qt::Key_Escape);
        QTest::newRow("escape on an option") << u"Option1_4"_s << int(Qt::Key_Escape);
        QTest::newRow("escape on OK") << u"cmdOK"_s << int(Qt::Key_Escape);
    }
    void keysThatDoNotClose()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        Opened opened(m_prog.path());
        opened.type(opened.txtName, u"Atlas"_s);
        QWidget *widget = opened.dialog->findChild<QWidget *>(control);
        QVERIFY(widget);
        QTest::keyClick(widget, Qt::Key(key));
        QVERIFY(opened.dialog->isVisible());
        // Staying visible is not enough: no decision may have been stored either.
        QVERIFY(!opened.dialog->Decision());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("focus");
        // A comma separates the fields of a board log line, so one inside a name or mark would
        // read as an extra field.
        QTest::newRow("comma in the name") << u"Atlas,2"_s << u"A"_s << u"txtName"_s;
        QTest::newRow("comma in the mark") << u"Atlas"_s << u"A,"_s << u"txtMark"_s;
        QTest::newRow("hangul in the name") << u"아틀라스"_s << u"A"_s << u"txtName"_s;
        // The emoji is one character to the eye but two UTF-16 units, so it fits the length limit
        // and is stopped only by the check at OK.
        QTest::newRow("emoji as the mark") << u"Atlas"_s << u"😀"_s << u"txtMark"_s;
    }
    // The board log could not hold these: OK says so and the dialog keeps what was typed.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, mark);
        QFETCH(QString, focus);
        Opened opened(m_prog.path());
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // focus check below dereferences it.
        QVERIFY(QTest::qWaitForWindowActive(opened.dialog.get()));
        // Set directly and not through type(), because simulated key clicks cannot produce Hangul
        // or emoji.
        opened.txtName->setText(name);
        opened.txtMark->setText(mark);
        // Blue differs from the piece's red: after the refusal handed() must still give red, and
        // after the corrected OK it must give blue.
        QTest::mouseClick(opened.option(6), Qt::LeftButton);
        QTest::mouseClick(opened.cmdOK, Qt::LeftButton);

        QCOMPARE(opened.seams.messages.shown.size(), 1);
        const ScriptedMessageBox::Shown &box = opened.seams.messages.shown.first();
        QCOMPARE(box.title, u"名前の変更"_s);
        QCOMPARE(box.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(box.buttons, MessageBoxSeam::Buttons::Ok);
        QVERIFY(!box.text.isEmpty());
        QVERIFY(opened.dialog->isVisible());
        QCOMPARE(opened.txtName->text(), name);
        QCOMPARE(opened.txtMark->text(), mark);
        QVERIFY(opened.option(6)->isChecked());
        // The focus is put on the box with the bad entry, the name or the mark according to the
        // row.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(!opened.dialog->Decision());
        QCOMPARE(opened.handed().color, 0x000000FF);
        QCOMPARE(opened.handed().mark, u"1"_s);

        // Corrected, the same entries go through.
        opened.txtName->setText(u"Atlas"_s);
        // The option is not clicked again, so the blue checked at the end is the choice kept
        // through the refusal.
        opened.txtMark->setText(u"A"_s);
        QTest::mouseClick(opened.cmdOK, Qt::LeftButton);
        QVERIFY(!opened.dialog->isVisible());
        QCOMPARE(opened.handed().name, u"Atlas"_s);
        QCOMPARE(opened.handed().color, 0x00FF8080);
    }
};

// Creates the QApplication the dialog needs and runs the private slots; the moc include has to
// follow the class it describes.
QTEST_MAIN(frmName_test)
#include "frmName_test.moc"
