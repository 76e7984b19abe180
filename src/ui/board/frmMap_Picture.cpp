// The board as a picture file: the map with its counters, markers and outline, as the map view
// paints them, at 100 % or at the view's zoom, the whole map or the part in view.
#include "ui/board/frmMap.h"

#include "core/board/BoardPicture.h"
#include "core/common/FileLimits.h"
#include "picture/MapPicture.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/BoardPictureWriter.h"
#include "ui/board/MapFrame.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmPicture.h"
#include "ui/print/RunAside.h"

#include <QMenu>
#include <QMenuBar>

#include <cmath>
#include <mutex>

void frmMap::buildPictureMenu()
{
    // Right after the overview, so the grid's items stay the menu's last: the keys that reach
    // the grid lines from the menu's end reach them still.
    auto *mnuView = menuBar()->findChild<QMenu *>(QStringLiteral("mnuView"));
    const QList<QAction *> items = mnuView->actions();
    const qsizetype overview = items.indexOf(mnuView->findChild<QAction *>(QStringLiteral("mnuOverview")));
    QAction *next = items.value(overview + 1);
    auto *mnuPicture = new QAction(tr("盤面を画像で保存…"), mnuView);
    mnuPicture->setObjectName(QStringLiteral("mnuPicture"));
    mnuView->insertSeparator(next)->setObjectName(QStringLiteral("mnuSepPicture"));
    mnuView->insertAction(next, mnuPicture);
    connect(mnuPicture, &QAction::triggered, this, &frmMap::mnuPicture_Click);
}

QRect frmMap::pictureArea(double scale, bool inView) const
{
    const MapScene scene = picMap->Scene(scale);
    const QRect whole(QPoint(0, 0), scene.size);
    if (!inView)
        return whole;
    // The viewport over the map at the view's zoom, then at the picture's.
    const QRect shown = QRect(picMap->mapFrom(picFrame, QPoint(0, 0)), picFrame->size()) & picMap->rect();
    const double k = scale / Zoom();
    const QRect at(QPoint(int(std::floor(shown.left() * k)), int(std::floor(shown.top() * k))),
                   QPoint(int(std::ceil((shown.right() + 1) * k)) - 1, int(std::ceil((shown.bottom() + 1) * k)) - 1));
    return at & whole;
}

void frmMap::mnuPicture_Click()
{
    const auto warn = [this](const QString &text) {
        m_platform.messages.Show(this, text, QString(), MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
    };
    if (picMap->PictureSize().isEmpty()) {
        warn(BoardPicture::NoMapText());
        return;
    }
    if (picMap->IsLoading()) {
        warn(BoardPicture::LoadingText());
        return;
    }
    const double zoom = Zoom();
    frmPicture dialog(
        zoom, [this, zoom](bool atZoom, bool inView) { return pictureArea(atZoom ? zoom : 1.0, inView).size(); }, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Decision())
        return;
    const frmPicture::Choice choice = *dialog.Decision();

    BoardPictureWriter::Job job;
    const double scale = choice.atZoom ? zoom : 1.0;
    job.scene = picMap->Scene(scale);
    job.area = pictureArea(scale, choice.inView);
    job.format = choice.format;
    job.bound = choice.bound;
    if (const auto refused =
            BoardPicture::Refusal(job.area.size(), job.format, job.bound, FileLimits::MachineMemory())) {
        warn(*refused);
        return;
    }

    FileDialogRequest request;
    request.initDir = m_base.gsFolder.isEmpty() ? m_platform.programFolder : m_base.gsFolder;
    request.title = BoardPicture::SaveTitle();
    const bool png = job.format == BoardPicture::Format::Png;
    request.filter = png ? BoardPicture::PngFilter() : BoardPicture::JpegFilter();
    request.defaultExt = png ? QStringLiteral("png") : QStringLiteral("jpg");
    request.fileName = png ? tr("盤面.png") : tr("盤面.jpg");
    const std::optional<QString> path = m_platform.fileDialog.ShowSave(this, request);
    if (!path || path->isEmpty())
        return;
    job.path = *path;

    // Zoomed out, the picture is painted from the reduced copies, which are made on request.
    if (scale <= 0.5 + 1e-9)
        picMap->Picture().NeedCopies();
    // A map replaced meanwhile (a step from a room) ends the picture before its memory goes.
    std::atomic<bool> leaving{false};
    std::mutex pictureLock;
    job.leaving = &leaving;
    job.pictureLock = &pictureLock;
    const QMetaObject::Connection guard = connect(picMap, &MapSurface::PictureLeaving, this, [&] {
        leaving.store(true);
        const std::lock_guard wait(pictureLock);
    });
    BoardPictureWriter::Outcome outcome;
    RunAside(this, BoardPicture::ProgressText(),
             [&](AsideProgress &progress) { outcome = BoardPictureWriter::Write(job, &progress); });
    disconnect(guard);
    if (outcome.failed)
        warn(*outcome.failed);
}
