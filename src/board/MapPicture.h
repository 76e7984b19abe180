#pragma once

#include "board/MapPyramid.h"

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
    /// The reduced copies that zoomed-out views paint from; built with the rows.
    const MapPyramid &Pyramid() const { return m_pyramid; }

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
    /// Every decoder's rows become visible here; the reduced copies are made from them first,
    /// or, where the picture has a supplying thread of its own, on that thread right after.
    void PublishRows(int rows)
    {
        if (!m_copiesOffThread)
            m_pyramid.Extend(m_image.constBits(), m_image.bytesPerLine(), rows);
        m_rowsReady.store(rows, std::memory_order_release);
    }
    /// Waits until the reduced copies are made from every published row. Decoder thread.
    void WaitForCopies() const;
    /// The reduced copies of a picture that comes whole (Adopt() follows); decoder thread.
    void ReduceWhole(const QImage &whole) { m_pyramid.Extend(whole.constBits(), whole.bytesPerLine(), whole.height()); }
    /// The picture is abandoned: its supplying thread stops making memory present or copies,
    /// without waiting for it.
    void AbandonSupply() { m_stopSupply.store(true, std::memory_order_relaxed); }
    void stopSupply();
    void releaseMemory();
    void supplyAll();
    void copyRows(); ///< the reduced copies from the rows published so far; supplying thread
    void copyAll();

    QString m_path;
    QSize m_size;
    uchar *m_pixels = nullptr;
    size_t m_mapped = 0;             ///< bytes of m_pixels from the system's own page allocation, or 0
    std::unique_ptr<uchar[]> m_heap; ///< m_pixels where no page allocation is at hand
    qsizetype m_bytesPerLine = 0;
    QImage m_image;
    MapPyramid m_pyramid;
    std::atomic<int> m_rowsReady{0};
    Supply m_supply = Supply::OnFirstWrite;
    std::thread m_supplier;
    std::atomic<bool> m_stopSupply{false};
    std::atomic<bool> m_previousGone{true}; ///< the supplying thread has released `previous`
    bool m_copiesOffThread = false;         ///< set before the decoder starts
    std::atomic<int> m_copiedRows{0};       ///< rows the reduced copies are made from (off the thread)
    quintptr m_present = 0;                 ///< memory below this address is present (Prepare())
    bool m_prepareFailed = false;
};
