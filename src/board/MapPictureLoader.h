#pragma once

#include "board/MapPicture.h"

#include <QObject>

#include <memory>
#include <vector>

/// Loads map pictures of any size without holding up the window.
///
/// Load() reads the picture's natural size from the file's header at once and then decodes
/// the picture on a worker thread from the top down, straight into the picture's memory;
/// RowsDecoded() reports the new rows (at most about once a frame) and Finished() the end.
/// JPEG files go through libjpeg-turbo row by row; other formats (PNG, BMP, …) through Qt's
/// image reader, whole.
///
/// The last good picture stays until the new one is complete: while a load runs Shown() is
/// the new picture as far as it is decoded; when it fails Shown() is the previous picture
/// again; when it succeeds the previous one is released (off the GUI thread, as freeing a
/// big picture takes a while). A newer Load() abandons a load under way: the abandoned one
/// stops after its current batch of rows and never reports anything.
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
    bool IsLoading() const { return m_job != nullptr; }
    /// Why the last Load() or the last load that finished failed.
    QString ErrorString() const { return m_error; }

signals:
    /// Rows [first, end) of Shown() have been decoded since the last report.
    void RowsDecoded(int first, int end);
    /// The load begun by the last successful Load() ended. ok: Shown() is the new picture,
    /// whole, and the previous one is gone. Not ok: Shown() is the previous picture again
    /// and `error` is the text to show.
    void Finished(bool ok, const QString &error);

private:
    struct Job;

    void startJob(std::unique_ptr<Job> job);
    void jobReportedRows(quint64 id);
    void jobEnded(quint64 id);
    void retire(std::unique_ptr<Job> job);
    static void releaseInBackground(std::unique_ptr<MapPicture> picture);

    std::unique_ptr<MapPicture> m_good;          ///< the last complete picture
    std::unique_ptr<Job> m_job;                  ///< the load under way
    std::vector<std::unique_ptr<Job>> m_retired; ///< abandoned loads whose thread has not ended yet
    quint64 m_nextId = 1;
    int m_reportedRows = 0;
    QString m_error;
};
