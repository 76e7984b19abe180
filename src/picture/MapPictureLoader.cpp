#include "picture/MapPictureLoader.h"

#include "core/common/FileLimits.h"
#include "picture/JpegStream.h"
#include "picture/PngStream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

namespace {

QString translated(const char *source)
{
    return QCoreApplication::translate("MapPictureLoader", source);
}

// Rows decoded between two looks at the cancel flag: a few milliseconds on the widest maps.
constexpr int kRowBatch = 16;
// The GUI thread hears of new rows at most this often, and only once it has handled the
// previous report, so a fast decoder never floods its event queue.
constexpr auto kReportInterval = std::chrono::milliseconds(10);
// Until this many rows are decoded, every batch is reported as soon as the GUI thread has
// handled the last report, so that the first screenful shows the moment it is decoded.
constexpr int kFirstRows = 2048;

QString OpenFailure()
{
    return QCoreApplication::translate("MapPictureLoader", "マップファイルを開けません。");
}
// The decoder's words (libjpeg's, Qt's reader's) for the common reasons, said in Japanese;
// its own words follow in parentheses, for the rarer ones alone.
QString ReasonOf(const QString &decoderWords)
{
    struct Reason {
        const char *words;
        const char *sentence; ///< the source text of its translation
    };
    static constexpr Reason kReasons[] = {
        // "Corrupt JPEG data: premature end of data segment" is damage inside the file.
        {"corrupt", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
        {"premature end", QT_TRANSLATE_NOOP("MapPictureLoader", "ファイルが途中で終わっています。")},
        {"unexpected end", QT_TRANSLATE_NOOP("MapPictureLoader", "ファイルが途中で終わっています。")},
        {"end of file", QT_TRANSLATE_NOOP("MapPictureLoader", "ファイルが途中で終わっています。")},
        {"not a jpeg", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のファイルではありません。")},
        {"unsupported image format", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のファイルではありません。")},
        {"unknown image", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のファイルではありません。")},
        {"bogus", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
        {"invalid", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
        {"huffman", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
        {"unsupported marker", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
        {"damaged", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
        {"cannot open", QT_TRANSLATE_NOOP("MapPictureLoader", "ファイルを開けません。")},
        // libpng's words, and the PNG decoder's own for a file cut short.
        {"ends early", QT_TRANSLATE_NOOP("MapPictureLoader", "ファイルが途中で終わっています。")},
        {"not enough image data", QT_TRANSLATE_NOOP("MapPictureLoader", "ファイルが途中で終わっています。")},
        {"crc error", QT_TRANSLATE_NOOP("MapPictureLoader", "画像のデータが壊れています。")},
    };
    QString text;
    if (!decoderWords.isEmpty()) {
        for (const Reason &reason : kReasons) {
            if (decoderWords.contains(QLatin1StringView(reason.words), Qt::CaseInsensitive)) {
                text = u'\n' + translated(reason.sentence);
                break;
            }
        }
        text += QStringLiteral("\n(") + decoderWords + u')';
    }
    return text;
}

QString NotAPicture(const QString &detail = {})
{
    return QCoreApplication::translate("MapPictureLoader", "マップファイルを画像として読み込めません。") +
           ReasonOf(detail);
}
QString Damaged(const QString &detail)
{
    return QCoreApplication::translate("MapPictureLoader", "マップファイルが壊れています。") + ReasonOf(detail);
}
QString PreviousUnreadable()
{
    return QCoreApplication::translate("MapPictureLoader", "前のマップファイルも読み込めません。");
}
QString TooBig()
{
    return QCoreApplication::translate("MapPictureLoader", "マップが大きすぎて読み込めません。");
}
// Checked from the header's size before any pixel memory is asked for: an allocation the
// machine cannot back would succeed on Linux and get the program killed once it is used.
std::optional<QString> BeyondCeiling(QSize size)
{
    const qint64 bytes = FileLimits::DecodedBytes(size.width(), size.height());
    const qint64 ceiling = FileLimits::PictureCeiling(FileLimits::MachineMemory());
    if (bytes <= ceiling)
        return std::nullopt;
    return TooBig() + u'\n' +
           QCoreApplication::translate("MapPictureLoader",
                                       "(%1 × %2 画素、展開すると %3。この環境で読み込めるのは %4 までです)")
               .arg(QString::number(size.width()), QString::number(size.height()), FileLimits::SizeText(bytes),
                    FileLimits::SizeText(ceiling));
}

} // namespace

struct MapPictureLoader::Job {
    quint64 id = 0;
    QString path;
    std::unique_ptr<MapPicture> picture;
    std::unique_ptr<MapRowDecoder> decoder; ///< null: Qt's reader decodes the picture whole
    bool rowByRow = false;                  ///< a row decoder, which stops within its batch
    /// The picture shown before or that of an abandoned load, released on the worker first
    /// when the new picture's own supplying thread does not take it.
    MapPicture::Outgoing previous;
    /// The worker may still write into the picture.
    std::shared_ptr<std::atomic<bool>> writing = std::make_shared<std::atomic<bool>>(true);
    bool restore = false; ///< brings back the picture a failed load replaced
    QString failure;      ///< restore: why that load failed
    std::thread thread;
    std::atomic<bool> cancel{false};
    std::atomic<bool> reportPending{false};
    // Written by the worker before it posts its end, read after the join.
    bool ok = false;
    QString error;
    QImage whole;

    ~Job()
    {
        cancel.store(true, std::memory_order_relaxed);
        if (thread.joinable())
            thread.join();
    }

    /// Decodes the picture from the top down, publishing the rows as they come; reports
    /// through `reportRows` at most every kReportInterval. Worker thread.
    void DecodeRows(MapPicture &picture, const std::function<void()> &reportRows);
};

void MapPictureLoader::Job::DecodeRows(MapPicture &picture, const std::function<void()> &reportRows)
{
    MapRowDecoder &stream = *decoder;
    const int height = picture.Size().height();
    std::array<uchar *, kRowBatch> rows{};
    auto lastReport = std::chrono::steady_clock::now();
    int done = 0;
    while (done < height) {
        if (cancel.load(std::memory_order_relaxed))
            return; // abandoned: only its thread is waited for
        const int count = std::min(kRowBatch, height - done);
        for (int i = 0; i < count; ++i)
            rows[size_t(i)] = picture.Row(done + i);
        picture.Prepare(done + count);
        const int got = stream.ReadRows(rows.data(), count);
        if (got <= 0) {
            error = Damaged(stream.ErrorString());
            return;
        }
        done += got;
        picture.PublishRows(done);
        const auto now = std::chrono::steady_clock::now();
        if (done <= kFirstRows || now - lastReport >= kReportInterval) {
            lastReport = now;
            reportRows();
        }
    }
    if (!stream.Finish()) {
        error = Damaged(stream.ErrorString());
        return;
    }
    ok = true;
}

MapPictureLoader::MapPictureLoader(QObject *parent) : QObject(parent)
{
}

MapPictureLoader::~MapPictureLoader()
{
    // Jobs join their threads as they go; the pictures go with them.
    m_job.reset();
    m_retired.clear();
}

void MapPictureLoader::Clear()
{
    if (m_job)
        retire(std::move(m_job));
    releaseInBackground(std::move(m_good));
    m_goodPath.clear();
    m_previousLost = false;
    m_lostPath.clear();
    m_reportedRows = 0;
}

const MapPicture &MapPictureLoader::Shown() const
{
    static const MapPicture none;
    if (m_job)
        return *m_job->picture;
    return m_good ? *m_good : none;
}

std::unique_ptr<MapPictureLoader::Job> MapPictureLoader::prepare(const QString &path, QString *error)
{
    // A FIFO or a device would hold the window in open() or read() until someone writes.
    if (!QFileInfo(path).isFile()) {
        *error = OpenFailure();
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = OpenFailure();
        return nullptr;
    }
    const QByteArray head = file.peek(8);
    file.close();

    auto job = std::make_unique<Job>();
    job->path = path;
    if (JpegStream::IsJpegStart(head.left(3))) {
        auto jpeg = std::make_unique<JpegStream>();
        if (!jpeg->Open(path)) {
            *error = NotAPicture(jpeg->ErrorString());
            return nullptr;
        }
        const QSize size = jpeg->Size();
        if (const auto refused = BeyondCeiling(size)) {
            *error = *refused;
            return nullptr;
        }
        job->picture = MapPicture::Allocate(path, size);
        if (!job->picture) {
            *error = TooBig();
            return nullptr;
        }
        job->decoder = std::move(jpeg);
        job->rowByRow = true;
        return job;
    }
    if (PngStream::IsPngStart(head)) {
        auto png = std::make_unique<PngStream>();
        if (!png->Open(path)) {
            *error = NotAPicture(png->ErrorString());
            return nullptr;
        }
        if (const auto refused = BeyondCeiling(png->Size())) {
            *error = *refused;
            return nullptr;
        }
        if (!png->IsInterlaced()) {
            job->picture = MapPicture::Allocate(path, png->Size(), png->Format());
            if (!job->picture) {
                *error = TooBig();
                return nullptr;
            }
            job->decoder = std::move(png);
            job->rowByRow = true;
            return job;
        }
    }
    // Besides JPEG and PNG, maps come as BMP; other formats are not offered.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if ((format != "png" && format != "bmp") || !reader.canRead() || size.isEmpty()) {
        *error = NotAPicture();
        return nullptr;
    }
    if (const auto refused = BeyondCeiling(size)) {
        *error = *refused;
        return nullptr;
    }
    job->picture = MapPicture::Announce(path, size);
    return job;
}

bool MapPictureLoader::Load(const QString &path)
{
    auto job = prepare(path, &m_error);
    if (!job)
        return false;
    m_previousLost = false;
    m_lostPath.clear();
    startJob(std::move(job));
    return true;
}

void MapPictureLoader::startJob(std::unique_ptr<Job> job)
{
    // The picture shown so far, or that of a load under way, goes now, off this thread, before
    // the new one takes its memory.
    MapPicture::Outgoing previous{std::move(m_good), nullptr};
    if (m_job) {
        if (!previous.picture) {
            // Its memory is not made present any further: it goes as soon as its decoder stops.
            m_job->picture->AbandonSupply();
            previous = {std::move(m_job->picture), m_job->writing};
        }
        retire(std::move(m_job));
    }
    job->id = m_nextId++;
    m_reportedRows = 0;
    m_job = std::move(job);
    Job *j = m_job.get();
    const quint64 id = j->id;
    j->previous = j->picture->StartSupply(std::move(previous));

    // The worker reaches the loader only through queued calls; the loader outlives every
    // worker, as each job joins its thread before it goes.
    auto reportRows = [this, j, id] {
        if (!j->reportPending.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(
                this, [this, id] { jobReportedRows(id); }, Qt::QueuedConnection);
    };
    auto end = [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { jobEnded(id); }, Qt::QueuedConnection);
    };

    if (j->decoder) {
        // The picture itself, as a newer load may take the job's pointer to release it.
        j->thread = std::thread([j, picture = j->picture.get(), reportRows, end] {
            j->previous.Release();
            picture->WaitForPrevious(j->cancel);
            j->DecodeRows(*picture, reportRows);
            j->writing->store(false, std::memory_order_release);
            j->decoder.reset(); // closes the file now
            end();
        });
    } else {
        // Qt's image reader guards against huge pictures with a 128 MB limit; a map is the
        // user's own scan and its size was checked against the machine's memory, so the
        // reader's limit becomes that ceiling.
        const qint64 ceilingMb = FileLimits::PictureCeiling(FileLimits::MachineMemory()) >> 20;
        QImageReader::setAllocationLimit(int(std::clamp<qint64>(ceilingMb, 1, std::numeric_limits<int>::max())));
        // The picture itself, as a newer load may take the job's pointer to release it.
        j->thread = std::thread([j, picture = j->picture.get(), end] {
            j->previous.Release();
            QImageReader reader(j->path);
            QImage image;
            if (!reader.read(&image)) {
                j->error = Damaged(reader.errorString());
            } else if (image.size() != picture->Size()) {
                j->error = Damaged(QString());
            } else {
                const QImage::Format paint =
                    image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
                if (image.format() != paint)
                    image.convertTo(paint);
                j->whole = std::move(image);
                j->ok = true;
            }
            j->writing->store(false, std::memory_order_release);
            end();
        });
    }
}

void MapPictureLoader::jobReportedRows(quint64 id)
{
    if (!m_job || m_job->id != id)
        return;
    m_job->reportPending.store(false, std::memory_order_release);
    const int rows = m_job->picture->RowsReady();
    if (rows > m_reportedRows) {
        const int first = m_reportedRows;
        m_reportedRows = rows;
        emit RowsDecoded(first, rows);
    }
}

void MapPictureLoader::jobEnded(quint64 id)
{
    if (!m_job || m_job->id != id) {
        // An abandoned job has stopped: its thread ends now, its picture goes.
        const auto it =
            std::find_if(m_retired.begin(), m_retired.end(), [id](const auto &job) { return job->id == id; });
        if (it != m_retired.end()) {
            std::unique_ptr<Job> job = std::move(*it);
            m_retired.erase(it);
            job->thread.join();
            releaseInBackground(std::move(job->picture));
        }
        return;
    }
    std::unique_ptr<Job> job = std::move(m_job);
    job->thread.join();
    if (!job->ok)
        return failed(std::move(job));
    if (!job->whole.isNull())
        job->picture->Adopt(std::move(job->whole));
    m_good = std::move(job->picture);
    m_goodPath = job->path;
    const int rows = m_good->RowsReady();
    if (rows > m_reportedRows) {
        const int first = m_reportedRows;
        m_reportedRows = rows;
        emit RowsDecoded(first, rows);
    }
    if (job->restore) {
        m_error = job->failure;
        emit Finished(false, m_error);
        return;
    }
    emit Finished(true, QString());
}

void MapPictureLoader::failed(std::unique_ptr<Job> job)
{
    const QString why = job->restore ? job->failure : job->error;
    if (!job->restore && !m_goodPath.isEmpty()) {
        // The picture it replaced is gone from memory; its file brings it back.
        QString error;
        std::unique_ptr<Job> restore = prepare(m_goodPath, &error);
        if (restore) {
            restore->restore = true;
            restore->failure = why;
            m_good = std::move(job->picture); // released as the restore starts
            startJob(std::move(restore));
            emit RestoreStarted();
            return;
        }
    }
    releaseInBackground(std::move(job->picture));
    if (m_goodPath.isEmpty()) {
        m_error = why;
    } else {
        m_previousLost = true;
        m_lostPath = m_goodPath;
        m_goodPath.clear();
        m_error = why + u'\n' + PreviousUnreadable();
    }
    emit Finished(false, m_error);
}

void MapPictureLoader::retire(std::unique_ptr<Job> job)
{
    job->cancel.store(true, std::memory_order_relaxed);
    // A row decoder stops within its batch of rows, a few milliseconds, and its picture has
    // been taken by the newer load, which releases it once that decoder has stopped: a run of
    // loads (a log of many headers) never holds more than the newest picture, whether or not
    // the window's events are handled between them.
    if (job->rowByRow) {
        m_retired.push_back(std::move(job));
        return;
    }
    // Qt's reader stops only when it is done: its end is posted and it is joined then, so
    // the GUI thread never waits for it; an earlier one still running is waited for first.
    for (std::unique_ptr<Job> &earlier : m_retired) {
        earlier->thread.join();
        releaseInBackground(std::move(earlier->picture));
    }
    m_retired.clear();
    m_retired.push_back(std::move(job));
}

void MapPictureLoader::releaseInBackground(std::unique_ptr<MapPicture> picture)
{
    if (!picture)
        return;
    // Handing a few hundred megabytes back to the system takes tens of milliseconds.
    auto doomed = std::make_shared<std::unique_ptr<MapPicture>>(std::move(picture));
    QThreadPool::globalInstance()->start([doomed] { doomed->reset(); });
}
