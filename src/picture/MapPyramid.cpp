/*
 * Builds a chain of reduced copies of a 32-bit picture, each half as wide and high as the one
 * before, while the picture is still arriving. Allocate() must come first, as it sets up the
 * levels; Extend() then takes the growing row count and carries new rows down the chain,
 * HalveRow() making each from two rows of the level above. Rows already built are not made again.
 */
#include "picture/MapPyramid.h"

#include <algorithm>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One row of a copy: each pixel the mean of the 2 × 2 pixels above it, per byte, rounded as
// two halvings. Alpha (where there is any) is averaged like the colours.
void HalveRow(const uchar *top, const uchar *bottom, uchar *out, int width)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) {
        const __m128i a = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(top + x * 8)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(bottom + x * 8)));
        const __m128i b = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(top + x * 8 + 16)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(bottom + x * 8 + 16)));
        const __m128 fa = _mm_castsi128_ps(a);
        const __m128 fb = _mm_castsi128_ps(b);
        // Separates the left and right pixel of each pair; the float casts only relabel the bits,
        // for a shuffle that draws on two registers.
        const __m128i even = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x * 4), _mm_avg_epu8(even, odd));
    }
#endif
    // Rounds up like _mm_avg_epu8, so the last pixels match the vector ones: 0 over 1 beside 0
    // over 0 gives 1 and 0, then 1.
    const auto avg = [](unsigned p, unsigned q) { return (p + q + 1) >> 1; };
    for (; x < width; ++x) {
        for (int c = 0; c < 4; ++c) {
            const int i = x * 8 + c;
            out[x * 4 + c] = uchar(avg(avg(top[i], bottom[i]), avg(top[i + 4], bottom[i + 4])));
        }
    }
}

} // namespace

bool MapPyramid::Allocate(QSize size)
{
    m_levels.clear();
    // Halving drops an odd last column or row: 5 × 3 becomes 2 × 1.
    QSize s(size.width() / 2, size.height() / 2);
    while (s.width() >= 1 && s.height() >= 1 && (s.width() >= kSmallestSide || s.height() >= kSmallestSide)) {
        auto level = std::make_unique<Copy>();
        const qsizetype bytesPerLine = qsizetype(s.width()) * 4;
        level->pixels.reset(new (std::nothrow) uchar[size_t(bytesPerLine) * size_t(s.height())]);
        if (!level->pixels) {
            m_levels.clear();
            return false;
        }
        const uchar *pixels = level->pixels.get();
        level->image = QImage(pixels, s.width(), s.height(), bytesPerLine, QImage::Format_RGB32);
        m_levels.push_back(std::move(level));
        s = QSize(s.width() / 2, s.height() / 2);
    }
    return true;
}

void MapPyramid::Extend(const uchar *source, qsizetype bytesPerLine, int rows)
{
    for (const std::unique_ptr<Copy> &level : m_levels) {
        const int height = level->image.height();
        const int width = level->image.width();
        // `rows` counts from the top, and an odd last row waits for its partner: 17 rows give 8
        // here, then 4 below.
        const int target = std::min(rows / 2, height);
        if (target <= level->built)
            return; // nothing new here, so nothing new further down
        uchar *out = level->pixels.get();
        const qsizetype outLine = level->image.bytesPerLine();
        for (int y = level->built; y < target; ++y)
            HalveRow(source + qsizetype(2 * y) * bytesPerLine, source + qsizetype(2 * y + 1) * bytesPerLine,
                     out + qsizetype(y) * outLine, width);
        level->built = target;
        // Stored after the pixels, so a reader that acquires this count sees finished rows.
        level->rowsReady.store(target, std::memory_order_release);
        source = out;
        bytesPerLine = outLine;
        rows = target;
    }
}
