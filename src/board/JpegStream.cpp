#include "board/JpegStream.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr size_t kReadBuffer = size_t(1) << 20;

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

struct ErrorManager {
    jpeg_error_mgr pub;   // first, so that cinfo->err points at the whole struct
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

extern "C" void OutputMessage(j_common_ptr) {}

} // namespace

struct JpegStream::State {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    std::FILE *file = nullptr;
    bool created = false;
    bool started = false;
    bool failed = false;
    QString error;

    ~State()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
        if (file)
            std::fclose(file);
    }
    void takeError()
    {
        failed = true;
        error = QString::fromLocal8Bit(err.message);
    }
};

JpegStream::JpegStream() : d(std::make_unique<State>()) {}

JpegStream::~JpegStream() = default;

bool JpegStream::IsJpegStart(const QByteArray &head)
{
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

bool JpegStream::Open(const QString &path)
{
    d->file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!d->file) {
        d->failed = true;
        d->error = QStringLiteral("cannot open the file");
        return false;
    }
    // The decoder reads 4096 bytes at a time; a larger buffer turns those into a few big reads.
    std::setvbuf(d->file, nullptr, _IOFBF, kReadBuffer);
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = FailExit;
    d->err.pub.emit_message = EmitMessage;
    d->err.pub.output_message = OutputMessage;
    if (setjmp(d->err.jump)) {
        d->takeError();
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    jpeg_stdio_src(&d->cinfo, d->file);
    jpeg_read_header(&d->cinfo, TRUE);
    // The pixel layout the view paints, so that rows land in the final buffer as they are.
    d->cinfo.out_color_space = JCS_EXT_BGRX;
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
            break;   // a suspending source only; ours always blocks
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
