#include "board/MapPicture.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Memory made present ahead of the decoder. Larger steps save no more and hold the process's
// memory map longer, which other threads' allocations wait for.
constexpr quintptr kPrepareAhead = quintptr(256) << 10;

} // namespace

MapPicture::~MapPicture()
{
    // The wrapper goes before the memory it points into.
    m_image = QImage();
}

std::unique_ptr<MapPicture> MapPicture::Allocate(const QString &path, QSize size)
{
    if (size.isEmpty())
        return nullptr;
    auto picture = Announce(path, size);
    picture->m_bytesPerLine = qsizetype(size.width()) * 4;
    // Left uninitialised: the decoder writes every byte, and the view never reads a row
    // before it is published, so the pages are first touched on the decoder's thread.
    picture->m_pixels.reset(new (std::nothrow) uchar[size_t(picture->m_bytesPerLine) * size_t(size.height())]);
    if (!picture->m_pixels)
        return nullptr;
    const uchar *pixels = picture->m_pixels.get();
    picture->m_image = QImage(pixels, size.width(), size.height(), picture->m_bytesPerLine, QImage::Format_RGB32);
    if (picture->m_image.isNull())
        return nullptr;
    return picture;
}

std::unique_ptr<MapPicture> MapPicture::Announce(const QString &path, QSize size)
{
    auto picture = std::make_unique<MapPicture>();
    picture->m_path = path;
    picture->m_size = size;
    // Without memory for the reduced copies the view scales the picture itself, slower.
    picture->m_pyramid.Allocate(size);
    return picture;
}

void MapPicture::Adopt(QImage image)
{
    m_pixels.reset();
    m_bytesPerLine = image.bytesPerLine();
    m_image = std::move(image);
    PublishRows(m_image.height());
}

void MapPicture::Prepare(int end)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Fresh memory comes from the system a page at a time, on the first write to each page,
    // and those faults are a good part of a decode; asked for a stretch of pages at a time,
    // the system sets them up for less. Only whole pages of the picture's own memory are
    // asked for; the decoder's writes bring in the pages at its edges.
    if (!m_pixels || m_prepareFailed)
        return;
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = quintptr(m_pixels.get());
    const quintptr last = begin + quintptr(m_size.height()) * quintptr(m_bytesPerLine);
    const quintptr needed = begin + quintptr(std::clamp(end, 0, m_size.height())) * quintptr(m_bytesPerLine);
    if (m_present == 0)
        m_present = (begin + page - 1) & ~(page - 1);
    if (needed <= m_present)
        return;
    const quintptr to = std::min(needed + kPrepareAhead, last) & ~(page - 1);
    if (to <= m_present)
        return;
    if (madvise(reinterpret_cast<void *>(m_present), to - m_present, MADV_POPULATE_WRITE) != 0) {
        // An older system, or no memory to be had now: the decoder's own writes fault the
        // pages in, or fail as they would have.
        m_prepareFailed = true;
        return;
    }
    m_present = to;
#else
    Q_UNUSED(end);
#endif
}
