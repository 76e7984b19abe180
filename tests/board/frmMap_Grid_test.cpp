#include "BoardWorld.h"

#include "core/board/PieceRules.h"
#include "core/common/TextFile.h"
#include "core/grid/HexGrid.h"
#include "ui/board/MapSurface.h"
#include "ui/grid/frmGrid.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The example map's grid as its file says.
HexGrid exampleGrid()
{
    const auto read = TextFile::ReadLines(QStringLiteral(GH_EXAMPLES "/map_hex.jpg.grid"));
    return *HexRules::ParseGridLines(read.lines).grid;
}

MapSurface *picMapOf(frmMap &board)
{
    return board.findChild<MapSurface *>(u"picMap"_s);
}

void selectMap(BoardWorld &w, const QString &path)
{
    w.seams.fileDialog.choices.append(path);
    w.board.findChild<QPushButton *>(u"cmdMap"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!picMapOf(w.board)->IsLoading(), 20000);
}

QPoint viewPoint(frmMap &board, QPointF pixel)
{
    const QPointF at = picMapOf(board)->View().ToView(pixel * Twips::TwipsPerPixel());
    return QPoint(int(std::lround(at.x())), int(std::lround(at.y())));
}

// Clicks on the map at a picture pixel, with piece i chosen.
void clickPixel(frmMap &board, int i, QPointF pixel)
{
    board.findChild<QListWidget *>(u"lstMech"_s)->setCurrentRow(i);
    QTest::mouseClick(picMapOf(board), Qt::LeftButton, Qt::NoModifier, viewPoint(board, pixel));
}

QString copyExample(const QString &folder, bool withGrid)
{
    const QString map = folder + u"/map_hex.jpg"_s;
    QFile::copy(QStringLiteral(GH_EXAMPLES "/map_hex.jpg"), map);
    if (withGrid)
        QFile::copy(QStringLiteral(GH_EXAMPLES "/map_hex.jpg.grid"), map + u".grid"_s);
    return map;
}

// A message box the user reads for a while before pressing OK: the window handles its events
// meanwhile, as a real box's own loop does.
class ReadingMessageBox final : public MessageBoxSeam {
public:
    Answer Show(QWidget *, const QString &text, const QString &, Icon, Buttons) override
    {
        shown.append(text);
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return Answer::Ok;
    }
    QStringList shown;
};

} // namespace

class frmMap_Grid_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Twips::SetLogicalDpi(96); }

    // With the example map's grid, a click near a hex's edge puts the counter on the hex's
    // centre, and the direction keys put the markers where the direction table does.
    void clicksSnapAndMarkersFollowTheTable_data()
    {
        QTest::addColumn<QPointF>("offset"); // picture pixels off the centre of 0805
        QTest::newRow("near the top side") << QPointF(1, -18);
        QTest::newRow("near the lower left side") << QPointF(-13, 11);
        QTest::newRow("near the right corner") << QPointF(20, 1);
    }
    void clicksSnapAndMarkersFollowTheTable()
    {
        QFETCH(QPointF, offset);
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), true));
        const QPointF centre = exampleGrid().Centre({8, 5});
        clickPixel(w.board, 2, centre + offset);
        const PieceState &piece = w.base.board().state.pieces[2];
        QCOMPARE(piece.counter.Left, float(centre.x() * 15 - 190));
        QCOMPARE(piece.counter.Top, float(centre.y() * 15 - 190));
        QCOMPARE(piece.counter.Left, 3850.f);
        for (int d = 1; d <= 6; ++d) {
            QTest::keyClick(picMapOf(w.board), char('0' + d));
            const auto want = PieceRules::DirectionPosition(3850, 3130, d);
            QCOMPARE(w.base.board().state.pieces[2].facing.Left, float(want.Left));
            QCOMPARE(w.base.board().state.pieces[2].facing.Top, float(want.Top));
        }
    }

    // The game's record names the hexes of a move on a grid; undo takes the move back whole.
    void recordNamesTheHexes()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), true));
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({8, 5}) + QPointF(3, 4));
        const Board placed = w.base.board();
        clickPixel(w.board, 0, g.Centre({8, 9}) - QPointF(5, 2));
        QStringList lines = RecordTexts(w.base.session.record());
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{u"Start 未設定1を0805に配置"_s, u"Start 未設定1を0805から0809へ（4ヘクス）"_s}));
        QTest::keyClick(&w.board, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.base.board(), placed);
    }

    // Without a grid file beside the map, a click is where the mouse was, as always.
    void aMapWithoutAGridPlacesAtTheClick()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), false));
        const QPointF centre = exampleGrid().Centre({8, 5}) + QPointF(1, -18);
        clickPixel(w.board, 0, centre);
        QCOMPARE(w.base.board().state.pieces[0].counter.Left, float(std::lround(centre.x()) * 15 - 190));
        QCOMPARE(w.base.board().state.pieces[0].counter.Top, float(std::lround(centre.y()) * 15 - 190));
        QVERIFY(!w.board.findChild<QAction *>(u"mnuGridLines"_s)->isEnabled());
    }

    // The grid dialog takes two clicks on the map (no piece moves), keeps the grid beside the
    // map, and the next click snaps.
    void gridSetByTwoClicks()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        const QString map = copyExample(maps.path(), false);
        selectMap(w, map);
        w.board.findChild<QAction *>(u"mnuGrid"_s)->trigger();
        auto *dialog = w.board.findChild<frmGrid *>(u"frmGrid"_s);
        QVERIFY(dialog && dialog->isVisible());
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({3, 2}));
        dialog->findChild<QLineEdit *>(u"txtHex1"_s)->setText(u"0302"_s);
        clickPixel(w.board, 0, g.Centre({50, 38}));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtHex2"_s), u"5038"_s);
        QVERIFY(w.base.board().state.pieces[0].counter.PutAway); // the clicks were the dialog's
        QVERIFY(dialog->Grid());
        dialog->findChild<QPushButton *>(u"cmdSave"_s)->click();
        QTRY_VERIFY(!w.board.findChild<frmGrid *>(u"frmGrid"_s));
        const auto saved = TextFile::ReadLines(map + u".grid"_s);
        QVERIFY(saved.ok);
        const auto parsed = HexRules::ParseGridLines(saved.lines);
        QVERIFY2(parsed.grid, qPrintable(parsed.error));
        QCOMPARE(parsed.grid->HexAt(g.Centre({20, 20})), (Hex{20, 20}));
        clickPixel(w.board, 0, g.Centre({8, 5}) + QPointF(0, 17));
        // Two clicks at whole pixels give the grid to a fraction of a pixel.
        QVERIFY(std::abs(w.base.board().state.pieces[0].counter.Top - 3130.f) <= 15);
        QCOMPARE(w.base.board().state.pieces[0].counter.Top, std::round(w.base.board().state.pieces[0].counter.Top));
        QVERIFY(w.board.findChild<QAction *>(u"mnuGridLines"_s)->isEnabled());
    }

    // A restore that shows the map brings its grid along: the next click snaps.
    void restoreFindsTheGrid()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        const QString map = copyExample(maps.path(), true);
        w.restore(WriteLog(maps.path(), {map + u",0"_s}));
        QVERIFY(w.board.findChild<QAction *>(u"mnuGridLines"_s)->isEnabled());
        clickPixel(w.board, 0, exampleGrid().Centre({8, 5}) + QPointF(1, -18));
        QCOMPARE(w.base.board().state.pieces[0].counter.Left, 3850.f);
        QCOMPARE(w.base.board().state.pieces[0].counter.Top, 3130.f);
    }

    void aDamagedGridFileIsSaidAndIgnored()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        const QString map = copyExample(maps.path(), false);
        QVERIFY(TextFile::WriteLines(map + u".grid"_s, {u"hex=0101"_s, u"pitch=1,1"_s}));
        selectMap(w, map);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        QVERIFY(w.seams.messages.shown[0].text.contains(u"map_hex.jpg.grid"_s));
        clickPixel(w.board, 0, QPointF(100, 100));
        QCOMPARE(w.base.board().state.pieces[0].counter.Left, 1310.f); // not snapped
    }

    // A grid whose numbers cannot belong to its map is refused by name, and the map is shown
    // without it.
    void aGridFileOffItsMapIsSaidAndIgnored()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        const QString map = copyExample(maps.path(), false);
        QVERIFY(TextFile::WriteLines(map + u".grid"_s, {u"hex=0101"_s, u"centre=-68719476288,300"_s,
                                                        u"pitch=32,38.6666666667"_s, u"low=even"_s}));
        selectMap(w, map);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        const QString text = w.seams.messages.shown[0].text;
        QVERIFY2(text.contains(u"map_hex.jpg.grid"_s) && text.contains(u"グリッドなしで表示します"_s) &&
                     text.contains(u"2 行目（centre）"_s) && text.contains(u"2112 × 1632"_s),
                 qPrintable(text));
        QCOMPARE(w.seams.messages.shown[0].title, frmGrid::Title());
        QVERIFY(!w.board.findChild<QAction *>(u"mnuGridLines"_s)->isEnabled());
        clickPixel(w.board, 0, QPointF(100, 100));
        QCOMPARE(w.base.board().state.pieces[0].counter.Left, 1310.f); // not snapped
    }

    // The refusal of a grid file is read by the user while the picture comes whole: the
    // board names the map all the same.
    void aRefusedGridFileKeepsTheChosenMap()
    {
        QTemporaryDir prog, maps;
        const QString map = copyExample(maps.path(), false);
        QVERIFY(TextFile::WriteLines(map + u".grid"_s, {u"hex=0101"_s, u"pitch=1,1"_s}));
        GHMW_base base;
        ReadingMessageBox messages;
        ScriptedFileDialog files;
        FakeDriveList drives;
        const Platform platform{messages, files, drives, prog.path()};
        frmMap board(base, platform);
        board.show();
        files.choices.append(map);
        board.findChild<QPushButton *>(u"cmdMap"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!picMapOf(board)->IsLoading() && !messages.shown.isEmpty(), 20000);
        QTRY_COMPARE(base.board().mapFile, map);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].contains(u"map_hex.jpg.grid"_s));
    }

    // The dialog keeps only a grid its map's file will give back.
    void aGridBeyondItsMapIsNotKept()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        const QString map = copyExample(maps.path(), false);
        selectMap(w, map);
        w.board.findChild<QAction *>(u"mnuGrid"_s)->trigger();
        auto *dialog = w.board.findChild<frmGrid *>(u"frmGrid"_s);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(u"txtHex1"_s)->setText(u"0101"_s);
        dialog->findChild<QDoubleSpinBox *>(u"spnX"_s)->setValue(40);
        dialog->findChild<QDoubleSpinBox *>(u"spnY"_s)->setValue(40);
        dialog->findChild<QDoubleSpinBox *>(u"spnColumn"_s)->setValue(2500);
        dialog->findChild<QDoubleSpinBox *>(u"spnRow"_s)->setValue(2900);
        QVERIFY(dialog->Grid());
        dialog->findChild<QPushButton *>(u"cmdSave"_s)->click();
        QCOMPARE(w.seams.messages.shown.size(), 1);
        QVERIFY2(w.seams.messages.shown[0].text.contains(u"保存できません"_s) &&
                     w.seams.messages.shown[0].text.contains(u"大きすぎます"_s),
                 qPrintable(w.seams.messages.shown[0].text));
        QVERIFY(!QFile::exists(map + u".grid"_s));
        QVERIFY(!w.board.findChild<QAction *>(u"mnuGridLines"_s)->isEnabled());
    }

    // Moving the range line repaints where it was and where it is, not the whole map.
    void theRangeLineRepaintsItsOwnPart()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        selectMap(w, copyExample(maps.path(), true));
        auto *lines = w.board.findChild<QAction *>(u"mnuGridLines"_s);
        lines->trigger();
        QVERIFY(lines->isChecked());
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({8, 5}));
        QCoreApplication::processEvents();
        struct Painted : QObject {
            qint64 area = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                        area += qint64(r.width()) * r.height();
                return false;
            }
        } painted;
        MapSurface *surface = picMapOf(w.board);
        surface->installEventFilter(&painted);
        for (const Hex to : {Hex{9, 7}, Hex{10, 6}, Hex{9, 4}}) {
            const QPoint at = viewPoint(w.board, g.Centre(to));
            QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::ShiftModifier);
            QApplication::sendEvent(surface, &move);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        }
        QVERIFY(w.board.findChild<QLabel *>(u"lblRange"_s)->isVisible());
        const QRect view = surface->visibleRegion().boundingRect();
        QVERIFY(painted.area > 0);
        QVERIFY2(painted.area < qint64(view.width()) * view.height() / 2,
                 qPrintable(u"%1 of %2 pixels a move"_s.arg(painted.area / 3).arg(view.width() * view.height())));
        surface->removeEventFilter(&painted);
    }

    // Shift over the map shows the range from the chosen piece; letting Shift go clears it.
    // A counter's tooltip names its hex, facing and range.
    void rangeAndTooltip()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        selectMap(w, copyExample(maps.path(), true));
        const HexGrid g = exampleGrid();
        EditBoard(w.base, [&](Board &b) { b.names[1] = u"<b>Hunter</b>"_s; });
        clickPixel(w.board, 1, g.Centre({8, 5}));
        QTest::keyClick(picMapOf(w.board), '2');
        clickPixel(w.board, 0, g.Centre({8, 9}));

        QTest::mouseMove(picMapOf(w.board), viewPoint(w.board, g.Centre({12, 9})));
        QMouseEvent move(QEvent::MouseMove, viewPoint(w.board, g.Centre({12, 9})),
                         picMapOf(w.board)->mapToGlobal(viewPoint(w.board, g.Centre({12, 9}))), Qt::NoButton,
                         Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(picMapOf(w.board), &move);
        auto *label = w.board.findChild<QLabel *>(u"lblRange"_s);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), u"4ヘクス"_s);
        QTest::keyRelease(picMapOf(w.board), Qt::Key_Shift);
        QVERIFY(!label->isVisible());

        QPushButton *counter = w.board.findChild<QPushButton *>(u"cmdMech_1"_s);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), counter->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(counter, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The name shows as typed, not as markup.
        QVERIFY2(QToolTip::text().contains(u"&lt;b&gt;Hunter&lt;/b&gt;　0805　向き：北東　距離：4ヘクス"_s),
                 qPrintable(QToolTip::text()));
    }
};

QTEST_MAIN(frmMap_Grid_test)
#include "frmMap_Grid_test.moc"
