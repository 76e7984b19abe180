/*
 * Writes a picture to a device as its rows arrive, through one of two encoders. Each begins the
 * file while being constructed, takes bands in Write() and completes the file in Finish(), which
 * has to come after the last band. The PNG side compresses bands on other threads but writes the
 * results from the caller's thread, in band order; the JPEG side encodes on the caller's thread
 * and leaves libjpeg by longjmp on an error. Failures are remembered, so later calls return false.
 */
#include "picture/PictureRows.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace {

// ---- PNG ----

// A PNG of many bands compresses them side by side: each band is one run of raw deflate ended
// on a byte boundary, so that the runs joined are the one zlib stream the picture's data is,
// with its Adler-32 made of theirs (as pigz does for gzip). The rows are filtered with Sub,
// which needs no row of another band.
class PngRows final : public PictureRows {
public:
    PngRows(QIODevice &device, QSize size) : m_device(device), m_size(size)
    {
        m_threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kPngThreads)));
        static const char signature[] = "\x89PNG\r\n\x1a\n";
        if (!put(QByteArray(signature, 8)))
            return;
        QByteArray header(13, '\0');
        qToBigEndian<quint32>(quint32(size.width()), header.data());
        qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
        header[8] = 8; // bits a sample
        header[9] = 2; // RGB
        chunk("IHDR", header);
        // The zlib stream's header: deflate with a 32 KB window, the fastest level.
        chunk("IDAT", QByteArray("\x78\x01", 2));
    }

    bool Write(const QImage &band) override
    {
        if (m_failed)
            return false;
        // Rows past the picture's height are dropped: with 1000 rows in bands of 300, the fourth
        // call takes 100 and is the last.
        const int rows = int(std::min<qint64>(band.height(), m_size.height() - m_rows));
        m_rows += rows;
        const bool last = m_rows >= m_size.height();
        // The band is shared, not copied: the caller's next paint into it detaches it.
        m_inFlight.push_back(std::async(std::launch::async, compress, band, rows, last));
        // Waiting here bounds the bands held in memory: with four threads, the fourth band waits
        // for the oldest, and at most three are in flight on return.
        while (int(m_inFlight.size()) >= m_threads)
            takeOne();
        return !m_failed;
    }

    bool Finish() override
    {
        while (!m_inFlight.empty())
            takeOne();
        if (m_failed)
            return false;
        if (m_rows < m_size.height()) {
            m_error = QStringLiteral("rows missing");
            return false;
        }
        QByteArray trailer(4, '\0');
        qToBigEndian<quint32>(quint32(m_adler), trailer.data());
        chunk("IDAT", trailer);
        chunk("IEND", QByteArray());
        return !m_failed;
    }

    ~PngRows() override
    {
        for (auto &f : m_inFlight)
            f.wait();
    }

private:
    static constexpr int kPngThreads = 4;

    struct Piece {
        QByteArray deflated;
        uLong adler = 0;
        qint64 length = 0;
        bool ok = false;
    };

    // Runs on a thread of its own, so it is static and touches no member; taking the band by value
    // holds a reference to its pixels until the work is done.
    static Piece compress(QImage band, int rows, bool last)
    {
        Piece piece;
        const int w = band.width();
        const qsizetype line = 1 + qsizetype(w) * 3;
        QByteArray filtered(line * rows, Qt::Uninitialized);
        for (int y = 0; y < rows; ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(band.constScanLine(y));
            auto *out = reinterpret_cast<uchar *>(filtered.data()) + y * line;
            *out++ = 1; // Sub: each byte less the byte of the pixel before
            // Zero stands for the pixel left of the first one; differences wrap modulo 256, so
            // reds of 10, 12, 9 are stored as 10, 2, 253.
            uchar r0 = 0, g0 = 0, b0 = 0;
            for (int x = 0; x < w; ++x) {
                const uchar r = uchar(qRed(in[x])), g = uchar(qGreen(in[x])), b = uchar(qBlue(in[x]));
                *out++ = uchar(r - r0);
                *out++ = uchar(g - g0);
                *out++ = uchar(b - b0);
                r0 = r;
                g0 = g;
                b0 = b;
            }
        }
        piece.length = filtered.size();
        piece.adler = adler32_z(adler32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(filtered.constData()),
                                size_t(filtered.size()));
        z_stream z{};
        // A negative window size makes raw deflate, without header or checksum, because the
        // constructor and Finish() write those once for the whole stream.
        if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return piece;
        // The band is deflated in a single call, so the output has to fit at once; the extra 64
        // bytes leave room for the flush marker, which deflateBound() does not promise to count.
        piece.deflated.resize(qsizetype(deflateBound(&z, uLong(filtered.size()))) + 64);
        z.next_in = reinterpret_cast<Bytef *>(filtered.data());
        z.avail_in = uInt(filtered.size());
        z.next_out = reinterpret_cast<Bytef *>(piece.deflated.data());
        z.avail_out = uInt(piece.deflated.size());
        // A sync flush ends on a byte boundary without marking a final block, so the next band can
        // follow; Z_FINISH sets that mark, on the last band alone.
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        piece.ok = last ? result == Z_STREAM_END : (result == Z_OK && z.avail_in == 0);
        piece.deflated.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        return piece;
    }

    // Takes the oldest band, not whichever is finished first, and blocks until it is ready: file
    // order has to be row order.
    void takeOne()
    {
        const Piece piece = m_inFlight.front().get();
        m_inFlight.pop_front();
        // After a failure the remaining results are still taken off the queue, which lets the
        // loops in Write() and Finish() end, but nothing more is written.
        if (m_failed)
            return;
        if (!piece.ok) {
            m_failed = true;
            m_error = QStringLiteral("zlib");
            return;
        }
        // Combining needs the uncompressed length of the later part; from 1, the Adler-32 of no
        // data, the first band yields its own sum.
        m_adler = adler32_combine(m_adler, piece.adler, z_off_t(piece.length));
        chunk("IDAT", piece.deflated);
    }

    bool put(const QByteArray &bytes)
    {
        if (m_failed)
            return false;
        if (m_device.write(bytes) != bytes.size()) {
            m_failed = true;
            m_error = m_device.errorString();
            return false;
        }
        return true;
    }

    void chunk(const char *type, const QByteArray &data)
    {
        QByteArray head(8, '\0');
        qToBigEndian<quint32>(quint32(data.size()), head.data());
        std::memcpy(head.data() + 4, type, 4);
        uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(type), 4);
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data.constData()), size_t(data.size()));
        QByteArray tail(4, '\0');
        qToBigEndian<quint32>(quint32(crc), tail.data());
        put(head) && put(data) && put(tail);
    }

    QIODevice &m_device;
    QSize m_size;
    int m_threads = 1;
    qint64 m_rows = 0;
    uLong m_adler = 1;
    bool m_failed = false;
    std::deque<std::future<Piece>> m_inFlight;
};

// ---- JPEG ----

constexpr size_t kJpegBuffer = size_t(256) << 10;

// pub comes first, so that libjpeg's err pointer can be cast back to the whole structure; JpegDest
// relies on the same layout.
struct JpegFailure {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

struct JpegDest {
    jpeg_destination_mgr pub;
    QIODevice *device = nullptr;
    std::vector<JOCTET> buffer;
};

// libjpeg requires that error_exit does not return; the jump lands in the method that last called
// setjmp.
extern "C" void JpegFail(j_common_ptr cinfo)
{
    auto *failure = reinterpret_cast<JpegFailure *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, failure->message);
    std::longjmp(failure->jump, 1);
}

extern "C" void JpegInitDest(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<JpegDest *>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = dest->buffer.size();
}

// libjpeg calls this once the buffer is full, and the whole of it must go out whatever
// free_in_buffer says. Returning TRUE tells it to go on at once.
extern "C" boolean JpegEmpty(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<JpegDest *>(cinfo->dest);
    if (dest->device->write(reinterpret_cast<const char *>(dest->buffer.data()), qint64(dest->buffer.size())) !=
        qint64(dest->buffer.size())) {
        std::snprintf(reinterpret_cast<JpegFailure *>(cinfo->err)->message, JMSG_LENGTH_MAX, "write failed");
        std::longjmp(reinterpret_cast<JpegFailure *>(cinfo->err)->jump, 1);
    }
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = dest->buffer.size();
    return TRUE;
}

extern "C" void JpegTermDest(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<JpegDest *>(cinfo->dest);
    const qint64 left = qint64(dest->buffer.size() - dest->pub.free_in_buffer);
    if (left > 0 && dest->device->write(reinterpret_cast<const char *>(dest->buffer.data()), left) != left) {
        std::snprintf(reinterpret_cast<JpegFailure *>(cinfo->err)->message, JMSG_LENGTH_MAX, "write failed");
        std::longjmp(reinterpret_cast<JpegFailure *>(cinfo->err)->jump, 1);
    }
}

class JpegRows final : public PictureRows {
public:
    JpegRows(QIODevice &device, QSize size, int quality) : m_device(device)
    {
        m_cinfo.err = jpeg_std_error(&m_failure.pub);
        m_failure.pub.error_exit = JpegFail;
        if (setjmp(m_failure.jump)) {
            fail();
            return;
        }
        jpeg_create_compress(&m_cinfo);
        m_created = true;
        m_dest.device = &device;
        m_dest.buffer.resize(kJpegBuffer);
        m_dest.pub.init_destination = JpegInitDest;
        m_dest.pub.empty_output_buffer = JpegEmpty;
        m_dest.pub.term_destination = JpegTermDest;
        m_cinfo.dest = &m_dest.pub;
        m_cinfo.image_width = JDIMENSION(size.width());
        m_cinfo.image_height = JDIMENSION(size.height());
        // RGB32 rows as they are: libjpeg-turbo reads B, G, R, X itself.
        m_cinfo.input_components = 4;
        m_cinfo.in_color_space = JCS_EXT_BGRX;
        // The defaults are derived from in_color_space, so that is set before; they include a
        // quality, so jpeg_set_quality() comes after.
        jpeg_set_defaults(&m_cinfo);
        jpeg_set_quality(&m_cinfo, qBound(1, quality, 100), TRUE);
        m_cinfo.dct_method = JDCT_ISLOW;
        jpeg_start_compress(&m_cinfo, TRUE);
    }
    ~JpegRows() override
    {
        if (m_created)
            jpeg_destroy_compress(&m_cinfo);
    }

    bool Write(const QImage &band) override
    {
        if (m_failed)
            return false;
        // Set anew in this call, since the constructor's jump target ended when it returned.
        if (setjmp(m_failure.jump)) {
            fail();
            return false;
        }
        for (int y = 0; y < band.height() && m_cinfo.next_scanline < m_cinfo.image_height; ++y) {
            JSAMPROW row = const_cast<JSAMPROW>(band.constScanLine(y));
            jpeg_write_scanlines(&m_cinfo, &row, 1);
        }
        return true;
    }

    bool Finish() override
    {
        if (m_failed)
            return false;
        if (setjmp(m_failure.jump)) {
            fail();
            return false;
        }
        // Writes out the buffer's rest through JpegTermDest(); fewer rows than image_height make
        // libjpeg raise an error, which ends in fail().
        jpeg_finish_compress(&m_cinfo);
        return true;
    }

private:
    // "write failed" is the mark JpegEmpty() and JpegTermDest() leave for a device error, so the
    // text must match in all three places.
    void fail()
    {
        m_failed = true;
        m_error = std::strcmp(m_failure.message, "write failed") == 0 ? m_device.errorString()
                                                                      : QString::fromLocal8Bit(m_failure.message);
    }

    QIODevice &m_device;
    // Points into m_failure and m_dest, so the object must stay where it was made.
    jpeg_compress_struct m_cinfo{};
    JpegFailure m_failure{};
    JpegDest m_dest;
    bool m_created = false;
    bool m_failed = false;
};

} // namespace

// The writer is returned even when beginning the file failed; Write() then returns false. It keeps
// `device` by reference, so the device must outlive it.
std::unique_ptr<PictureRows> PictureRows::Start(QIODevice &device, QSize size, Format format, int quality)
{
    if (format == Format::Png)
        return std::make_unique<PngRows>(device, size);
    return std::make_unique<JpegRows>(device, size, quality);
}
