// Takes the pictures of the board window's panel and help kept in docs/: the window maximised
// on the screen it runs on, with names of several lengths in the piece list, and the key
// listing beside the board. Run by panel-shots.sh in an X server with a window manager.
// Usage: gh_panel_shots <map.jpg> <out-folder> <picture-name>.
#include "Shoot.h"
#include "app/Startup.h"
#include "core/session/GHMW_base.h"
#include "support/BoardEdit.h"
#include "support/ScriptedSeams.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Startup::Application prepared = Startup::PrepareApplication();
    if (argc != 4) {
        std::fprintf(stderr, "usage: gh_panel_shots <map.jpg> <out-folder> <picture-name>\n");
        return 2;
    }
    const QString map = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir folder;
    GHMW_base base;
    ScriptedPlatform seams(folder.path());
    frmMap board(base, seams.platform);
    board.show();
    settle();

    // The key listing first, over the board window at its layout's size.
    bool ok = true;
    if (name == QStringLiteral("help-keys")) {
        board.findChild<QAction *>(QStringLiteral("mnuKeys"))->trigger();
        settle();
        ok = shoot(out + QStringLiteral("/help-keys.png"));
        return ok ? 0 : 1;
    }

    seams.fileDialog.choices.append(map);
    const bool beside = name.startsWith(QStringLiteral("beside"));
    board.findChild<QPushButton *>(QStringLiteral("cmdMap"))->click();
    auto *surface = board.findChild<MapSurface *>(QStringLiteral("picMap"));
    while (surface->IsLoading())
        QTest::qWait(50);
    EditBoard(base, [](Board &b) {
        b.names[0] = QStringLiteral("アトラス AS7-D");
        b.names[1] = QStringLiteral("ウォーハンマー WHM-6R");
        b.names[2] = QStringLiteral("ローカスト");
        b.names[5] = QStringLiteral("マローダー MAD-3R（中隊長）");
    });
    auto *list = board.findChild<QListWidget *>(QStringLiteral("lstMech"));
    list->setCurrentRow(1);
    if (beside) {
        // The windows that open beside the board, with the board at its layout's size
        // ("beside") or maximised ("beside-max").
        if (name == QStringLiteral("beside-max")) {
            board.showMaximized();
            settle(1000);
        }
        for (const char *item : {"mnuOverview", "mnuRecord"}) {
            board.findChild<QAction *>(QString::fromLatin1(item))->trigger();
            settle(300);
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                std::printf("%s frame %d,%d %dx%d\n", qPrintable(w->objectName()), w->frameGeometry().x(),
                            w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height());
    } else {
        board.showMaximized();
    }
    settle(1000);
    ok = shoot(out + u'/' + name + QStringLiteral(".png"));
    return ok ? 0 : 1;
}
