#pragma once

#include <QImage>
#include <QSize>

#include <atomic>
#include <memory>
#include <vector>

/// Reduced copies of a map picture, each half the size of the one before (a pyramid), so
/// that a zoomed-out view paints from a copy near its own scale instead of scaling the whole
/// picture at every paint.
///
/// The copies are built on a thread of their own from the picture's rows, once a view asks for
/// them: each Extend() makes every row of every copy whose source rows are now there, and
/// publishes each copy's row count with release ordering; the view reads RowsReady() with
/// acquire ordering and paints only those rows. Together they take a third of the picture's
/// memory.
class MapPyramid {
public:
    /// Copies smaller than this on both sides are not made: the smallest one serves below.
    static constexpr int kSmallestSide = 128;

    MapPyramid() = default;
    MapPyramid(const MapPyramid &) = delete;
    MapPyramid &operator=(const MapPyramid &) = delete;

    /// Memory for the copies of a picture of `size`; false (and no copies) when it cannot be
    /// had. The copies are left unwritten until Extend().
    bool Allocate(QSize size);

    /// Copies 1 … Levels(); copy k is the picture reduced by 2^k (its sizes rounded down).
    int Levels() const { return int(m_levels.size()); }
    /// Copy k (1 … Levels()), read-only over the pyramid's own memory; rows from
    /// RowsReady(k) on are undefined.
    const QImage &Level(int k) const { return m_levels[size_t(k - 1)]->image; }
    int RowsReady(int k) const { return m_levels[size_t(k - 1)]->rowsReady.load(std::memory_order_acquire); }

    /// Builds what the first `rows` rows of the picture at `source` allow. Rows already built
    /// are not built again, so it may be called with the same count twice. One thread at a
    /// time.
    void Extend(const uchar *source, qsizetype bytesPerLine, int rows);

private:
    struct Copy {
        std::unique_ptr<uchar[]> pixels;
        QImage image;
        int built = 0; ///< rows written, as the builder knows them
        std::atomic<int> rowsReady{0};
        ~Copy() { image = QImage(); }
    };
    std::vector<std::unique_ptr<Copy>> m_levels;
};
