#include "ui/board/BoardPictureWriter.h"

#include "picture/MapPicture.h"
#include "picture/PictureRows.h"
#include "ui/print/RunAside.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <chrono>
#include <thread>

namespace BoardPictureWriter {

namespace {

// Keeps what is written up to a bound and fails past it, unless told to count on: the size of
// a JPEG is known without its bytes ever being larger than the bound in memory.
class BoundedBuffer final : public QIODevice {
public:
    BoundedBuffer(qint64 bound, bool countPast) : m_bound(bound), m_countPast(countPast) { open(QIODevice::WriteOnly); }
    QByteArray bytes;
    qint64 counted = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        counted += length;
        if (counted > m_bound) {
            if (!m_countPast)
                return -1;
            bytes.clear();
            return length;
        }
        bytes.append(data, length);
        return length;
    }

private:
    qint64 m_bound;
    bool m_countPast;
};

void paintBand(const MapScene &scene, const QRect &band, QImage &image)
{
    image.fill(scene.blank);
    QPainter painter(&image);
    painter.translate(-band.topLeft());
    painter.setClipRect(band);
    scene.PaintAll(painter, band);
}

// The area's bands, top down: their edges on the outline's squares, so each square is made once.
QList<QRect> bandsOf(const QRect &area)
{
    QList<QRect> bands;
    for (int top = area.top(); top <= area.bottom();) {
        const int next = (top / BoardPicture::kBandRows + 1) * BoardPicture::kBandRows;
        const int bottom = std::min(area.bottom() + 1, next);
        bands << QRect(area.left(), top, area.width(), bottom - top);
        top = bottom;
    }
    return bands;
}

// Paints the job's bands into `rows`; false when stopped or the writing failed.
bool writeBands(const Job &job, PictureRows &rows, AsideProgress *progress, bool *stopped)
{
    const QList<QRect> bands = bandsOf(job.area);
    QImage image;
    for (const QRect &band : bands) {
        if (progress && progress->stop.load(std::memory_order_relaxed)) {
            *stopped = true;
            return false;
        }
        {
            std::unique_lock<std::mutex> lock;
            if (job.pictureLock)
                lock = std::unique_lock(*job.pictureLock);
            if (job.leaving && job.leaving->load()) {
                *stopped = true;
                return false;
            }
            if (image.size() != band.size())
                image = QImage(band.size(), QImage::Format_RGB32);
            paintBand(job.scene, band, image);
        }
        if (!rows.Write(image))
            return false;
        if (progress)
            progress->done.fetch_add(1, std::memory_order_relaxed);
    }
    return rows.Finish();
}

// Zoomed out the view paints from the reduced copies; the picture waits until they are whole,
// so that it has their pixels and not a stand-in's.
bool waitForCopies(const Job &job, AsideProgress *progress)
{
    if (!job.scene.picture || job.scene.view.scale > 0.5 + 1e-9)
        return true;
    while (!job.scene.picture->CopiesComplete()) {
        if ((progress && progress->stop.load()) || (job.leaving && job.leaving->load()))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

QImage Paint(const MapScene &scene, const QRect &area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    paintBand(scene, area, image);
    return image;
}

Outcome Write(const Job &job, AsideProgress *progress)
{
    Outcome out;
    const qsizetype bandCount = bandsOf(job.area).size();
    if (progress)
        progress->steps.store(int(bandCount), std::memory_order_relaxed);
    if (!waitForCopies(job, progress)) {
        out.stopped = true;
        return out;
    }
    QSaveFile file(job.path);
    if (!file.open(QIODevice::WriteOnly)) {
        out.failed = BoardPicture::WriteFailedText(job.path, file.errorString());
        return out;
    }
    const auto stopped = [&] {
        file.cancelWriting();
        out.stopped = true;
        return out;
    };

    if (job.format == BoardPicture::Format::JpegWithin) {
        // Each try paints and encodes the whole picture again; the best file that fits is kept.
        if (progress)
            progress->steps.store(int(bandCount) * 8, std::memory_order_relaxed);
        QByteArray best;
        const BoardPicture::Search search = BoardPicture::FindQuality(job.bound, [&](int quality) -> qint64 {
            // The lowest quality is counted whole, for the message when even it does not fit.
            BoundedBuffer buffer(job.bound, quality == 1);
            const auto rows = PictureRows::Start(buffer, job.area.size(), PictureRows::Format::Jpeg, quality);
            bool halted = false;
            const bool whole = writeBands(job, *rows, progress, &halted);
            if (halted)
                return -1;
            if (whole && buffer.counted <= job.bound)
                best = buffer.bytes;
            return whole ? buffer.counted : job.bound + 1;
        });
        if (search.stopped)
            return stopped();
        if (!search.fits) {
            file.cancelWriting();
            out.failed = BoardPicture::CannotFitText(job.bound, search.bytes);
            return out;
        }
        // The last try that fitted is the best one: the search only goes up after a fit.
        if (file.write(best) != best.size() || !file.commit()) {
            out.failed = BoardPicture::WriteFailedText(job.path, file.errorString());
            return out;
        }
        out.quality = search.quality;
        out.bytes = best.size();
        return out;
    }

    const bool png = job.format == BoardPicture::Format::Png;
    out.quality = png ? 0 : BoardPicture::kJpegQuality;
    const auto rows = PictureRows::Start(
        file, job.area.size(), png ? PictureRows::Format::Png : PictureRows::Format::Jpeg, BoardPicture::kJpegQuality);
    bool halted = false;
    if (!writeBands(job, *rows, progress, &halted)) {
        if (halted)
            return stopped();
        file.cancelWriting();
        out.failed = BoardPicture::WriteFailedText(job.path, rows->Error());
        return out;
    }
    if (!file.commit()) {
        out.failed = BoardPicture::WriteFailedText(job.path, file.errorString());
        return out;
    }
    out.bytes = QFileInfo(job.path).size();
    return out;
}

} // namespace BoardPictureWriter
