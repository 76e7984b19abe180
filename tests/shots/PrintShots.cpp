// Takes the pictures of the record sheets and the board picture kept in docs/: every
// registered piece's sheet in the print preview, the board-picture dialog, the data view with
// its sheet buttons, and the sheets as a PDF for print-shots.sh to turn into a picture. Run by
// print-shots.sh in an X server with a window manager.
// Usage: gh_print_shots <examples-folder> <out-folder> [<large-map>]; with a large map, also
// the progress dialog of its picture at 100 %.
#include "Shoot.h"
#include "app/Startup.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/Registration.h"
#include "support/BoardEdit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmMap.h"
#include "ui/board/frmRecord.h"
#include "ui/unitdata/frmShow.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Startup::Application prepared = Startup::PrepareApplication();
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: gh_print_shots <examples-folder> <out-folder> [<large-map>]\n");
        return 2;
    }
    const QString examples = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir folder;
    const QString map = folder.filePath(QStringLiteral("map_hex.jpg"));
    QFile::copy(examples + QStringLiteral("/map_hex.jpg"), map);
    QFile::copy(examples + QStringLiteral("/map_hex.jpg.grid"), map + QStringLiteral(".grid"));
    QFile::copy(examples + QStringLiteral("/GHUD.txt"), folder.filePath(QStringLiteral("GHUD.txt")));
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
    settle(300);

    // Four pieces registered and placed; the second hit hard and wrecked.
    Catalog::LoadCatalog(base.gsCatalog, folder.path());
    auto *list = board.findChild<QListWidget *>(QStringLiteral("lstMech"));
    const QPoint spots[] = {{200, 150}, {330, 260}, {460, 180}, {560, 330}};
    for (int i = 0; i < 4; ++i) {
        list->setCurrentRow(i);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, spots[i]);
        QTest::keyClick(surface, Qt::Key(Qt::Key_1 + (i * 2) % 6));
    }
    EditBoard(base, [](Board &b) {
        const char16_t *names[] = {u"ブラボー1", u"ブラボー2", u"チャーリー1", u"チャーリー2"};
        for (int i = 0; i < 4; ++i)
            b.names[i] = QString::fromUtf16(names[i]);
        b.turn = 4;
        b.state.pieces.edit(2).BackColor = 0x00FF8000;
        b.state.pieces.edit(3).BackColor = 0x00FF8000;
    });
    for (int i = 0; i < 4; ++i) {
        Board b = base.board();
        Registration::RegisterFromCatalog(b, base.gsCatalog, i, (i * 3 + 1) % int(base.gsCatalog.size()));
        base.session.amend(b);
    }
    EditBoard(base, [](Board &b) {
        MechRecord &m = b.gMech.edit(1);
        m.iArmor[0] = 1;
        m.iArmor[1] = std::max(0, m.iArmorMax[1] - 9);
        m.iArmor[3] = 0;
        m.iArmor[7] = 2;
        m.iStruct[1] = 0;
        m.iStruct[2] = 2;
        m.iStruct[4] = 0;
        m.sStatus = QStringLiteral("大破");
        b.giAmmo.edit(1)[0] = qint16(b.giAmmo[1][0] / 2);
    });
    settle(200);
    bool ok = true;

    // Every registered piece's sheet, in the print preview.
    WhenModalShown([&](QWidget *dialog) {
        dialog->move(board.frameGeometry().topLeft() + QPoint(40, 30));
        settle(800);
        ok &= shoot(out + QStringLiteral("/record-sheet-preview.png"), dialog->frameGeometry().adjusted(0, 0, 1, 1));
        dialog->close();
    });
    board.findChild<QAction *>(QStringLiteral("mnuSheetsPreview"))->trigger();

    // The same as a PDF, for the picture of one sheet.
    seams.fileDialog.choices = {out + QStringLiteral("/record-sheets.pdf")};
    board.findChild<QAction *>(QStringLiteral("mnuSheetsPdf"))->trigger();

    // The game's record as a PDF, from the record window.
    {
        frmRecord record(base, seams.platform, &board);
        seams.fileDialog.choices = {out + QStringLiteral("/game-record.pdf")};
        record.findChild<QPushButton *>(QStringLiteral("cmdPdf"))->click();
    }

    // The board-picture dialog, a bounded JPEG chosen.
    WhenModalShown([&](QWidget *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("optJpegWithin"))->setChecked(true);
        dialog->move(board.frameGeometry().topLeft() + QPoint(300, 200));
        settle(400);
        ok &= shoot(out + QStringLiteral("/board-picture-dialog.png"), dialog->frameGeometry().adjusted(0, 0, 1, 1));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    seams.fileDialog.choices = {out + QStringLiteral("/board-picture.jpg")};
    board.findChild<QAction *>(QStringLiteral("mnuPicture"))->trigger();

    // The data view of the wrecked piece, with its sheet buttons.
    {
        frmShow view(base, seams.platform, 1, &board);
        view.show();
        view.move(board.frameGeometry().topLeft() + QPoint(200, 150));
        settle(400);
        ok &= shoot(out + QStringLiteral("/data-view-sheet-buttons.png"), view.frameGeometry().adjusted(0, 0, 1, 1));
    }
    if (argc == 4) {
        // The largest map's picture at 100 %: its progress dialog, shot while it works.
        seams.fileDialog.choices = {QString::fromLocal8Bit(argv[3])};
        board.findChild<QPushButton *>(QStringLiteral("cmdMap"))->click();
        while (surface->IsLoading())
            QTest::qWait(50);
        settle(300);
        WhenModalShown([&](QWidget *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("optPng"))->setChecked(true);
            QTimer::singleShot(1200, [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *progress = qobject_cast<QProgressDialog *>(w); progress && progress->isVisible())
                        ok &= shoot(out + QStringLiteral("/board-picture-progress.png"),
                                    board.frameGeometry().adjusted(0, 0, 1, 1));
                }
            });
            dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        seams.fileDialog.choices = {folder.filePath(QStringLiteral("large.png"))};
        board.findChild<QAction *>(QStringLiteral("mnuPicture"))->trigger();
        ok &= QFileInfo::exists(folder.filePath(QStringLiteral("large.png")));
    }
    return ok ? 0 : 1;
}
