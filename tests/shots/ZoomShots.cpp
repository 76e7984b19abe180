// Takes the pictures of the zoomed map view kept in docs/: the largest map at fit, at 25 % and
// at 100 % with pieces on it, the maximised window and the overview. Run by zoom-shots.sh in
// an X server with a window manager. Usage: gh_zoom_shots <map.jpg> <out-folder>.
#include "Shoot.h"
#include "app/Startup.h"
#include "core/session/GHMW_base.h"
#include "support/ScriptedSeams.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's own start: its name, Japanese texts and the interface font.
    const Startup::Application prepared = Startup::PrepareApplication();
    if (argc != 3) {
        std::fprintf(stderr, "usage: gh_zoom_shots <map.jpg> <out-folder>\n");
        return 2;
    }
    const QString map = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir folder;
    GHMW_base base;
    ScriptedPlatform seams(folder.path());
    frmMap board(base, seams.platform);
    board.show();
    settle();

    seams.fileDialog.choices.append(map);
    board.findChild<QPushButton *>(QStringLiteral("cmdMap"))->click();
    auto *surface = board.findChild<MapSurface *>(QStringLiteral("picMap"));
    while (surface->IsLoading())
        QTest::qWait(50);

    // A few pieces at the map's top left, each with its facing turned, as at 100 %.
    auto *list = board.findChild<QListWidget *>(QStringLiteral("lstMech"));
    const QPoint spots[] = {{180, 160}, {260, 240}, {340, 200}, {420, 320}, {500, 160}, {610, 420}};
    for (int i = 0; i < 6; ++i) {
        list->setCurrentRow(i);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, spots[i]);
        QTest::keyClick(surface, Qt::Key(Qt::Key_1 + i % 6));
    }
    // One far out on the map, placed through the fitted view.
    const auto trigger = [&](const char *name) {
        board.findChild<QAction *>(QString::fromLatin1(name))->trigger();
        settle(200);
        // The first view below a half has the reduced copies made; the pictures show them. Copies
        // never finished would leave the script waiting for ever.
        const QDeadlineTimer copies(20000);
        while (surface->Picture().CopiesWanted() && !surface->Picture().CopiesComplete()) {
            if (copies.hasExpired()) {
                std::fprintf(stderr, "gh_zoom_shots: the map's reduced copies were not made within 20 s\n");
                folder.remove();
                std::exit(1);
            }
            QTest::qWait(50);
        }
        settle(100);
    };
    trigger("mnuZoomFit");
    list->setCurrentRow(6);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(surface->width() * 3 / 4, surface->height() / 2));
    list->setCurrentRow(0);

    bool ok = shoot(out + QStringLiteral("/zoom-fit.png"), board.frameGeometry());
    trigger("mnuZoom25");
    board.findChild<QScrollBar *>(QStringLiteral("vsMap"))->setValue(0);
    board.findChild<QScrollBar *>(QStringLiteral("hsMap"))->setValue(0);
    ok &= shoot(out + QStringLiteral("/zoom-25.png"), board.frameGeometry());
    trigger("mnuZoom100");
    board.findChild<QScrollBar *>(QStringLiteral("vsMap"))->setValue(0);
    board.findChild<QScrollBar *>(QStringLiteral("hsMap"))->setValue(0);
    ok &= shoot(out + QStringLiteral("/zoom-100.png"), board.frameGeometry());

    board.showMaximized();
    settle(800);
    trigger("mnuZoom50");
    ok &= shoot(out + QStringLiteral("/zoom-maximised.png"));

    // The overview where it opens: over the panel of the maximised window.
    trigger("mnuOverview");
    auto *overview = board.findChild<QWidget *>(QStringLiteral("frmOverview"));
    ok &= overview && shoot(out + QStringLiteral("/zoom-overview.png"));
    return ok ? 0 : 1;
}
