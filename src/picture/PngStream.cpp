#include "picture/PngStream.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace {

// Compressed data is read in blocks this big; libpng asks for a few kilobytes at a time.
constexpr size_t kReadBuffer = size_t(1) << 20;

struct ErrorText {
    char message[256] = {};
};

extern "C" void PngFail(png_structp png, png_const_charp message)
{
    auto *text = static_cast<ErrorText *>(png_get_error_ptr(png));
    std::snprintf(text->message, sizeof text->message, "%s", message ? message : "");
    png_longjmp(png, 1);
}

extern "C" void PngWarn(png_structp, png_const_charp)
{
}

extern "C" void PngRead(png_structp png, png_bytep data, size_t length)
{
    auto *file = static_cast<std::FILE *>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, file) != length)
        png_error(png, "the file ends early");
}

} // namespace

struct PngStream::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE *file = nullptr;
    ErrorText text;
    QSize size;
    bool interlaced = false;
    bool alpha = false;
    bool sixteen = false;
    bool started = false;
    bool failed = false;
    int row = 0;
    std::unique_ptr<png_byte[]> wide; ///< one 16-bit row, before it is rounded to 8 bits
    QString error;

    ~State()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
    void takeError()
    {
        failed = true;
        error = QString::fromLocal8Bit(text.message);
    }
};

PngStream::PngStream() : d(std::make_unique<State>())
{
}

PngStream::~PngStream() = default;

bool PngStream::IsPngStart(const QByteArray &head)
{
    return head.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(head.constData()), 0, 8) == 0;
}

bool PngStream::Open(const QString &path)
{
    d->file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!d->file) {
        d->failed = true;
        d->error = QStringLiteral("cannot open the file");
        return false;
    }
    std::setvbuf(d->file, nullptr, _IOFBF, kReadBuffer);
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d->text, PngFail, PngWarn);
    if (d->png)
        d->info = png_create_info_struct(d->png);
    if (!d->png || !d->info) {
        d->failed = true;
        d->error = QStringLiteral("out of memory");
        return false;
    }
    png_structp png = d->png;
    png_infop info = d->info;
    if (setjmp(png_jmpbuf(png))) {
        d->takeError();
        return false;
    }
    png_set_read_fn(png, d->file, PngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    d->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    d->alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    d->sixteen = depth == 16;
    if (width > 0x7FFFFFFF / 4 || height > 0x7FFFFFFF)
        png_error(png, "the picture is too large");
    d->size = QSize(int(width), int(height));

    // Every kind of PNG arrives as blue, green, red, alpha in memory (red first and 16 bits
    // each for a 16-bit picture, rounded below): a palette or a grey picture is spread to colour,
    // a transparent colour becomes an alpha channel, an opaque picture gets an opaque pad.
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (!(type & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!d->sixteen)
        png_set_bgr(png);
    if (!d->alpha)
        png_set_filler(png, d->sixteen ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
    if (d->sixteen) {
        png_set_swap(png); // host order, as Qt keeps 16-bit samples
        d->wide.reset(new png_byte[size_t(width) * 8]);
    }
    png_read_update_info(png, info);
    return true;
}

QSize PngStream::Size() const
{
    return d->failed ? QSize() : d->size;
}

bool PngStream::IsInterlaced() const
{
    return d->interlaced;
}

QImage::Format PngStream::Format() const
{
    return d->alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

int PngStream::ReadRows(uchar *const *rows, int count)
{
    if (!d->png || d->failed || d->interlaced)
        return -1;
    if (setjmp(png_jmpbuf(d->png))) {
        d->takeError();
        return -1;
    }
    d->started = true;
    const int width = d->size.width();
    int done = 0;
    for (; done < count && d->row < d->size.height(); ++done, ++d->row) {
        auto *out = reinterpret_cast<quint32 *>(rows[done]);
        if (d->sixteen) {
            png_read_row(d->png, d->wide.get(), nullptr);
            // Rounded to 8 bits by Qt's own conversion, so the colours are the ones its reader
            // gives to the same file.
            const QImage wide(d->wide.get(), width, 1, d->alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
            const QImage narrow = wide.convertToFormat(Format());
            std::memcpy(rows[done], narrow.constBits(), size_t(width) * 4);
        } else {
            png_read_row(d->png, rows[done], nullptr);
            if (d->alpha) {
                for (int x = 0; x < width; ++x)
                    out[x] = qPremultiply(out[x]);
            }
        }
    }
    return done;
}

bool PngStream::Finish()
{
    if (!d->started || d->failed)
        return false;
    if (setjmp(png_jmpbuf(d->png))) {
        d->takeError();
        return false;
    }
    // The rest of the compressed data and the chunks after it, checksums included.
    png_read_end(d->png, nullptr);
    return true;
}

QString PngStream::ErrorString() const
{
    return d->error;
}
