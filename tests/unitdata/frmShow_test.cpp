/*
 * Drives the board window's data view end to end: a row is selected in lstMech, the view is opened
 * by button or menu, and its caption and lines are compared with exact text. openShow reads the
 * view from a handler that runs while the dialog is up, and hands the results back in a Shown once
 * it has closed. A test that needs catalogue data calls registerExample before opening the view.
 * The layout test builds the view directly and checks its widgets without showing it.
 */
#include "core/session/GHMW_base.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/Registration.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"
#include "ui/unitdata/frmShow.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Shown {
    // Stays false if another dialog appeared, and goes back to false if closeKey left the view
    // visible.
    bool opened = false;
    QString caption;
    QStringList lines;
    int currentRow = -1;   ///< the listing's current line, once the view has the keys
    int selectedLines = 0; ///< and how many lines are highlighted
};

QStringList linesOf(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Opens the data view from the board window and closes it with `closeKey` (0: cmdEnd).
Shown openShow(frmMap &board, bool byMenu, int closeKey)
{
    Shown shown;
    // Set up before the trigger or click below, since the handler has to work while the dialog is
    // open.
    WhenModalShown([&](QWidget *dialog) {
        auto *view = qobject_cast<frmShow *>(dialog);
        if (!view) {
            dialog->close();
            return;
        }
        shown.opened = true;
        shown.caption = view->windowTitle();
        auto *lstSpec = view->findChild<QListWidget *>(u"lstSpec"_s);
        shown.lines = linesOf(lstSpec);
        // Gaining focus can make a list choose a current row, so row and selection are read after
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(view));
        shown.currentRow = lstSpec->currentRow();
        shown.selectedLines = int(lstSpec->selectedItems().size());
        if (closeKey)
            QTest::keyClick(view, Qt::Key(closeKey));
        else
            QTest::mouseClick(view->findChild<QPushButton *>(u"cmdEnd"_s), Qt::LeftButton);
        if (view->isVisible()) {
            shown.opened = false; // the key did not end the view
            view->close();
        }
    });
    if (byMenu)
        board.findChild<QAction *>(u"mnuData"_s)->trigger();
    else
        board.findChild<QPushButton *>(u"cmdData"_s)->click();
    return shown;
}

// Registers catalogue design `design` of the example catalogue to `piece`.
void registerExample(GHMW_base &base, const QString &folder, int piece, int design)
{
    QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES) + u"/GHUD.txt"_s, folder + u"/GHUD.txt"_s));
    QCOMPARE(Catalog::LoadCatalog(base.gsCatalog, folder).outcome, Catalog::LoadResult::Outcome::Read);
    // Registration changes this local Board; amend then passes it to the session.
    Board board = base.board();
    QVERIFY(Registration::RegisterFromCatalog(board, base.gsCatalog, piece, design).registered);
    base.session.amend(board);
}

} // namespace

class frmShow_test : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheSelectedPiece_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<int>("closeKey");
        QTest::newRow("button, cmdEnd") << false << 0;
        QTest::newRow("menu item, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("button, Escape") << false << int(Qt::Key_Escape);
    }
    void opensOnTheSelectedPiece()
    {
        QFETCH(bool, byMenu);
        QFETCH(int, closeKey);
        // Declared before the driver, so the folder outlives it.
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        registerExample(base, prog.path(), 4, 4);
        // Piece numbers and list rows both count from 0, so names[4] belongs to the row selected
        // next.
        EditBoard(base, [&](Board &b) { b.names[4] = u"青5"_s; });
        board.findChild<QListWidget *>(u"lstMech"_s)->setCurrentRow(4);

        const Shown shown = openShow(board, byMenu, closeKey);

        QVERIFY(shown.opened);
        QCOMPARE(shown.caption, u"機体データ参照：青5/GHX-40M Marrowfen"_s);
        // value() gives an empty string past the end, so a short listing fails the comparison
        // instead of reading out of range.
        QCOMPARE(shown.lines.value(0), u"　機体データ：青5 /Status：良好"_s);
        QCOMPARE(shown.lines.value(6), u"　Ammo(LRM5)：24"_s);
        QCOMPARE(shown.lines.value(7), u"　Ammo(AC5)：20"_s);
        QCOMPARE(shown.lines.value(11), u"　Center Torso： 13 (13) || 29 (29) / 9 (9)"_s);
        // mid(20) runs to the end, so these six entries also fix the listing at 26 lines.
        QCOMPARE(shown.lines.mid(20), (QStringList{u"　LRM5/右胴"_s, u"　Ammo(LRM5)/右胴/1"_s, u"　AC5/右腕"_s,
                                                   u"　Ammo(AC5)/右胴背面/1"_s, u"　ML/左腕"_s, u"　HS/左脚"_s}));
        // It opens with no line highlighted.
        QCOMPARE(shown.currentRow, -1);
        QCOMPARE(shown.selectedLines, 0);
    }

    void unregisteredPiece()
    {
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        board.findChild<QListWidget *>(u"lstMech"_s)->setCurrentRow(2);
        const Shown shown = openShow(board, false, 0);
        QVERIFY(shown.opened);
        // Row 2 appears as number 3 in the default name.
        QCOMPARE(shown.caption, u"機体データ参照：未設定3/データ未登録"_s);
        QCOMPARE(shown.lines, QStringList{u"　この機体は機体データが登録されていません。"_s});
    }

    void layout()
    {
        QTemporaryDir prog;
        BoardDriver w(prog.path());
        auto &[base, seams, board] = w;
        // Declared after the driver, so the view is destroyed before its parent board.
        frmShow view(base, seams.platform, board.findChild<QListWidget *>(u"lstMech"_s)->currentRow(), &board);
        QCOMPARE(view.size(), QSize(Twips::ToPixels(6750), Twips::ToPixels(3855)));
        auto *lstSpec = view.findChild<QListWidget *>(u"lstSpec"_s);
        auto *cmdEnd = view.findChild<QPushButton *>(u"cmdEnd"_s);
        QCOMPARE(lstSpec->geometry(), Twips::ToPixelRect(120, 120, 6495, 3120));
        QCOMPARE(cmdEnd->geometry(), Twips::ToPixelRect(5400, 3360, 1215, 375));
        QCOMPARE(cmdEnd->text(), u"終了"_s);
        QCOMPARE(cmdEnd->toolTip(), u"データ参照を終了します。"_s);
        // The default button is what lets Enter end the view.
        QVERIFY(cmdEnd->isDefault());
        // fixedPitch() reports the requested attribute, not the font the machine found.
        QVERIFY(lstSpec->font().fixedPitch());
        QCOMPARE(lstSpec->font().pointSizeF(), 9.0);
    }
};

QTEST_MAIN(frmShow_test)
#include "frmShow_test.moc"
