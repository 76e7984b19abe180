#include "BoardWorld.h"

#include "core/board/PieceRules.h"
#include "core/common/TextFile.h"
#include "core/grid/HexGrid.h"
#include "core/grid/HexPieces.h"
#include "ui/board/MapSurface.h"
#include "ui/grid/frmGrid.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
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

QPushButton *counterOf(frmMap &board, int i)
{
    return board.findChild<QPushButton *>(u"cmdMech_%1"_s.arg(i));
}

// A press on counter i at its middle, moved past the drag distance and on to a picture pixel
// with the button held, as the mouse sends it: to the pressed counter. Returns where the mouse
// is, in the counter's pixels.
QPoint dragCounterTo(frmMap &board, int i, QPointF pixel)
{
    QPushButton *counter = counterOf(board, i);
    const QPoint start = counter->rect().center();
    QTest::mousePress(counter, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(counter, start + QPoint(0, QApplication::startDragDistance()));
    const QPoint end = counter->mapFrom(picMapOf(board), viewPoint(board, pixel));
    QTest::mouseMove(counter, end);
    return end;
}

// The neighbour of a hex in direction 1..6 (up, then clockwise) on a grid whose even columns
// sit low.
Hex neighbourOf(Hex h, int direction)
{
    const bool low = h.column % 2 == 0;
    const int up = low ? 0 : -1; // the row of the upper diagonal neighbours
    switch (direction) {
    case 1:
        return {h.column, h.row - 1};
    case 2:
        return {h.column + 1, h.row + up};
    case 3:
        return {h.column + 1, h.row + up + 1};
    case 4:
        return {h.column, h.row + 1};
    case 5:
        return {h.column - 1, h.row + up + 1};
    default:
        return {h.column - 1, h.row + up};
    }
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

    // A counter dragged to a hex lands on its centre, the move's record names both hexes, the
    // map shows the hex while the drag goes on, and one undo takes the move back.
    void aDragSnapsToTheHexAndUndoTakesItBack()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), true));
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({8, 5}));
        QTest::keyClick(picMapOf(w.board), '2');
        w.board.findChild<QListWidget *>(u"lstMech"_s)->setCurrentRow(4);
        const Board before = w.base.board();
        const QPoint end = dragCounterTo(w.board, 0, g.Centre({8, 9}) - QPointF(5, 12));
        const auto &landing = picMapOf(w.board)->LandingShown();
        QVERIFY(landing);
        QCOMPARE(landing->hex, (std::optional<Hex>{Hex{8, 9}}));
        QCOMPARE(landing->corner, QPointF(3850, 5450));
        QTest::mouseRelease(counterOf(w.board, 0), Qt::LeftButton, Qt::NoModifier, end);
        QVERIFY(!picMapOf(w.board)->LandingShown());
        const PieceState &piece = w.base.board().state.pieces[0];
        QCOMPARE(piece.counter, (BoardControl{3850, 5450, false}));
        QCOMPARE(RecordTexts(w.base.session.record()).last(), u"Start 未設定1を0805から0809へ（4ヘクス）"_s);
        QCOMPARE(w.board.findChild<QListWidget *>(u"lstMech"_s)->currentRow(), 0);
        w.board.findChild<QAction *>(u"mnuUndo"_s)->trigger();
        QCOMPARE(w.base.board(), before);

        // Let go on its own hex, the counter stays and its facing with it.
        const QPoint back = dragCounterTo(w.board, 0, g.Centre({8, 5}) + QPointF(8, 8));
        QTest::mouseRelease(counterOf(w.board, 0), Qt::LeftButton, Qt::NoModifier, back);
        QCOMPARE(w.base.board(), before);
    }

    // At any zoom the drag lands on the hex under the mouse, as a click there would.
    void aDragAtHalfSizeLandsOnTheSameHex()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), true));
        w.board.findChild<QAction *>(u"mnuZoom50"_s)->trigger();
        QCOMPARE(w.board.Zoom(), 0.5);
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({8, 5}));
        const QPoint end = dragCounterTo(w.board, 0, g.Centre({10, 7}) + QPointF(9, -6));
        QCOMPARE(picMapOf(w.board)->LandingShown()->hex, (std::optional<Hex>{Hex{10, 7}}));
        QTest::mouseRelease(counterOf(w.board, 0), Qt::LeftButton, Qt::NoModifier, end);
        const QPointF centre = g.Centre({10, 7}) * 15;
        QCOMPARE(w.base.board().state.pieces[0].counter,
                 (BoardControl{float(std::lround(centre.x()) - 190), float(std::lround(centre.y()) - 190), false}));
    }

    // With a grid, a marker turned to a side is drawn on it, above the counters: a counter in
    // the neighbouring hex does not hide it. On the example map, the marker's middle shows its
    // fill beside the neighbour's counter.
    void markersOnTheSideShowBesideANeighbour_data()
    {
        QTest::addColumn<int>("direction");
        for (int d = 1; d <= 6; ++d)
            QTest::addRow("direction %d", d) << d;
    }
    void markersOnTheSideShowBesideANeighbour()
    {
        QFETCH(int, direction);
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), true));
        const HexGrid g = exampleGrid();
        const Hex hex{8, 5};
        clickPixel(w.board, 1, g.Centre(neighbourOf(hex, direction)));
        clickPixel(w.board, 0, g.Centre(hex));
        QTest::keyClick(picMapOf(w.board), char('0' + direction));
        QTest::keyClick(picMapOf(w.board), char('0' + (direction % 6) + 1), Qt::ShiftModifier);
        const QImage map = picMapOf(w.board)->grab().toImage();
        const PieceState &piece = w.base.board().state.pieces[0];
        const auto middleOf = [&](const BoardControl &marker) {
            const auto corner = HexPieces::MarkerOnSide(g, 15, piece, marker);
            return corner ? viewPoint(w.board, (*corner + QPointF(120, 120)) / 15) : QPoint(-1, -1);
        };
        QCOMPARE(map.pixelColor(middleOf(piece.facing)), picMapOf(w.board)->palette().color(QPalette::Base));
        QCOMPARE(map.pixelColor(middleOf(piece.twist)), QColor(0xC0, 0xC0, 0xFF));
        // Where a marker turned to that side would lie on the board (the neighbour's middle),
        // the neighbour's counter shows.
        QCOMPARE(map.pixelColor(viewPoint(w.board, g.Centre(neighbourOf(hex, direction))) + QPoint(-8, -8)),
                 QColor(Qt::red));
    }

    // Drawn above the counters: a counter standing right over the side (placed there without
    // the grid, by an old board log) does not hide the marker there, facing or twist.
    void markersAreDrawnAboveTheCounters_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("twist");
        for (int d = 1; d <= 6; ++d) {
            QTest::addRow("facing, direction %d", d) << d << false;
            QTest::addRow("twist, direction %d", d) << d << true;
        }
    }
    void markersAreDrawnAboveTheCounters()
    {
        QFETCH(int, direction);
        QFETCH(bool, twist);
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        selectMap(w, copyExample(maps.path(), true));
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({8, 5}));
        QTest::keyClick(picMapOf(w.board), char('0' + direction), twist ? Qt::ShiftModifier : Qt::NoModifier);
        const PieceState &piece = w.base.board().state.pieces[0];
        const BoardControl &turned = twist ? piece.twist : piece.facing;
        const auto corner = HexPieces::MarkerOnSide(g, 15, piece, turned);
        QVERIFY(corner);
        EditBoard(w.base, [&](Board &b) {
            PieceRules::Place(b.state.pieces.edit(1), float(corner->x() + 120), float(corner->y() + 120));
        });
        const QRect marker = picMapOf(w.board)->View().ControlRect(corner->x(), corner->y(), 240, 10);
        QVERIFY(counterOf(w.board, 1)->geometry().contains(marker));
        const QImage image = picMapOf(w.board)->grab().toImage();
        const QColor fill = twist ? QColor(0xC0, 0xC0, 0xFF) : picMapOf(w.board)->palette().color(QPalette::Base);
        const QPointF middle = QRectF(marker).center();
        const double inside = marker.width() / 2.0 - 1.5; // clear of the outline
        for (int y = marker.top(); y <= marker.bottom(); ++y) {
            for (int x = marker.left(); x <= marker.right(); ++x) {
                if (std::hypot(x + 0.5 - middle.x(), y + 0.5 - middle.y()) <= inside)
                    QCOMPARE(image.pixelColor(x, y), fill);
            }
        }
        // The marker not turned, under its own counter, stays under it: the counter's red shows
        // in its corner farthest from the turned one.
        const QRect own = counterOf(w.board, 0)->geometry().adjusted(5, 5, -5, -5);
        QPoint far = own.topLeft();
        for (const QPoint p : {own.topRight(), own.bottomLeft(), own.bottomRight()}) {
            if ((QPointF(p) - middle).manhattanLength() > (QPointF(far) - middle).manhattanLength())
                far = p;
        }
        QCOMPARE(image.pixelColor(far), QColor(Qt::red));
    }

    // A counter's tooltip names its twist too, once the twist is turned.
    void tooltipNamesTheTwist()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        selectMap(w, copyExample(maps.path(), true));
        clickPixel(w.board, 0, exampleGrid().Centre({8, 5}));
        QTest::keyClick(picMapOf(w.board), '2');
        QTest::keyClick(picMapOf(w.board), '3', Qt::ShiftModifier);
        QPushButton *counter = counterOf(w.board, 0);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), counter->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(counter, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(u"未設定1　0805　向き：北東　捻り：南東"_s), qPrintable(QToolTip::text()));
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

    // Three clicks set the grid: the map marks each clicked point with its number and its miss,
    // red where a number is typed wrong; the grid kept snaps the next click.
    void gridSetByThreeClicksMarksThePoints()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        const QString map = copyExample(maps.path(), false);
        selectMap(w, map);
        w.board.findChild<QAction *>(u"mnuGrid"_s)->trigger();
        auto *dialog = w.board.findChild<frmGrid *>(u"frmGrid"_s);
        QVERIFY(dialog);
        const HexGrid g = exampleGrid();
        const QList<Hex> hexes{{3, 2}, {50, 38}, {46, 3}};
        for (int i = 0; i < 3; ++i) {
            clickPixel(w.board, 0, g.Centre(hexes[i]));
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtHex%1"_s.arg(i + 1)), HexRules::HexNumber(hexes[i]));
        }
        QVERIFY(w.base.board().state.pieces[0].counter.PutAway); // the clicks were the dialog's
        QVERIFY(dialog->Grid());
        const auto colourAt = [&](Hex h) {
            const QImage image = picMapOf(w.board)->grab().toImage();
            // On the cross's arm, right of the click.
            return image.pixelColor(viewPoint(w.board, g.Centre(h)) + QPoint(4, 0));
        };
        const auto blue = [](QColor c) { return c.blue() > 180 && c.red() < 90; };
        const auto red = [](QColor c) { return c.red() > 180 && c.blue() < 90 && c.green() < 90; };
        for (const Hex &h : hexes)
            QVERIFY2(blue(colourAt(h)), qPrintable(colourAt(h).name()));
        // A fourth hex typed a row off is named and marked red.
        clickPixel(w.board, 0, g.Centre({20, 20}));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtHex4"_s), u"2021"_s);
        QVERIFY2(red(colourAt({20, 20})), qPrintable(colourAt({20, 20}).name()));
        QVERIFY(dialog->findChild<QLabel *>(u"lblStatus"_s)->text().contains(u"4 番目の点（2021）"_s));
        dialog->findChild<QLineEdit *>(u"txtHex4"_s)->clear();
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtHex4"_s), u"2020"_s);
        QVERIFY(blue(colourAt({20, 20})));

        dialog->findChild<QPushButton *>(u"cmdSave"_s)->click();
        QTRY_VERIFY(!w.board.findChild<frmGrid *>(u"frmGrid"_s));
        // The marks go with the dialog.
        QVERIFY(!blue(colourAt({20, 20})));
        const auto saved = TextFile::ReadLines(map + u".grid"_s);
        QVERIFY(saved.ok);
        const auto parsed = HexRules::ParseGridLines(saved.lines);
        QVERIFY2(parsed.grid, qPrintable(parsed.error));
        clickPixel(w.board, 0, g.Centre({8, 5}) + QPointF(0, 17));
        QVERIFY(std::abs(w.base.board().state.pieces[0].counter.Top - 3130.f) <= 15);
        QVERIFY(std::abs(w.base.board().state.pieces[0].counter.Left - 3850.f) <= 15);
        QCOMPARE(RecordTexts(w.base.session.record()).last(), u"Start 未設定1を0805に配置"_s);
    }

    // The dialog closed with its clicks not saved asks first; discarded, no grid file is
    // written and the map stays without a grid.
    void anUnsavedGridIsAskedAbout()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        const QString map = copyExample(maps.path(), false);
        selectMap(w, map);
        w.board.findChild<QAction *>(u"mnuGrid"_s)->trigger();
        auto *dialog = w.board.findChild<frmGrid *>(u"frmGrid"_s);
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({3, 2}));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtHex1"_s), u"0302"_s);
        w.seams.messages.answers = {MessageBoxSeam::Answer::Cancel, MessageBoxSeam::Answer::Discard};
        dialog->findChild<QPushButton *>(u"cmdClose"_s)->click();
        QVERIFY(dialog->isVisible());
        dialog->findChild<QPushButton *>(u"cmdClose"_s)->click();
        QTRY_VERIFY(!w.board.findChild<frmGrid *>(u"frmGrid"_s));
        QCOMPARE(w.shown().size(), 2);
        QVERIFY(!QFile::exists(map + u".grid"_s));
        QVERIFY(!w.board.findChild<QAction *>(u"mnuGridLines"_s)->isEnabled());
    }

    // The example map as a board of two sheets side by side, each numbered from 0101: the
    // record names the sheets, and the range counts across the seam where the grids line up.
    void aBoardOfTwoSheets()
    {
        QTemporaryDir prog, maps;
        BoardWorld w(prog.path());
        w.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.board));
        const QString map = copyExample(maps.path(), false);
        // B's 0101 where A's numbering would have 3301.
        QVERIFY(TextFile::WriteLines(
            map + u".grid"_s,
            {u"sheet=A"_s, u"hexes=0101,3241"_s, u"hex=0101"_s, u"centre=45.3333333333,47.3333333333"_s,
             u"pitch=32,38.6666666667"_s, u"low=even"_s, u"sheet=B"_s, u"hexes=0101,3241"_s, u"hex=0101"_s,
             u"centre=1069.33333333,47.3333333333"_s, u"pitch=32,38.6666666667"_s, u"low=even"_s}));
        selectMap(w, map);
        QVERIFY(w.shown().isEmpty());
        const HexGrid g = exampleGrid();
        clickPixel(w.board, 0, g.Centre({31, 5}) + QPointF(4, -6));
        clickPixel(w.board, 0, g.Centre({34, 5}) - QPointF(3, 5));
        QStringList lines = RecordTexts(w.base.session.record());
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{u"Start 未設定1をA3105に配置"_s, u"Start 未設定1をA3105からB0205へ（3ヘクス）"_s}));
        QCOMPARE(w.base.board().state.pieces[0].counter.Left, float(std::lround(g.Centre({34, 5}).x() * 15) - 190));
        // The range from B0205 back across the seam, with Shift held.
        const QPoint at = viewPoint(w.board, g.Centre({30, 7}));
        QMouseEvent move(QEvent::MouseMove, at, picMapOf(w.board)->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(picMapOf(w.board), &move);
        QCOMPARE(w.board.findChild<QLabel *>(u"lblRange"_s)->text(), u"4ヘクス"_s);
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
