#pragma once

#include "board/MapPyramid.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <memory>

/// A map picture at its natural size, whole or still arriving from the top down.
///
/// Its size is final from the start; RowsReady() rows from the top hold pixels, the rows
/// below them are not written yet. A decoder on another thread writes the rows and
/// publishes their count with release ordering; the view reads the count with acquire
/// ordering and then paints only those rows, straight from the picture's memory.
class MapPicture {
public:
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

    /// The whole picture as a read-only image over the picture's own memory (RGB32 for a
    /// JPEG): drawing it never detaches or copies it. Rows from RowsReady() on are undefined;
    /// a picture that Qt's reader decodes whole has a null image until it is complete.
    /// Keep no copy of it past a paint: the memory goes with the picture.
    const QImage &Image() const { return m_image; }
    /// The reduced copies that zoomed-out views paint from; built with the rows.
    const MapPyramid &Pyramid() const { return m_pyramid; }

private:
    friend class MapPictureLoader;

    /// A picture of `size` over memory of its own, nothing decoded yet; null when the memory
    /// cannot be had.
    static std::unique_ptr<MapPicture> Allocate(const QString &path, QSize size);
    /// A picture of `size` whose pixels come whole later, through Adopt().
    static std::unique_ptr<MapPicture> Announce(const QString &path, QSize size);
    /// Takes the finished image of an announced picture (the formats Qt's reader decodes).
    void Adopt(QImage image);
    uchar *Row(int y) const { return m_pixels.get() + qsizetype(y) * m_bytesPerLine; }
    /// Makes the memory of the rows up to `end` present before the decoder writes them; when
    /// it has to, a little more at a time. Decoder thread only.
    void Prepare(int end);
    /// Every decoder's rows become visible here; the reduced copies are made from them first.
    void PublishRows(int rows)
    {
        m_pyramid.Extend(m_image.constBits(), m_image.bytesPerLine(), rows);
        m_rowsReady.store(rows, std::memory_order_release);
    }
    /// The reduced copies of a picture that comes whole (Adopt() follows); decoder thread.
    void ReduceWhole(const QImage &whole) { m_pyramid.Extend(whole.constBits(), whole.bytesPerLine(), whole.height()); }

    QString m_path;
    QSize m_size;
    std::unique_ptr<uchar[]> m_pixels;
    qsizetype m_bytesPerLine = 0;
    QImage m_image;
    MapPyramid m_pyramid;
    std::atomic<int> m_rowsReady{0};
    quintptr m_present = 0; ///< memory below this address is present (Prepare())
    bool m_prepareFailed = false;
};
