#pragma once

#include "picture/MapPicture.h"

#include <QObject>

#include <memory>
#include <vector>

/// Loads map pictures of any size without holding up the window.
///
/// Load() reads the picture's natural size from the file's header at once and then decodes
/// the picture on a worker thread from the top down, straight into the picture's memory;
/// RowsDecoded() reports the new rows (each batch of the first screenfuls as soon as the GUI
/// thread has handled the last report, then at most every 10 ms) and Finished() the end.
/// JPEG files go through libjpeg-turbo and PNG files through libpng row by row; interlaced
/// PNG and BMP through Qt's image reader, whole.
///
/// Only one picture is held at a time: the previous one is released (off the GUI thread, as
/// freeing a big picture takes a while) as soon as the new one starts, and while a load runs
/// Shown() is the new picture as far as it is decoded. When the new one turns out damaged the
/// previous picture is decoded again from its file (RestoreStarted(); Shown() is then that
/// picture as far as it is decoded) and Finished() follows once it is back; when its file
/// cannot be read any more, PreviousLost() says so and no picture is shown. A newer Load()
/// abandons a load under way: the abandoned one stops after its current batch of rows and
/// never reports anything.
class MapPictureLoader : public QObject {
    Q_OBJECT
public:
    explicit MapPictureLoader(QObject *parent = nullptr);
    /// Abandons a load under way and waits for its thread.
    ~MapPictureLoader() override;

    /// Starts loading `path`. True: Shown() is now the new picture with its final size, no
    /// row decoded yet, and exactly one Finished() follows unless a newer Load() comes first.
    /// False: the file cannot be opened or is no picture we read; ErrorString() says so,
    /// nothing changed (a load under way goes on) and no signal follows.
    bool Load(const QString &path);

    /// The picture the view shows; an empty picture before the first load.
    const MapPicture &Shown() const;
    /// Shows no picture: a load under way is abandoned and the shown picture let go.
    void Clear();
    bool IsLoading() const { return m_job != nullptr; }
    /// Why the last Load() or the last load that finished failed.
    QString ErrorString() const { return m_error; }
    /// The last load failed and the picture shown before it could not be read again: no
    /// picture is shown. PreviousPath() names the file that could not be read.
    bool PreviousLost() const { return m_previousLost; }
    const QString &PreviousPath() const { return m_lostPath; }

signals:
    /// Rows [first, end) of Shown() have been decoded since the last report.
    void RowsDecoded(int first, int end);
    /// The load begun by the last successful Load() ended. ok: Shown() is the new picture,
    /// whole, and the previous one is gone. Not ok: Shown() is the previous picture again
    /// (no picture when PreviousLost()) and `error` is the text to show.
    void Finished(bool ok, const QString &error);
    /// The new picture turned out damaged and the previous one is being decoded again from its
    /// file: Shown() is that picture now, at its own size, no row decoded yet.
    void RestoreStarted();

private:
    struct Job;

    static std::unique_ptr<Job> prepare(const QString &path, QString *error);
    void startJob(std::unique_ptr<Job> job);
    void failed(std::unique_ptr<Job> job);
    void jobReportedRows(quint64 id);
    void jobEnded(quint64 id);
    void retire(std::unique_ptr<Job> job);
    static void releaseInBackground(std::unique_ptr<MapPicture> picture);

    std::unique_ptr<MapPicture> m_good; ///< the last complete picture, until a load starts
    QString m_goodPath;                 ///< its file, to decode it again after a failed load
    bool m_previousLost = false;
    QString m_lostPath;
    std::unique_ptr<Job> m_job;                  ///< the load under way
    std::vector<std::unique_ptr<Job>> m_retired; ///< abandoned loads whose thread has not ended yet
    quint64 m_nextId = 1;
    int m_reportedRows = 0;
    QString m_error;
};
