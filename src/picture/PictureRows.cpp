#include "picture/PictureRows.h"

#include <QIODevice>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// ---- PNG ----

struct PngFailure {
    char message[256] = {};
};

extern "C" void PngWriteFail(png_structp png, png_const_charp message)
{
    auto *failure = static_cast<PngFailure *>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "");
    png_longjmp(png, 1);
}

extern "C" void PngWriteWarn(png_structp, png_const_charp)
{
}

extern "C" void PngWriteData(png_structp png, png_bytep data, size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

extern "C" void PngFlush(png_structp)
{
}

class PngRows final : public PictureRows {
public:
    PngRows(QIODevice &device, QSize size) : m_device(device), m_size(size)
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_failure, PngWriteFail, PngWriteWarn);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (!m_png || !m_info) {
            m_failed = true;
            m_error = QStringLiteral("libpng");
            return;
        }
        if (setjmp(png_jmpbuf(m_png))) {
            fail();
            return;
        }
        png_set_write_fn(m_png, &m_device, PngWriteData, PngFlush);
        png_set_IHDR(m_png, m_info, png_uint_32(size.width()), png_uint_32(size.height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // A map's big even areas compress well enough at the fastest level, with one filter
        // instead of libpng trying all five on every row.
        png_set_compression_level(m_png, 1);
        png_set_filter(m_png, 0, PNG_FILTER_SUB);
        png_write_info(m_png, m_info);
        // RGB32 is B, G, R, X in memory here: the order turned and the fourth byte left out.
        png_set_bgr(m_png);
        png_set_filler(m_png, 0, PNG_FILLER_AFTER);
    }
    ~PngRows() override
    {
        if (m_png)
            png_destroy_write_struct(&m_png, m_info ? &m_info : nullptr);
    }

    bool Write(const QImage &band) override
    {
        if (m_failed)
            return false;
        if (setjmp(png_jmpbuf(m_png))) {
            fail();
            return false;
        }
        for (int y = 0; y < band.height() && m_row < m_size.height(); ++y, ++m_row)
            png_write_row(m_png, const_cast<png_bytep>(band.constScanLine(y)));
        return true;
    }

    bool Finish() override
    {
        if (m_failed)
            return false;
        if (setjmp(png_jmpbuf(m_png))) {
            fail();
            return false;
        }
        png_write_end(m_png, m_info);
        return true;
    }

private:
    void fail()
    {
        m_failed = true;
        // A write the device refused says why in the device's words.
        m_error = std::strcmp(m_failure.message, "write failed") == 0 ? m_device.errorString()
                                                                      : QString::fromLocal8Bit(m_failure.message);
    }

    QIODevice &m_device;
    QSize m_size;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    PngFailure m_failure;
    int m_row = 0;
    bool m_failed = false;
};

// ---- JPEG ----

constexpr size_t kJpegBuffer = size_t(256) << 10;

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
        jpeg_finish_compress(&m_cinfo);
        return true;
    }

private:
    void fail()
    {
        m_failed = true;
        m_error = std::strcmp(m_failure.message, "write failed") == 0 ? m_device.errorString()
                                                                      : QString::fromLocal8Bit(m_failure.message);
    }

    QIODevice &m_device;
    jpeg_compress_struct m_cinfo{};
    JpegFailure m_failure{};
    JpegDest m_dest;
    bool m_created = false;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<PictureRows> PictureRows::Start(QIODevice &device, QSize size, Format format, int quality)
{
    if (format == Format::Png)
        return std::make_unique<PngRows>(device, size);
    return std::make_unique<JpegRows>(device, size, quality);
}
