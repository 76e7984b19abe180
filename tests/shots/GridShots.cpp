// Takes the pictures of the hex grid kept in docs/: the grid dialog beside the board with the
// outline it draws, the outline switched on from the 表示 menu, a range line across woods
// and water, and, given a scan of the example map turned by half a degree, the grid fitted to
// clicked hex centres with each point's miss. Run by grid-shots.sh in an X server with a
// window manager.
// Usage: gh_grid_shots <examples-folder> <out-folder> [<turned scan>].
#include "Shoot.h"
#include "app/Startup.h"
#include "core/session/GHMW_base.h"
#include "support/ScriptedSeams.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmMap.h"
#include "ui/grid/frmGrid.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's own start: its name, Japanese texts and the interface font.
    const Startup::Application prepared = Startup::PrepareApplication();
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: gh_grid_shots <examples-folder> <out-folder> [<turned scan>]\n");
        return 2;
    }
    const QString examples = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir folder;
    const QString map = folder.filePath(QStringLiteral("map_hex.jpg"));
    QFile::copy(examples + QStringLiteral("/map_hex.jpg"), map);
    GHMW_base base;
    ScriptedPlatform seams(folder.path());
    frmMap board(base, seams.platform);
    board.move(0, 0);
    board.show();
    settle();
    seams.fileDialog.choices.append(map);
    board.findChild<QPushButton *>(QStringLiteral("cmdMap"))->click();
    auto *surface = board.findChild<MapSurface *>(QStringLiteral("picMap"));
    while (surface->IsLoading())
        QTest::qWait(50);
    const auto trigger = [&](const char *name) {
        board.findChild<QAction *>(QString::fromLatin1(name))->trigger();
        settle(200);
    };
    const auto at = [&](QPointF pixel) {
        const QPointF v = surface->View().ToView(pixel * Twips::TwipsPerPixel());
        return v.toPoint();
    };

    // The map has no grid yet: the dialog takes two clicks and two numbers.
    trigger("mnuGrid");
    auto *dialog = board.findChild<frmGrid *>(QStringLiteral("frmGrid"));
    dialog->move(board.frameGeometry().topRight() + QPoint(8, 0));
    const QPointF first(24 + 64.0 / 3 + 2 * 32, 28 + 58.0 / 3 + 38.667);        // 0302
    const QPointF second(24 + 64.0 / 3 + 18 * 32, 28 + 58.0 / 3 + 12 * 38.667); // 1913
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at(first));
    dialog->findChild<QLineEdit *>(QStringLiteral("txtHex1"))->setText(QStringLiteral("0302"));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at(second));
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txtHex2")), QStringLiteral("1913"));
    bool ok = shoot(out + QStringLiteral("/grid-dialog.png"),
                    board.frameGeometry().united(dialog->frameGeometry()).adjusted(0, 0, 1, 1));
    dialog->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
    settle(200);

    // Pieces on their hexes, the outline on.
    auto *list = board.findChild<QListWidget *>(QStringLiteral("lstMech"));
    const QPointF spots[] = {{200, 150}, {300, 260}, {420, 180}, {520, 330}};
    for (int i = 0; i < 4; ++i) {
        list->setCurrentRow(i);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at(spots[i]));
        QTest::keyClick(surface, Qt::Key(Qt::Key_1 + (i * 2) % 6));
    }
    trigger("mnuGridLines");
    ok &= shoot(out + QStringLiteral("/grid-outline.png"), board.frameGeometry());
    trigger("mnuGridLines");

    // A range line down across the woods and the river, at 50 %.
    trigger("mnuZoom50");
    board.findChild<QScrollBar *>(QStringLiteral("vsMap"))->setValue(60);
    settle(200);
    list->setCurrentRow(4);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at({600, 700}));
    const QPoint target = at({1000, 1150});
    QCursor::setPos(surface->mapToGlobal(target));
    settle(200);
    QMouseEvent move(QEvent::MouseMove, target, surface->mapToGlobal(target), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(surface, &move);
    ok &= shoot(out + QStringLiteral("/grid-range.png"), board.frameGeometry());
    QMouseEvent still(QEvent::MouseMove, target, surface->mapToGlobal(target), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(surface, &still);
    if (argc != 4)
        return ok ? 0 : 1;

    const QString turned = folder.filePath(QStringLiteral("map_turned.jpg"));
    QFile::copy(QString::fromLocal8Bit(argv[3]), turned);
    seams.fileDialog.choices.append(turned);
    board.findChild<QPushButton *>(QStringLiteral("cmdMap"))->click();
    while (surface->IsLoading())
        QTest::qWait(50);
    trigger("mnuZoom100");
    board.findChild<QScrollBar *>(QStringLiteral("vsMap"))->setValue(0);
    board.findChild<QScrollBar *>(QStringLiteral("hsMap"))->setValue(0);
    settle(200);
    const QSize size = surface->PictureSize();
    // Where ImageMagick's turn about the middle, on its grown canvas, puts a printed centre.
    const auto printed = [&](int column, int row) {
        const double t = 0.5 * M_PI / 180;
        const double x = 24 + 64.0 / 3 + (column - 1) * 32 - 1056;
        const double y = 28 + 58.0 / 3 + (row - 1) * 38.667 + (column % 2 ? 0 : 58.0 / 3) - 816;
        return QPointF(size.width() / 2.0 + x * std::cos(t) - y * std::sin(t),
                       size.height() / 2.0 + x * std::sin(t) + y * std::cos(t));
    };
    trigger("mnuGrid");
    dialog = board.findChild<frmGrid *>(QStringLiteral("frmGrid"));
    dialog->move(board.frameGeometry().topRight() + QPoint(8, 0));
    // The turned scan: its grid fitted to six clicked centres, each with its miss; then a
    // seventh typed a row off, which is named.
    const struct {
        int column, row;
        const char *typed;
        QPointF shake;
    } clicks[] = {{3, 2, "0302", {1, -1}},  {20, 3, "2003", {-1, 1}}, {3, 14, "0314", {1, 0}}, {19, 13, "1913", {0, 1}},
                  {12, 4, "1204", {-1, 0}}, {7, 10, "0710", {0, -1}}, {11, 9, "1108", {0, 0}}};
    int row = 0;
    for (const auto &c : clicks) {
        if (row == 6) {
            settle();
            ok &= shoot(out + QStringLiteral("/grid-fit.png"),
                        board.frameGeometry().united(dialog->frameGeometry()).adjusted(0, 0, 1, 1));
        }
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at(printed(c.column, c.row) + c.shake));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txtHex%1").arg(++row)),
                         QString::fromLatin1(c.typed));
    }
    settle();
    ok &= shoot(out + QStringLiteral("/grid-fit-mistyped.png"),
                board.frameGeometry().united(dialog->frameGeometry()).adjusted(0, 0, 1, 1));
    return ok ? 0 : 1;
}
