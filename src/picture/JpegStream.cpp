#include "picture/JpegStream.h"

#include "core/common/FileLimits.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// The decoder's input comes in blocks this big. Its fast Huffman path runs only while a few
// kilobytes of input are at hand (512 bytes for each block of an MCU), so the 4 KB blocks of
// libjpeg's own stdio source sent most MCUs down the slow path; with 1 MB blocks only the
// last few kilobytes of each block take it.
constexpr size_t kReadBuffer = size_t(1) << 20;
// The header is read on the GUI thread, so its block is small: most files' header markers
// fit it many times over, and only its pages of the buffer are touched there.
constexpr size_t kHeaderRead = size_t(64) << 10;

// Warnings that mean the pixels are not the picture's: the data ends early or is corrupt.
// Harmless ones (an unknown JFIF revision, stray bytes between segments) let the map load.
bool IsDamage(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

// CMYK as stored by Adobe's applications, inverted (0 is full ink), which is also how other
// picture viewers read every CMYK JPEG: each colour is its ink's complement scaled by black's,
// k * ink / 255 rounded down. Many pixels at a time in 16-bit lanes: a product of two bytes
// fits one, and (x * 0x8081) >> 23 is x / 255 rounded down for every such product. The
// channels go yellow, magenta, cyan, black: the order of blue, green, red and pad in memory.
#if defined(__SSE2__)
constexpr int kInkOrder = _MM_SHUFFLE(3, 0, 1, 2);

inline __m128i CmykLanesToColour(__m128i cmyk)
{
    const __m128i k = _mm_shufflehi_epi16(_mm_shufflelo_epi16(cmyk, 0xFF), 0xFF);
    const __m128i ink = _mm_shufflehi_epi16(_mm_shufflelo_epi16(cmyk, kInkOrder), kInkOrder);
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(ink, k), _mm_set1_epi16(short(0x8081))), 7);
}

// Four pixels a step; returns the pixels done.
int CmykToColourSse2(uchar *row, int width)
{
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4) {
        auto *at = reinterpret_cast<__m128i *>(row + qsizetype(x) * 4);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i colour = _mm_packus_epi16(CmykLanesToColour(_mm_unpacklo_epi8(pixels, zero)),
                                                CmykLanesToColour(_mm_unpackhi_epi8(pixels, zero)));
        _mm_storeu_si128(at, _mm_or_si128(colour, _mm_set1_epi32(int(0xFF000000u))));
    }
    return x;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GH_CMYK_AVX2 1
__attribute__((target("avx2"))) inline __m256i CmykLanesToColourAvx2(__m256i cmyk)
{
    const __m256i k = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(cmyk, 0xFF), 0xFF);
    const __m256i ink = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(cmyk, kInkOrder), kInkOrder);
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(ink, k), _mm256_set1_epi16(short(0x8081))), 7);
}

// Eight pixels a step, where the processor has them (unpacking and packing stay within each
// half, so the pixels keep their order); returns the pixels done.
__attribute__((target("avx2"))) int CmykToColourAvx2(uchar *row, int width)
{
    int x = 0;
    const __m256i zero = _mm256_setzero_si256();
    for (; x + 8 <= width; x += 8) {
        auto *at = reinterpret_cast<__m256i *>(row + qsizetype(x) * 4);
        const __m256i pixels = _mm256_loadu_si256(at);
        const __m256i colour = _mm256_packus_epi16(CmykLanesToColourAvx2(_mm256_unpacklo_epi8(pixels, zero)),
                                                   CmykLanesToColourAvx2(_mm256_unpackhi_epi8(pixels, zero)));
        _mm256_storeu_si256(at, _mm256_or_si256(colour, _mm256_set1_epi32(int(0xFF000000u))));
    }
    return x;
}
#endif

void CmykToColour(uchar *row, int width)
{
    int x = 0;
#if defined(GH_CMYK_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        x = CmykToColourAvx2(row, width);
#endif
#if defined(__SSE2__)
    x += CmykToColourSse2(row + qsizetype(x) * 4, width - x);
#endif
    auto *pixels = reinterpret_cast<quint32 *>(row);
    for (; x < width; ++x) {
        const quint32 p = qFromLittleEndian(pixels[x]);
        const quint32 c = p & 0xFF, m = (p >> 8) & 0xFF, y = (p >> 16) & 0xFF, k = p >> 24;
        // Blue, green, red, pad in memory: RGB32 on a little-endian machine.
        pixels[x] = qToLittleEndian(0xFF000000u | (k * c * 0x8081u) >> 23 << 16 | (k * m * 0x8081u) >> 23 << 8 |
                                    (k * y * 0x8081u) >> 23);
    }
}

struct ErrorManager {
    jpeg_error_mgr pub; // first, so that cinfo->err points at the whole struct
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The decoder calls these from C; they leave it by longjmp to the setjmp of the public call
// under way. Only plain C data lives between that setjmp and the decoder.
extern "C" void FailExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

extern "C" void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && IsDamage(cinfo->err->msg_code))
        FailExit(cinfo);
}

extern "C" void OutputMessage(j_common_ptr)
{
}

struct FileSource {
    jpeg_source_mgr pub; // first, so that cinfo->src points at the whole struct
    std::FILE *file = nullptr;
    std::unique_ptr<JOCTET[]> buffer;
    size_t nextRead = kHeaderRead;
    bool startOfFile = true;
    // While the header is read, on the GUI thread: the bytes it may still take. A file of a
    // start marker and gigabytes of filler would otherwise be scanned whole for a marker.
    qint64 headerLeft = -1; ///< -1: no bound (the rows)
    bool headerTooLong = false;
};

extern "C" void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<FileSource *>(cinfo->src)->startOfFile = true;
}

// As libjpeg's stdio source does: a file that ends early gets a warning (which ends the
// decode as damage) and a fake end-of-image marker.
extern "C" boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto *src = reinterpret_cast<FileSource *>(cinfo->src);
    if (src->headerLeft == 0) {
        src->headerTooLong = true;
        ERREXIT(cinfo, JERR_NO_SOI);
    }
    size_t want = src->nextRead;
    if (src->headerLeft > 0)
        want = size_t(std::min<qint64>(qint64(want), src->headerLeft));
    size_t got = std::fread(src->buffer.get(), 1, want, src->file);
    if (src->headerLeft > 0)
        src->headerLeft -= qint64(got);
    src->nextRead = kReadBuffer;
    if (got == 0) {
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = JOCTET(0xFF);
        src->buffer[1] = JOCTET(JPEG_EOI);
        got = 2;
    }
    src->pub.next_input_byte = src->buffer.get();
    src->pub.bytes_in_buffer = got;
    src->startOfFile = false;
    return TRUE;
}

extern "C" void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr *src = cinfo->src;
    auto left = size_t(count);
    while (left > src->bytes_in_buffer) {
        left -= src->bytes_in_buffer;
        (*src->fill_input_buffer)(cinfo);
    }
    src->next_input_byte += left;
    src->bytes_in_buffer -= left;
}

extern "C" void TermSource(j_decompress_ptr)
{
}

} // namespace

struct JpegStream::State {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    FileSource source{};
    bool created = false;
    bool started = false;
    bool failed = false;
    bool cmyk = false; ///< decoded as CMYK and turned to colour row by row
    QString error;

    ~State()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
        if (source.file)
            std::fclose(source.file);
    }
    void takeError()
    {
        failed = true;
        error = QString::fromLocal8Bit(err.message);
    }
};

JpegStream::JpegStream() : d(std::make_unique<State>())
{
}

JpegStream::~JpegStream() = default;

void JpegStream::CmykToRgb32(uchar *row, int width)
{
    CmykToColour(row, width);
}

bool JpegStream::IsJpegStart(const QByteArray &head)
{
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

bool JpegStream::Open(const QString &path)
{
    FileSource &source = d->source;
    source.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!source.file) {
        d->failed = true;
        d->error = QStringLiteral("cannot open the file");
        return false;
    }
    // Our blocks are read straight into our buffer; stdio's own would only copy them.
    std::setvbuf(source.file, nullptr, _IONBF, 0);
    source.buffer = std::make_unique_for_overwrite<JOCTET[]>(kReadBuffer);
    source.pub.init_source = InitSource;
    source.pub.fill_input_buffer = FillInputBuffer;
    source.pub.skip_input_data = SkipInputData;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = TermSource;
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = FailExit;
    d->err.pub.emit_message = EmitMessage;
    d->err.pub.output_message = OutputMessage;
    source.headerLeft = FileLimits::kJpegHeaderBytes;
    if (setjmp(d->err.jump)) {
        d->takeError();
        if (source.headerTooLong)
            d->error = QStringLiteral("no picture header within the first %1 of the file")
                           .arg(FileLimits::SizeText(FileLimits::kJpegHeaderBytes));
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    d->cinfo.src = &source.pub;
    jpeg_read_header(&d->cinfo, TRUE);
    source.headerLeft = -1;
    // The pixel layout the view paints, so that rows land in the final buffer as they are.
    // Print and scan workflows save CMYK or YCCK: those come as CMYK, four bytes a pixel
    // too, and are turned to colour in place.
    d->cmyk = d->cinfo.jpeg_color_space == JCS_CMYK || d->cinfo.jpeg_color_space == JCS_YCCK;
    d->cinfo.out_color_space = d->cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&d->cinfo);
    return true;
}

QSize JpegStream::Size() const
{
    if (!d->created || d->failed)
        return {};
    return QSize(int(d->cinfo.output_width), int(d->cinfo.output_height));
}

int JpegStream::ReadRows(uchar *const *rows, int count)
{
    if (!d->created || d->failed)
        return -1;
    if (setjmp(d->err.jump)) {
        d->takeError();
        return -1;
    }
    if (!d->started) {
        jpeg_start_decompress(&d->cinfo);
        d->started = true;
    }
    int done = 0;
    while (done < count && d->cinfo.output_scanline < d->cinfo.output_height) {
        const JDIMENSION got =
            jpeg_read_scanlines(&d->cinfo, const_cast<JSAMPARRAY>(reinterpret_cast<const JSAMPROW *>(rows + done)),
                                JDIMENSION(count - done));
        if (got == 0)
            break; // a suspending source only; ours always blocks
        if (d->cmyk) {
            for (JDIMENSION i = 0; i < got; ++i)
                CmykToColour(rows[done + int(i)], int(d->cinfo.output_width));
        }
        done += int(got);
    }
    return done;
}

bool JpegStream::Finish()
{
    if (!d->started || d->failed)
        return false;
    if (setjmp(d->err.jump)) {
        d->takeError();
        return false;
    }
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

QString JpegStream::ErrorString() const
{
    return d->error;
}
