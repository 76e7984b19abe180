#include "board/MapPictureLoader.h"

#include "app/FileLimits.h"
#include "board/JpegStream.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

namespace {

// Rows decoded between two looks at the cancel flag: a few milliseconds on the widest maps.
constexpr int kRowBatch = 16;
// The GUI thread hears of new rows at most this often, and only once it has handled the
// previous report, so a fast decoder never floods its event queue.
constexpr auto kReportInterval = std::chrono::milliseconds(10);

QString OpenFailure()
{
    return QStringLiteral("マップファイルを開けません。");
}
// The decoder's words (libjpeg's, Qt's reader's) for the common reasons, said in Japanese;
// its own words follow in parentheses, for the rarer ones alone.
QString ReasonOf(const QString &decoderWords)
{
    struct Reason {
        const char *words;
        const char16_t *japanese;
    };
    static constexpr Reason kReasons[] = {
        // "Corrupt JPEG data: premature end of data segment" is damage inside the file.
        {"corrupt", u"画像のデータが壊れています。"},
        {"premature end", u"ファイルが途中で終わっています。"},
        {"unexpected end", u"ファイルが途中で終わっています。"},
        {"end of file", u"ファイルが途中で終わっています。"},
        {"not a jpeg", u"画像のファイルではありません。"},
        {"unsupported image format", u"画像のファイルではありません。"},
        {"unknown image", u"画像のファイルではありません。"},
        {"bogus", u"画像のデータが壊れています。"},
        {"invalid", u"画像のデータが壊れています。"},
        {"huffman", u"画像のデータが壊れています。"},
        {"unsupported marker", u"画像のデータが壊れています。"},
        {"damaged", u"画像のデータが壊れています。"},
        {"cannot open", u"ファイルを開けません。"},
    };
    QString text;
    if (!decoderWords.isEmpty()) {
        for (const Reason &reason : kReasons) {
            if (decoderWords.contains(QLatin1StringView(reason.words), Qt::CaseInsensitive)) {
                text = u'\n' + QString::fromUtf16(reason.japanese);
                break;
            }
        }
        text += QStringLiteral("\n(") + decoderWords + u')';
    }
    return text;
}

QString NotAPicture(const QString &detail = {})
{
    return QStringLiteral("マップファイルを画像として読み込めません。") + ReasonOf(detail);
}
QString Damaged(const QString &detail)
{
    return QStringLiteral("マップファイルが壊れています。") + ReasonOf(detail);
}
QString TooBig()
{
    return QStringLiteral("マップが大きすぎて読み込めません。");
}
// Checked from the header's size before any pixel memory is asked for: an allocation the
// machine cannot back would succeed on Linux and get the program killed once it is used.
std::optional<QString> BeyondCeiling(QSize size)
{
    const qint64 bytes = FileLimits::DecodedBytes(size.width(), size.height());
    const qint64 ceiling = FileLimits::PictureCeiling(FileLimits::MachineMemory());
    if (bytes <= ceiling)
        return std::nullopt;
    return TooBig() + QStringLiteral("\n(%1 × %2 画素、展開すると %3。この環境で読み込めるのは %4 までです)")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(FileLimits::SizeText(bytes), FileLimits::SizeText(ceiling));
}

} // namespace

struct MapPictureLoader::Job {
    quint64 id = 0;
    QString path;
    std::unique_ptr<MapPicture> picture;
    std::unique_ptr<JpegStream> jpeg; ///< null: Qt's reader decodes the picture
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
};

MapPictureLoader::MapPictureLoader(QObject *parent) : QObject(parent)
{
}

MapPictureLoader::~MapPictureLoader()
{
    // Jobs join their threads as they go; the pictures go with them.
    m_job.reset();
    m_retired.clear();
}

const MapPicture &MapPictureLoader::Shown() const
{
    static const MapPicture none;
    if (m_job)
        return *m_job->picture;
    return m_good ? *m_good : none;
}

bool MapPictureLoader::Load(const QString &path)
{
    // A FIFO or a device would hold the window in open() or read() until someone writes.
    if (!QFileInfo(path).isFile()) {
        m_error = OpenFailure();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = OpenFailure();
        return false;
    }
    const bool jpeg = JpegStream::IsJpegStart(file.peek(3));
    file.close();

    auto job = std::make_unique<Job>();
    job->path = path;
    if (jpeg) {
        job->jpeg = std::make_unique<JpegStream>();
        if (!job->jpeg->Open(path)) {
            m_error = NotAPicture(job->jpeg->ErrorString());
            return false;
        }
        const QSize size = job->jpeg->Size();
        if (const auto refused = BeyondCeiling(size)) {
            m_error = *refused;
            return false;
        }
        job->picture = MapPicture::Allocate(path, size);
        if (!job->picture) {
            m_error = TooBig();
            return false;
        }
    } else {
        // Besides JPEG, maps come as PNG or BMP; other formats are not offered.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QByteArray format = reader.format();
        const QSize size = reader.size();
        if ((format != "png" && format != "bmp") || !reader.canRead() || size.isEmpty()) {
            m_error = NotAPicture();
            return false;
        }
        if (const auto refused = BeyondCeiling(size)) {
            m_error = *refused;
            return false;
        }
        job->picture = MapPicture::Announce(path, size);
    }
    startJob(std::move(job));
    return true;
}

void MapPictureLoader::startJob(std::unique_ptr<Job> job)
{
    if (m_job)
        retire(std::move(m_job));
    job->id = m_nextId++;
    m_reportedRows = 0;
    m_job = std::move(job);
    Job *j = m_job.get();
    const quint64 id = j->id;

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

    if (j->jpeg) {
        j->thread = std::thread([j, reportRows, end] {
            MapPicture &picture = *j->picture;
            const int height = picture.Size().height();
            std::array<uchar *, kRowBatch> rows{};
            auto lastReport = std::chrono::steady_clock::now();
            int done = 0;
            while (done < height) {
                if (j->cancel.load(std::memory_order_relaxed)) {
                    end(); // abandoned: only its thread is waited for
                    return;
                }
                const int count = std::min(kRowBatch, height - done);
                for (int i = 0; i < count; ++i)
                    rows[size_t(i)] = picture.Row(done + i);
                picture.Prepare(done + count);
                const int got = j->jpeg->ReadRows(rows.data(), count);
                if (got <= 0) {
                    j->error = Damaged(j->jpeg->ErrorString());
                    end();
                    return;
                }
                done += got;
                picture.PublishRows(done);
                const auto now = std::chrono::steady_clock::now();
                if (now - lastReport >= kReportInterval) {
                    lastReport = now;
                    reportRows();
                }
            }
            if (!j->jpeg->Finish()) {
                j->error = Damaged(j->jpeg->ErrorString());
                end();
                return;
            }
            j->jpeg.reset(); // closes the file now
            j->ok = true;
            end();
        });
    } else {
        // Qt's image reader guards against huge pictures with a 128 MB limit; a map is the
        // user's own scan and its size was checked against the machine's memory, so the
        // reader's limit becomes that ceiling.
        const qint64 ceilingMb = FileLimits::PictureCeiling(FileLimits::MachineMemory()) >> 20;
        QImageReader::setAllocationLimit(int(std::clamp<qint64>(ceilingMb, 1, std::numeric_limits<int>::max())));
        j->thread = std::thread([j, end] {
            QImageReader reader(j->path);
            QImage image;
            if (!reader.read(&image)) {
                j->error = Damaged(reader.errorString());
            } else if (image.size() != j->picture->Size()) {
                j->error = Damaged(QString());
            } else {
                const QImage::Format paint =
                    image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
                if (image.format() != paint)
                    image.convertTo(paint);
                j->picture->ReduceWhole(image);
                j->whole = std::move(image);
                j->ok = true;
            }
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
    if (!job->ok) {
        m_error = job->error;
        releaseInBackground(std::move(job->picture));
        emit Finished(false, m_error);
        return;
    }
    if (!job->jpeg && !job->whole.isNull())
        job->picture->Adopt(std::move(job->whole));
    releaseInBackground(std::move(m_good));
    m_good = std::move(job->picture);
    const int rows = m_good->RowsReady();
    if (rows > m_reportedRows) {
        const int first = m_reportedRows;
        m_reportedRows = rows;
        emit RowsDecoded(first, rows);
    }
    emit Finished(true, QString());
}

void MapPictureLoader::retire(std::unique_ptr<Job> job)
{
    job->cancel.store(true, std::memory_order_relaxed);
    // A JPEG worker stops within its batch of rows, a few milliseconds: it is waited for
    // here and its picture goes now, so a run of loads (a log of many headers) never holds
    // more than the shown picture and the newest one, whether or not the window's events
    // are handled between them.
    if (job->jpeg) {
        job->thread.join();
        releaseInBackground(std::move(job->picture));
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
