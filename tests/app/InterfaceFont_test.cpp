// Every window in the interface font its twip layout was made for, as the program starts
// them: the board window and each dialog opened from its buttons. Texts fit where the layout
// has room; what cannot fit stays told apart and shows whole in a tooltip.
#include "board/BoardWorld.h"

#include "app/Startup.h"
#include "platform/MessageBoxSeam.h"
#include "support/ModalDriver.h"
#include "ui/widgets/MiddleElidedComboBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The controls whose font is described keep their own: the counters (whose font the map
// picture carries for all of them) and the data view's listing, with what they hold.
bool describedFont(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (name == u"picMap"_s || name == u"lstSpec"_s)
            return true;
    }
    return false;
}

// What is wrong with the fonts and texts of a window, one line each; empty when all is well.
QStringList faultsOf(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        const QString what = window->objectName() + u'/' + widget->objectName();
        if (!describedFont(widget)) {
            const QFontInfo info(widget->font());
            if (info.family() != u"Noto Sans CJK JP"_s || widget->font().pointSizeF() != 9.0)
                faults << u"%1: %2 %3 pt"_s.arg(what, info.family()).arg(widget->font().pointSizeF());
        }
        // A caption or label is cut when the ink of its text reaches past its box.
        const QFontMetrics metrics(widget->font());
        auto ink = [&metrics](const QString &text) { return metrics.tightBoundingRect(text).right() + 1; };
        if (auto *button = qobject_cast<QPushButton *>(widget); button && !button->text().isEmpty()) {
            if (ink(button->text()) + 4 > button->width())
                faults << u"%1: \"%2\" cut"_s.arg(what, button->text());
        } else if (auto *option = qobject_cast<QRadioButton *>(widget)) {
            const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                                  option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
            if (indicator + ink(option->text()) > option->width())
                faults << u"%1: \"%2\" cut"_s.arg(what, option->text());
        } else if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty()) {
            for (const QString &line : label->text().split(u'\n')) {
                if (ink(line) > label->contentsRect().width())
                    faults << u"%1: \"%2\" cut"_s.arg(what, line);
            }
        }
    }
    return faults;
}

// The tooltip a list entry shows when the pointer rests on it.
QString toolTipOf(QListWidget *list, int row)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return u"(the last tooltip did not go)"_s;
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class InterfaceFont_test : public QObject {
    Q_OBJECT
    QTemporaryDir m_prog;
    Startup::Application m_started;

private slots:
    void initTestCase()
    {
        // The program's own start: its font and the screen's DPI.
        m_started = Startup::PrepareApplication();
    }

    void boardWindow()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        const QStringList faults = faultsOf(&w.board);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QFontInfo menu(w.board.menuBar()->font());
        QCOMPARE(menu.family(), u"Noto Sans CJK JP"_s);
        // The counters keep their described caption font.
        QCOMPARE(w.board.findChild<QPushButton *>(u"cmdMech_0"_s)->font().pointSizeF(), 11.25);
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("rename") << u"cmdName"_s << u"frmName"_s;
        QTest::newRow("folder setting") << u"cmdSet"_s << u"frmDirSet"_s;
        QTest::newRow("registration") << u"cmdRegist"_s << u"frmRegist"_s;
        QTest::newRow("data view") << u"cmdData"_s << u"frmShow"_s;
        QTest::newRow("damage") << u"cmdDamage"_s << u"frmDamage"_s;
    }
    void dialogs()
    {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        BoardWorld w(m_prog.path());
        w.board.show();
        QString opened;
        QStringList faults;
        WhenModalShown([&](QWidget *shown) {
            opened = shown->objectName();
            faults = faultsOf(shown);
            shown->close();
        });
        w.board.findChild<QPushButton *>(button)->click();
        QCOMPARE(opened, dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The closed weapon list cannot hold "Long Range Missile 15" whole: it is cut in the
    // middle, so the four launchers read apart, and the whole text is the tooltip.
    void weaponListTellsEntriesApart()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        QStringList shown;
        QStringList tips;
        WhenModalShown([&](QWidget *dialog) {
            auto *cboWeapon = dialog->findChild<MiddleElidedComboBox *>(u"cboWeapon"_s);
            for (int i = 11; i <= 17; ++i) {
                cboWeapon->setCurrentIndex(i);
                shown << cboWeapon->ShownText();
                tips << cboWeapon->toolTip();
            }
            dialog->close();
        });
        w.board.findChild<QPushButton *>(u"cmdDamage"_s)->click();
        QCOMPARE(tips, (QStringList{u"Long Range Missile 5"_s, u"Long Range Missile 10"_s, u"Long Range Missile 15"_s,
                                    u"Long Range Missile 20"_s, u"Short Range Missile 2"_s, u"Short Range Missile 4"_s,
                                    u"Short Range Missile 6"_s}));
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(shown[i].endsWith(tips[i].section(u' ', -1)), qPrintable(shown[i]));
            QCOMPARE(shown.count(shown[i]), 1);
        }
    }

    // A message box is wide enough for its title beside the frame's buttons.
    void messageBoxHoldsItsTitle()
    {
        const QString title = u"ログファイル保存完了"_s;
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            width = box->width();
            // The frame beside the title: the window's icon and three buttons, about six lines high.
            needed = box->fontMetrics().horizontalAdvance(title) + 6 * box->fontMetrics().height();
            box->close();
        });
        QtMessageBox messages;
        messages.Show(nullptr, u"盤面情報を記録しました。"_s, title, MessageBoxSeam::Icon::Information,
                      MessageBoxSeam::Buttons::Ok);
        QVERIFY(needed > 0);
        QVERIFY2(width >= needed, qPrintable(u"%1 < %2"_s.arg(width).arg(needed)));
    }

    // The piece list shows no horizontal scroll bar; a name too long for it shows whole in a
    // tooltip, a short one none.
    void pieceListLongName()
    {
        BoardWorld w(m_prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        QListWidget *list = w.lstMech();
        const QString name = u"第三機甲大隊長機"_s;
        list->item(1)->setText(name);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(toolTipOf(list, 1), name);
        QCOMPARE(toolTipOf(list, 2), QString());
    }
};

QTEST_MAIN(InterfaceFont_test)
#include "InterfaceFont_test.moc"
