#pragma once

#include "picture/MapPyramid.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

/// A map picture at its natural size, whole or still arriving from the top down.
///
/// Its size is final from the start; RowsReady() rows from the top hold pixels, the rows
/// below them are not written yet. A decoder on another thread writes the rows and
/// publishes their count with release ordering; the view reads the count with acquire
/// ordering and then paints only those rows, straight from the picture's memory.
class MapPicture {
public:
    /// How a picture's memory is made present before the decoder writes it.
    enum class Supply {
        OnFirstWrite,         ///< the decoder's own writes fault the pages in
        AheadOnDecoder,       ///< the decoder thread asks for a stretch of pages ahead of it
        AheadOnOwnThread,     ///< a thread of the picture's own runs ahead of the decoder
        HugeAheadOnOwnThread, ///< as AheadOnOwnThread, in 2 MB pages where the system has them
    };
    /// What new pictures use; HugeAheadOnOwnThread unless a measurement says otherwise.
    static void SetSupply(Supply supply);
    static Supply CurrentSupply();
    /// How many threads of the picture's own make its memory present (the own-thread ways),
    /// each taking the next 2 MB not yet taken, so that together they still go top down: four,
    /// or fewer where fewer processors are at hand, unless a measurement sets it.
    static void SetSupplyThreads(int threads);
    static int SupplyThreads();

    /// No picture: size 0 × 0.
    MapPicture() = default;
    ~MapPicture();
    MapPicture(const MapPicture &) = delete;
    MapPicture &operator=(const MapPicture &) = delete;

    bool IsNull() const { return m_size.isEmpty(); }
    QSize Size() const { return m_size; }
    const QString &Path() const { return m_path; }

    /// Rows from the top whose pixels are decoded.
    int RowsReady() const { return m_rowsReady.load(std::memory_order_acquire); }

    /// The whole picture as a read-only image over the picture's own memory (RGB32 for an
    /// opaque picture, premultiplied ARGB32 for one with transparency): drawing it never
    /// detaches or copies it. Rows from RowsReady() on are undefined; a picture that Qt's
    /// reader decodes whole has a null image until it is complete.
    /// Keep no copy of it past a paint: the memory goes with the picture.
    const QImage &Image() const { return m_image; }
    /// The reduced copies that zoomed-out views paint from: none until a view at a half or
    /// below asks for them through NeedCopies(), as most maps are played at 100 % and the
    /// copies take a third more memory. They go with the picture.
    const MapPyramid &Pyramid() const { return m_pyramid; }
    /// Starts making the reduced copies, the first time it is called, on a thread of their
    /// own: from the rows decoded so far, then right behind the decoder. Asking for them
    /// changes nothing the picture shows, so a paint may ask. GUI thread.
    void NeedCopies() const;
    /// The copies were asked for.
    bool CopiesWanted() const { return m_copiesWanted; }
    /// Every copy is made from the whole picture (false until they are asked for, and while
    /// the picture is still arriving).
    bool CopiesComplete() const;

private:
    friend class MapPictureLoader;

    /// A picture of `size` over memory of its own, nothing decoded yet; null when the memory
    /// cannot be had. The memory is only reserved here; StartSupply() makes it present.
    static std::unique_ptr<MapPicture> Allocate(const QString &path, QSize size,
                                                QImage::Format format = QImage::Format_RGB32);
    /// A picture of `size` whose pixels come whole later, through Adopt().
    static std::unique_ptr<MapPicture> Announce(const QString &path, QSize size);
    /// Takes the finished image of an announced picture (the formats Qt's reader decodes).
    void Adopt(QImage image);
    uchar *Row(int y) const { return m_pixels + qsizetype(y) * m_bytesPerLine; }
    /// A picture on its way out, the one shown before a new one starts or that of an abandoned
    /// load: released once `inUse`, when given, is false (its decoder has stopped writing).
    struct Outgoing {
        std::unique_ptr<MapPicture> picture;
        std::shared_ptr<const std::atomic<bool>> inUse;
        /// Waits for the decoder (at most one batch of rows) and releases the picture.
        void Release();
    };
    /// Starts making the memory present from the top down, ahead of the decoder, off the
    /// decoder's thread. `previous` is released on that thread first, so that the old picture
    /// and the new one are never both whole in memory. Call once, before the decoder starts.
    /// Returns `previous` when no thread of the picture's own supplies it: the decoder's
    /// thread releases it then, before it starts.
    [[nodiscard]] Outgoing StartSupply(Outgoing previous);
    /// Waits until the `previous` given to StartSupply() is gone, or until `abandoned`: the
    /// decoder writes no row before, so a run of loads abandoned one after another never
    /// fills more than one picture's memory however late the releasing threads run. Decoder
    /// thread.
    void WaitForPrevious(const std::atomic<bool> &abandoned) const;
    /// Makes the memory of the rows up to `end` present before the decoder writes them, when
    /// the decoder thread supplies it itself. Decoder thread only.
    void Prepare(int end);
    /// Every decoder's rows become visible here; the copies, when asked for, follow them.
    void PublishRows(int rows) { m_rowsReady.store(rows, std::memory_order_release); }
    /// The picture is abandoned: its supplying thread stops making memory present and its
    /// copies stop, without waiting for them.
    void AbandonSupply()
    {
        m_stopSupply.store(true, std::memory_order_relaxed);
        m_stopCopies.store(true, std::memory_order_relaxed);
    }
    void stopSupply();
    void stopCopies();
    void releaseMemory();
    void supplyAll();
    void supplySteps();
    void makeCopies(); ///< the copies' own thread

    QString m_path;
    QSize m_size;
    uchar *m_pixels = nullptr;
    size_t m_mapped = 0;             ///< bytes of m_pixels from the system's own page allocation, or 0
    std::unique_ptr<uchar[]> m_heap; ///< m_pixels where no page allocation is at hand
    qsizetype m_bytesPerLine = 0;
    QImage m_image;
    // The copies are a cache of the picture, made on demand from const paints.
    mutable MapPyramid m_pyramid;
    mutable bool m_copiesWanted = false;
    mutable std::thread m_copier;
    mutable std::atomic<bool> m_stopCopies{false};
    std::atomic<int> m_rowsReady{0};
    Supply m_supply = Supply::OnFirstWrite;
    std::thread m_supplier;
    std::atomic<bool> m_stopSupply{false};
    int m_supplyThreads = 1;
    std::atomic<size_t> m_nextSupply{0};    ///< the next byte of m_pixels no supplying thread has taken
    std::atomic<bool> m_previousGone{true}; ///< the supplying thread has released `previous`
    quintptr m_present = 0;                 ///< memory below this address is present (Prepare())
    bool m_prepareFailed = false;
};
