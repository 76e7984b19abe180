#include "picture/MapPicture.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Memory made present ahead of the decoder by the decoder thread itself. Larger steps save no
// more and hold the process's memory map longer, which other threads' allocations wait for.
constexpr quintptr kPrepareAhead = quintptr(256) << 10;
// The supplying thread's step: one large page, and short enough a hold on the memory map.
constexpr size_t kSupplyStep = size_t(2) << 20;

std::atomic<MapPicture::Supply> gSupply{MapPicture::Supply::HugeAheadOnOwnThread};
// Set by SetSupplyThreads(); 0: the program's own count.
std::atomic<int> gSupplyThreads{0};
// Memory that has lain free for a few seconds can cost far more to set up again in 2 MB pages
// (a virtual machine's host takes it back): four threads set it up in about a third of one
// thread's time there (bench/window-load.sh), and threads beyond the processors only wait.
constexpr int kSupplyThreads = 4;

#if defined(__linux__)
// Only large pictures are worth pages of their own; the rest come from the heap.
constexpr size_t kMapAtLeast = size_t(1) << 20;
#endif

} // namespace

void MapPicture::SetSupply(Supply supply)
{
    gSupply.store(supply, std::memory_order_relaxed);
}

MapPicture::Supply MapPicture::CurrentSupply()
{
    return gSupply.load(std::memory_order_relaxed);
}

void MapPicture::SetSupplyThreads(int threads)
{
    gSupplyThreads.store(std::clamp(threads, 1, 16), std::memory_order_relaxed);
}

int MapPicture::SupplyThreads()
{
    if (const int set = gSupplyThreads.load(std::memory_order_relaxed); set > 0)
        return set;
    static const int own = std::clamp(QThread::idealThreadCount(), 1, kSupplyThreads);
    return own;
}

MapPicture::~MapPicture()
{
    // The copies read the picture's rows: they stop first.
    stopCopies();
    releaseMemory();
}

void MapPicture::releaseMemory()
{
    stopSupply();
    // The wrapper goes before the memory it points into.
    m_image = QImage();
#if defined(__linux__)
    if (m_mapped)
        munmap(m_pixels, m_mapped);
#endif
    m_mapped = 0;
    m_heap.reset();
    m_pixels = nullptr;
}

std::unique_ptr<MapPicture> MapPicture::Allocate(const QString &path, QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return nullptr;
    auto picture = Announce(path, size);
    picture->m_bytesPerLine = qsizetype(size.width()) * 4;
    picture->m_supply = CurrentSupply();
    picture->m_supplyThreads = SupplyThreads();
    const size_t bytes = size_t(picture->m_bytesPerLine) * size_t(size.height());
    // Left uninitialised: the decoder writes every byte, and the view never reads a row before
    // it is published. Only address space is taken here, on the GUI thread; the pages are
    // made present later, off it.
#if defined(__linux__)
    if (bytes >= kMapAtLeast) {
        const size_t huge = kSupplyStep;
        const size_t length = (bytes + huge - 1) / huge * huge;
        void *memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            picture->m_pixels = static_cast<uchar *>(memory);
            picture->m_mapped = length;
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
            // A picture is written once from top to bottom, so large pages cost no more memory,
            // and they take a fraction of the system's time to set up and to hand back.
            madvise(memory, length,
                    picture->m_supply == Supply::HugeAheadOnOwnThread ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
        }
    }
#endif
    if (!picture->m_pixels) {
        picture->m_heap.reset(new (std::nothrow) uchar[bytes]);
        picture->m_pixels = picture->m_heap.get();
    }
    if (!picture->m_pixels)
        return nullptr;
    const uchar *pixels = picture->m_pixels;
    picture->m_image = QImage(pixels, size.width(), size.height(), picture->m_bytesPerLine, format);
    if (picture->m_image.isNull())
        return nullptr;
    return picture;
}

std::unique_ptr<MapPicture> MapPicture::Announce(const QString &path, QSize size)
{
    auto picture = std::make_unique<MapPicture>();
    picture->m_path = path;
    picture->m_size = size;
    return picture;
}

void MapPicture::Adopt(QImage image)
{
    // Copies asked for meanwhile wait for the first published row, so they read no image yet.
    releaseMemory();
    m_bytesPerLine = image.bytesPerLine();
    m_image = std::move(image);
    PublishRows(m_image.height());
}

void MapPicture::Outgoing::Release()
{
    if (inUse) {
        while (inUse->load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    picture.reset();
    inUse.reset();
}

MapPicture::Outgoing MapPicture::StartSupply(Outgoing previous)
{
    const bool ownThread =
        m_mapped && (m_supply == Supply::AheadOnOwnThread || m_supply == Supply::HugeAheadOnOwnThread);
    if (!ownThread)
        return previous;
    m_previousGone.store(false, std::memory_order_relaxed);
    m_supplier = std::thread([this, old = std::move(previous)]() mutable {
        old.Release();
        m_previousGone.store(true, std::memory_order_release);
        supplyAll();
    });
    return {};
}

void MapPicture::supplyAll()
{
    // The helpers start only once the previous picture is gone, as the first thread does.
    std::vector<std::thread> helpers;
    for (int t = 1; t < m_supplyThreads; ++t)
        helpers.emplace_back([this] { supplySteps(); });
    supplySteps();
    for (std::thread &helper : helpers)
        helper.join();
}

void MapPicture::supplySteps()
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Fresh memory comes from the system a page at a time, on the first write to each page;
    // on the decoder's thread those faults were a third of a large map's load. Here they are
    // taken in stretches, top down, while the decoder works on the rows above. Asking only
    // makes pages present, it never changes their bytes, so it is safe even where the decoder
    // has overtaken it.
    for (;;) {
        if (m_stopSupply.load(std::memory_order_relaxed))
            return;
        const size_t done = m_nextSupply.fetch_add(kSupplyStep, std::memory_order_relaxed);
        if (done >= m_mapped)
            return;
        const size_t length = std::min(kSupplyStep, m_mapped - done);
        if (madvise(m_pixels + done, length, MADV_POPULATE_WRITE) != 0) {
            // An older system, or no memory now: the decoder's writes fault the pages in.
            m_stopSupply.store(true, std::memory_order_relaxed);
            return;
        }
    }
#endif
}

void MapPicture::NeedCopies() const
{
    if (m_copiesWanted || IsNull())
        return;
    m_copiesWanted = true;
    // Only address space is taken here; the copies' thread writes the pages. Without memory
    // for them the view scales the picture itself.
    if (!m_pyramid.Allocate(m_size) || m_pyramid.Levels() == 0)
        return;
    m_copier = std::thread([this] { const_cast<MapPicture *>(this)->makeCopies(); });
}

bool MapPicture::CopiesComplete() const
{
    if (!m_copiesWanted || RowsReady() < m_size.height())
        return false;
    for (int k = 1; k <= m_pyramid.Levels(); ++k) {
        if (m_pyramid.RowsReady(k) < m_pyramid.Level(k).height())
            return false;
    }
    return true;
}

void MapPicture::makeCopies()
{
    // A few rows of the picture at a time, so that the copies grow from the top down as the
    // view paints them, and a picture let go stops its copies within a few milliseconds.
    constexpr int kCopyStep = 64;
    const int height = m_size.height();
    int done = 0;
    while (done < height && !m_stopCopies.load(std::memory_order_relaxed)) {
        const int rows = m_rowsReady.load(std::memory_order_acquire);
        if (rows <= done) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        // The image is final once a row is published (a picture read whole gets it then).
        done = std::min(rows, done + kCopyStep);
        m_pyramid.Extend(m_image.constBits(), m_image.bytesPerLine(), done);
    }
}

void MapPicture::WaitForPrevious(const std::atomic<bool> &abandoned) const
{
    while (!m_previousGone.load(std::memory_order_acquire) && !abandoned.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void MapPicture::stopCopies()
{
    m_stopCopies.store(true, std::memory_order_relaxed);
    if (m_copier.joinable())
        m_copier.join();
}

void MapPicture::stopSupply()
{
    m_stopSupply.store(true, std::memory_order_relaxed);
    if (m_supplier.joinable())
        m_supplier.join();
}

void MapPicture::Prepare(int end)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Asked for a stretch of pages at a time, the system sets them up for less than a fault
    // at a time. Only whole pages of the picture's own memory are asked for; the decoder's
    // writes bring in the pages at its edges.
    if (!m_pixels || m_prepareFailed || m_supply != Supply::AheadOnDecoder)
        return;
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = quintptr(m_pixels);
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
        m_prepareFailed = true;
        return;
    }
    m_present = to;
#else
    Q_UNUSED(end);
#endif
}
