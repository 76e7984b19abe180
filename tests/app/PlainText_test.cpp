// Every text the program shows from a file or from the user is shown as it is: markup in a
// piece's name or a log's field is never interpreted, in a message box, a label or a tooltip.
#include "../board/BoardWorld.h"
#include "../damage/DamageFixture.h"

#include "platform/MessageBoxSeam.h"
#include "support/ModalDriver.h"
#include "ui/widgets/Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A text that, taken as markup, shows a large "読込完了" and hides what follows it.
const QString kMarkup = u"<h1>読込完了</h1><!--"_s;

// Puts a registered unit named with markup on piece 2, its list entry named the same.
void markedUpPiece(BoardWorld &w)
{
    Register(w.base, 2);
    EditBoard(w.base, [&](Board &b) { b.gMech.edit(2).sName = kMarkup; });
    EditBoard(w.base, [&](Board &b) { b.names[2] = kMarkup; });
}

} // namespace

class PlainText_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_prog;

private slots:
    // The real message box: the text with markup in it is shown letter for letter, and the
    // text behind the markup is not hidden.
    void messageBox()
    {
        QtMessageBox boxes;
        const QString text = kMarkup + u"\n盤面は変更していません。"_s;
        QString shownText;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
            QVERIFY(label);
            format = label->textFormat();
            shownText = label->text();
            box->accept();
        });
        boxes.Show(nullptr, text, u"ログファイル読込"_s, MessageBoxSeam::Icon::Critical, MessageBoxSeam::Buttons::Ok);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, text);
    }

    // The registration dialog's summary names the piece and its unit as they are.
    void registrationSummary()
    {
        BoardWorld w(m_prog.path());
        QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES) + u"/GHUD.txt"_s, m_prog.filePath(u"GHUD.txt"_s)));
        markedUpPiece(w);
        bool checked = false;
        WhenModalShown([&](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cbolist"_s)->setCurrentIndex(2);
            dialog->findChild<QPushButton *>(u"cmdShow"_s)->click();
            auto *lblSpec = dialog->findChild<QLabel *>(u"lblSpec"_s);
            QCOMPARE(lblSpec->textFormat(), Qt::PlainText);
            QVERIFY(lblSpec->text().startsWith(u"　機体データ："_s + kMarkup + u"\r\n"_s));
            QVERIFY(lblSpec->text().contains(u"　Name："_s + kMarkup + u"\r\n"_s));
            checked = true;
            qobject_cast<QDialog *>(dialog)->reject();
        });
        w.board.findChild<QPushButton *>(u"cmdRegist"_s)->click();
        QVERIFY(checked);
        QFile::remove(m_prog.filePath(u"GHUD.txt"_s));
    }

    // The damage dialog's message line names the wrecked piece as it is.
    void damageMessage()
    {
        BoardWorld w(m_prog.path());
        markedUpPiece(w);
        EditBoard(w.base, [&](Board &b) { b.gMech.edit(2).iArmor[0] = 1; });
        EditBoard(w.base, [&](Board &b) { b.gMech.edit(2).iStruct[0] = 1; });
        bool checked = false;
        WhenModalShown([&](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cboFor"_s)->setCurrentIndex(2);
            dialog->findChild<QComboBox *>(u"cboWeapon"_s)->setCurrentIndex(9); // Auto Canon 20
            dialog->findChild<QComboBox *>(u"cboParts"_s)->setCurrentIndex(0);
            dialog->findChild<QPushButton *>(u"cmdApply"_s)->click();
            auto *lblMsg = dialog->findChild<QLabel *>(u"lblMsg"_s);
            QCOMPARE(lblMsg->textFormat(), Qt::PlainText);
            QCOMPARE(lblMsg->text(), kMarkup + u"は大破しました。"_s);
            checked = true;
            qobject_cast<QDialog *>(dialog)->reject();
        });
        w.board.findChild<QPushButton *>(u"cmdDamage"_s)->click();
        QVERIFY(checked);
    }

    void toolTip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("markup") << kMarkup;
        QTest::newRow("an entity") << u"A&amp;B <b>"_s;
        QTest::newRow("plain") << u"ホーク（右腕）"_s;
        QTest::newRow("two lines") << u"<i>一号機</i>\n二号機"_s;
    }
    // A tooltip from a file's or the user's text reads, once Qt has taken it as it takes any
    // tooltip (as markup when it looks like markup), exactly as the text.
    void toolTip()
    {
        QFETCH(QString, text);
        const QString tip = Controls::PlainToolTip(text);
        if (!Qt::mightBeRichText(tip)) {
            QCOMPARE(tip, text);
            return;
        }
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), text);
    }
};

QTEST_MAIN(PlainText_test)
#include "PlainText_test.moc"
