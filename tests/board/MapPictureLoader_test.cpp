/*
 * Loads JPEG, PNG and BMP files, whole and damaged, through MapPictureLoader and compares the
 * resulting rows with those of an independent decoder. The helpers make a repeatable noisy
 * picture, encode it in the form a case needs and decode the same bytes with libjpeg-turbo or Qt
 * for the expected result. A successful Load() gives the size at once; rows are then reported by
 * RowsDecoded() and the outcome by Finished(), both of which need a running event loop. A file
 * that fails after its header was accepted is replaced by the map shown before it, while one
 * refused by Load() itself leaves the shown map alone. The slots share one temporary directory, so
 * each writes its files before loading them.
 */
#include "picture/JpegStream.h"
#include "picture/MapPicture.h"
#include "picture/MapPictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
// jpeglib.h and png.h need size_t and FILE declared before them.
#include <jpeglib.h>
#include <png.h>

using namespace Qt::StringLiterals;

namespace {

// A picture with edges, flat areas and noise, so every decoder stage has work to do.
QImage TestPicture(int width, int height, quint32 seed)
{
    // Format_RGB32 fixes four bytes a pixel, which the casts to QRgb and the row comparison of
    // width * 4 bytes depend on.
    QImage image(width, height, QImage::Format_RGB32);
    // A seeded generator gives the same picture for the same size and seed, so a failing case can
    // be repeated.
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Blocks of 37 by 29 pixels do not line up with the 8 and 16 pixel blocks of JPEG, so
            // edges fall inside coded blocks. At (100, 50) the band is (2 + 1) % 4 = 3, which
            // gives red 190 and green 110 before noise.
            const int band = ((x / 37) + (y / 29)) % 4;
            const int noise = int(random.bounded(24));
            // Red reaches at most 40 + 150 + 23 = 213 and green 200 + 23 = 223, so neither leaves
            // its byte. Blue can: 254 + 23 = 277 is masked to 21, which adds a few hard jumps near
            // the right edge.
            line[x] = qRgb(40 + band * 50 + noise, 200 - band * 30 + noise, (x * 255 / width + noise) & 0xFF);
        }
    }
    return image;
}

// Returns the image as a JPEG of quality 90 with the given TJSAMP_ subsampling, or an empty array
// when the encoder fails. The image must be in Format_RGB32, whose bytes lie in memory as blue,
// green, red and filler on a little-endian machine; TJPF_BGRX names that order.
QByteArray EncodeJpeg(const QImage &image, int subsampling)
{
    tjhandle tj = tjInitCompress();
    // A null buffer with size 0 makes TurboJPEG allocate the output itself, so it has to be
    // released with tjFree().
    unsigned char *data = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_BGRX, &data, &size, subsampling, 90, 0);
    // The array takes a deep copy, which is why the encoder's buffer can be freed on the next
    // line.
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)) : QByteArray();
    tjFree(data);
    tjDestroy(tj);
    return bytes;
}

// The whole file decoded in one call by libjpeg-turbo, with its default settings.
QImage DecodeWhole(const QByteArray &jpeg)
{
    tjhandle tj = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto *data = reinterpret_cast<const unsigned char *>(jpeg.constData());
    QImage image;
    // The header has to be read first, as it gives the size the image is allocated with. If either
    // step fails the result is a null image.
    if (tjDecompressHeader3(tj, data, jpeg.size(), &width, &height, &subsampling, &colorspace) == 0) {
        image = QImage(width, height, QImage::Format_RGB32);
        // Decodes straight into the image's own rows, with the image's stride as the pitch, into
        // the same byte layout that EncodeJpeg() reads.
        if (tjDecompress2(tj, data, jpeg.size(), image.bits(), width, int(image.bytesPerLine()), height, TJPF_BGRX,
                          0) != 0)
            image = QImage();
    }
    tjDestroy(tj);
    return image;
}

// True when the picture has the expected size, reports all its rows as ready and equals the
// expected image byte for byte. Both images must have four bytes a pixel. The fourth byte is
// compared too, so alpha or filler has to agree as well as the colours.
bool SameRows(const MapPicture &picture, const QImage &expected)
{
    const QImage &shown = picture.Image();
    if (shown.size() != expected.size() || picture.RowsReady() != expected.height())
        return false;
    // Compared row by row over width * 4 bytes, so a difference in stride between the two images
    // does not matter.
    for (int y = 0; y < expected.height(); ++y) {
        if (std::memcmp(shown.constScanLine(y), expected.constScanLine(y), size_t(expected.width()) * 4) != 0)
            return false;
    }
    return true;
}

// Writes the bytes to a file in the directory and returns its path, or an empty string when
// opening or writing fails. A file of the same name is overwritten. The QFile closes on return, so
// the data is flushed before a caller loads the path.
QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A four-channel JPEG as print and scan workflows save it: `colourSpace` JCS_CMYK or JCS_YCCK,
// with or without the Adobe marker that tells inverted CMYK.
QByteArray EncodeCmykJpeg(int width, int height, J_COLOR_SPACE colourSpace, bool adobeMarker)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error manager has to be in place before jpeg_create_compress(), which already reports
    // its errors through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *data = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory with malloc and enlarges it as needed. The
    // pointer and size are final only after jpeg_finish_compress().
    jpeg_mem_dest(&cinfo, &data, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // The order matters: the defaults are chosen from in_color_space, jpeg_set_colorspace() then
    // replaces the colour space they picked, and it also sets write_Adobe_marker by itself.
    // Assigning the marker flag any earlier would be undone.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, colourSpace);
    cinfo.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const QImage colours = TestPicture(width, height, 11);
    std::vector<JSAMPLE> row(size_t(width) * 4);
    // jpeg_write_scanlines() advances next_scanline, so the loop has no counter of its own and the
    // same index picks the source row.
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto *in = reinterpret_cast<const QRgb *>(colours.constScanLine(int(cinfo.next_scanline)));
        for (int x = 0; x < width; ++x) {
            // Inks from the colours, and a black of their own.
            row[size_t(x) * 4 + 0] = JSAMPLE(qRed(in[x]));
            row[size_t(x) * 4 + 1] = JSAMPLE(qGreen(in[x]));
            row[size_t(x) * 4 + 2] = JSAMPLE(qBlue(in[x]));
            // Black falls from 255 at the left edge to 56 at the right one for a width of 601 (600
            // * 200 / 601 = 199), so every row mixes many black levels with the inks.
            row[size_t(x) * 4 + 3] = JSAMPLE(255 - (x * 200 / width));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The buffer came from malloc inside libjpeg, so it is released with free, after the array has
    // copied it.
    std::free(data);
    return bytes;
}

// An interlaced (Adam7) 8-bit RGB PNG of `image`, written by libpng: Qt's writer makes none.
QByteArray EncodeInterlacedPng(const QImage &image)
{
    QByteArray bytes;
    // No error handlers are given, so libpng uses its defaults, which jump to the setjmp() point
    // below on an error.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp() returns 0 on the first pass and the file is written. An error in any libpng call
    // inside the block comes back here with another value, and the branch below empties the
    // half-written array so that callers can tell failure by isEmpty().
    if (setjmp(png_jmpbuf(png)) == 0) {
        // libpng hands over its output in pieces; the array is passed as the io pointer and each
        // piece is appended to it. Memory needs no flushing, hence the null flush function.
        png_set_write_fn(
            png, &bytes,
            [](png_structp p, png_bytep data, size_t length) {
                static_cast<QByteArray *>(png_get_io_ptr(p))
                    ->append(reinterpret_cast<const char *>(data), qsizetype(length));
            },
            nullptr);
        png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Format_RGB888 stores red, green, blue bytes without filler, just what an 8-bit
        // PNG_COLOR_TYPE_RGB row holds. The converted image has to live until png_write_image() is
        // done, since the row pointers point into it.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        std::vector<png_bytep> rows(size_t(rgb.height()));
        for (int y = 0; y < rgb.height(); ++y)
            rows[size_t(y)] = const_cast<png_bytep>(rgb.constScanLine(y));
        // png_write_image() goes through the rows once for each Adam7 pass, which is why it needs
        // pointers to all of them together rather than one row at a time.
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    } else {
        bytes.clear();
    }
    // Reached from both branches, so the write structures are released after an error too.
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Largest difference of one colour channel between two pictures of the same size; -1 when the
// sizes differ.
int LargestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // Only red, green and blue count; unlike SameRows(), a differing fourth byte is not
            // noticed. Both images must have 32-bit pixels.
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    return largest;
}

// The picture as Qt's own reader decodes the file, in the format the view paints.
QImage QtDecode(const QString &path)
{
    QImage image(path);
    // A file with alpha is expected premultiplied and any other as RGB32, so SameRows() against
    // this result also checks which of the two layouts the loader chose.
    const QImage::Format paint = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.convertToFormat(paint);
}

} // namespace

// Each slot makes its own loader, so no picture or error carries over from one case to the next.
// Slots ending in _data supply the rows for the slot of the same name without that ending.
class MapPictureLoader_test : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object and removes its files at the end. Several slots and data
    // rows reuse a name such as good.jpg, and the later write replaces the earlier file.
    QTemporaryDir m_dir;

    // Loads `path` to its end; the Finished() arguments.
    static QList<QVariant> LoadToEnd(MapPictureLoader &loader, const QString &path)
    {
        // The spy is connected before Load(), so no report can be missed. When Load() refuses the
        // file, or nothing finishes in 20 seconds, the list is empty; callers read it with
        // value(0), which then gives an invalid variant that converts to false instead of reading
        // out of range.
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        if (!loader.Load(path) || !finished.wait(20000))
            return {};
        return finished.takeFirst();
    }

private slots:
    void jpegRowsAsOneWholeDecode_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("subsampling");
        // With 4:2:0 the coded blocks are 16 by 16 pixels: 1001 = 62 * 16 + 9 and 777 = 48 * 16 +
        // 9, so both the right and the bottom blocks are cut.
        QTest::newRow("4:2:0, odd size") << QSize(1001, 777) << int(TJSAMP_420);
        QTest::newRow("4:4:4") << QSize(640, 480) << int(TJSAMP_444);
        // 17 pixels is one 16 pixel block and a single column of the next one.
        QTest::newRow("4:2:2, narrow") << QSize(17, 900) << int(TJSAMP_422);
        QTest::newRow("greyscale") << QSize(800, 333) << int(TJSAMP_GRAY);
        QTest::newRow("one row") << QSize(300, 1) << int(TJSAMP_420);
    }
    // The loader's rows must equal a one-call decode bit for bit, so decoding in steps may not
    // change upsampling at the borders between steps.
    void jpegRowsAsOneWholeDecode()
    {
        QFETCH(QSize, size);
        QFETCH(int, subsampling);
        const QByteArray jpeg = EncodeJpeg(TestPicture(size.width(), size.height(), 7), subsampling);
        const QString path = Write(m_dir, u"whole.jpg"_s, jpeg);
        MapPictureLoader loader;
        // Connected before the load so that the first report is caught; the tiling check below
        // starts from row 0.
        QSignalSpy rows(&loader, &MapPictureLoader::RowsDecoded);
        const QList<QVariant> end = LoadToEnd(loader, path);
        QCOMPARE(end.value(0).toBool(), true);
        QCOMPARE(loader.Shown().Path(), path);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(jpeg)));
        // The reports tile the picture from the top, without gaps or overlaps.
        int next = 0;
        // A report holds its first row and the row after its last. Reports (0, 16) and (16, 40)
        // fit, while (0, 16) and (17, 40) would leave a gap and fail. The end of the last one has
        // to be the height.
        for (const QList<QVariant> &report : rows) {
            QCOMPARE(report.at(0).toInt(), next);
            next = report.at(1).toInt();
        }
        QCOMPARE(next, size.height());
    }

    // However its memory is made present, a picture holds the same rows; several supplying
    // threads go top down together, and a newer load stops them midway.
    void everyWayOfSupplyGivesTheSameRows_data()
    {
        // The enum travels as an int, which needs no metatype, and is cast back in the test.
        QTest::addColumn<int>("supply");
        QTest::addColumn<int>("threads");
        QTest::newRow("first writes") << int(MapPicture::Supply::OnFirstWrite) << 1;
        QTest::newRow("ahead on the decoder") << int(MapPicture::Supply::AheadOnDecoder) << 1;
        QTest::newRow("one thread, 4 KB pages") << int(MapPicture::Supply::AheadOnOwnThread) << 1;
        QTest::newRow("one thread, 2 MB pages") << int(MapPicture::Supply::HugeAheadOnOwnThread) << 1;
        QTest::newRow("four threads, 4 KB pages") << int(MapPicture::Supply::AheadOnOwnThread) << 4;
        QTest::newRow("four threads, 2 MB pages") << int(MapPicture::Supply::HugeAheadOnOwnThread) << 4;
    }
    void everyWayOfSupplyGivesTheSameRows()
    {
        QFETCH(int, supply);
        QFETCH(int, threads);
        // Supply and thread count are static settings of MapPicture, shared by every loader in the
        // process. They are remembered here so that the slots that run later get the former
        // values.
        const MapPicture::Supply supplyBefore = MapPicture::CurrentSupply();
        const int threadsBefore = MapPicture::SupplyThreads();
        MapPicture::SetSupply(MapPicture::Supply(supply));
        MapPicture::SetSupplyThreads(threads);
        const QByteArray jpeg = EncodeJpeg(TestPicture(2100, 1700, 23), TJSAMP_420);
        const QString path = Write(m_dir, u"supply.jpg"_s, jpeg);
        MapPictureLoader loader;
        QVERIFY(loader.Load(path));
        // The event loop has not run since the first Load(), so the second one meets a load still
        // in progress.
        QVERIFY(loader.Load(path)); // the first load's supply abandoned under way
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(finished.wait(20000));
        // Put back before the results are checked, because a failing QCOMPARE or QVERIFY returns
        // from the function at once.
        MapPicture::SetSupply(supplyBefore);
        MapPicture::SetSupplyThreads(threadsBefore);
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(jpeg)));
    }

    // Markers that the decoder skips, longer together than the first block the header is read
    // from, and entropy data over several of the blocks after it.
    void jpegWithLongHeaderOverManyBlocks()
    {
        const QByteArray plain = EncodeJpeg(TestPicture(3000, 2800, 9), TJSAMP_420);
        // Guards the test's own premise: if the encoded picture shrank below 2 MiB it would no
        // longer spread over several blocks, and the test would pass without testing that.
        QVERIFY2(plain.size() > 2 * (1 << 20), QByteArray::number(plain.size()).constData());
        // The first two bytes are the start-of-image marker, which has to stay in front; the
        // comment segments go in directly behind it.
        QByteArray jpeg = plain.left(2);
        for (int i = 0; i < 5; ++i) {
            // The length is stored high byte first: 60000 is 0xEA60, so EA and 60 follow the
            // marker. It covers its own two bytes, leaving 59998 for the text. The five segments,
            // markers included, add up to 300020 bytes.
            const int length = 60000 + i; // the segment's length field counts itself
            jpeg += '\xFF';
            jpeg += '\xFE';
            jpeg += char(length >> 8);
            jpeg += char(length & 0xFF);
            jpeg += QByteArray(length - 2, char('a' + i));
        }
        jpeg += plain.mid(2);
        const QString path = Write(m_dir, u"long-header.jpg"_s, jpeg);
        MapPictureLoader loader;
        QVERIFY(loader.Load(path));
        QCOMPARE(loader.Shown().Size(), QSize(3000, 2800));
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toBool(), true);
        // Comment segments carry no image data, so the plain file gives the expected rows.
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(plain)));
    }

    // Load() delivers the size synchronously and the rows later. The spies are connected
    // beforehand, so an empty row list after Load() shows that nothing is emitted from within the
    // call itself.
    void sizeKnownBeforeAnyRow()
    {
        const QString path = Write(m_dir, u"big.jpg"_s, EncodeJpeg(TestPicture(3000, 4000, 1), TJSAMP_420));
        MapPictureLoader loader;
        QSignalSpy rows(&loader, &MapPictureLoader::RowsDecoded);
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(loader.Load(path));
        QCOMPARE(loader.Shown().Size(), QSize(3000, 4000));
        QVERIFY(loader.IsLoading());
        QVERIFY(rows.isEmpty());
        QVERIFY(finished.wait(20000));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first().at(0).toInt(), 0);
        QCOMPARE(rows.last().at(1).toInt(), 4000);
        QVERIFY(!loader.IsLoading());
    }

    // A second Load() during the first has to take over at once: the size changes immediately, the
    // first load sends no Finished(), and no later report disturbs the second picture.
    void newerLoadWins()
    {
        const QString first = Write(m_dir, u"first.jpg"_s, EncodeJpeg(TestPicture(3000, 4000, 2), TJSAMP_420));
        const QByteArray secondJpeg = EncodeJpeg(TestPicture(500, 300, 3), TJSAMP_420);
        const QString second = Write(m_dir, u"second.jpg"_s, secondJpeg);
        MapPictureLoader loader;
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QList<QString> reportedFor;
        // Notes which picture is shown at the moment of each report, since the signal itself
        // carries only row numbers.
        connect(&loader, &MapPictureLoader::RowsDecoded, this, [&] { reportedFor.append(loader.Shown().Path()); });
        QVERIFY(loader.Load(first));
        QTest::qWait(5); // the first decode is under way
        QVERIFY(loader.Load(second));
        QCOMPARE(loader.Shown().Size(), QSize(500, 300));
        QVERIFY(finished.wait(20000));
        QTest::qWait(200); // room for a stray report of the first load
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toBool(), true);
        QCOMPARE(loader.Shown().Path(), second);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(secondJpeg)));
        QVERIFY(!reportedFor.isEmpty());
        QVERIFY(!reportedFor.contains(first));
    }

    // Choices made one after another while the earlier ones still decode: each abandoned
    // picture goes once its decoder has stopped, and only the last choice reports.
    void manyChoicesWhileDecoding()
    {
        // The big JPEG and the PNG alternate below, so abandoned decodes of both kinds overlap
        // with the small file that wins.
        const QString big = Write(m_dir, u"many-big.jpg"_s, EncodeJpeg(TestPicture(3000, 3000, 19), TJSAMP_420));
        const QString png = m_dir.filePath(u"many.png"_s);
        QVERIFY(TestPicture(2000, 1500, 20).save(png, "PNG"));
        const QByteArray lastJpeg = EncodeJpeg(TestPicture(320, 200, 21), TJSAMP_420);
        const QString last = Write(m_dir, u"many-last.jpg"_s, lastJpeg);
        MapPictureLoader loader;
        QCOMPARE(LoadToEnd(loader, png).value(0).toBool(), true);
        // Connected after the first complete load, so that its Finished() does not count towards
        // the single one expected.
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        for (int i = 0; i < 6; ++i) {
            QVERIFY(loader.Load(i % 2 ? png : big));
            QTest::qWait(2);
        }
        QVERIFY(loader.Load(last));
        QVERIFY(finished.wait(20000));
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(lastJpeg)));
    }

    // Each row names a kind of damage and the reason the user has to be told. Missing data, even
    // just the last two bytes, counts as ending early, while a misplaced marker counts as damaged
    // data.
    void damagedJpegFailsAndKeepsThePrevious_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason"); // the message's second line, in Japanese
        const QString endsEarly = u"ファイルが途中で終わっています。"_s;
        const QString damagedData = u"画像のデータが壊れています。"_s;
        QTest::newRow("truncated in the middle") << u"truncate"_s << endsEarly;
        QTest::newRow("end marker in the middle") << u"eoi"_s << damagedData;
        QTest::newRow("restart marker in the middle") << u"rst"_s << damagedData;
        QTest::newRow("last bytes missing") << u"tail"_s << endsEarly;
    }
    // The header stays intact in every case, so Load() accepts the file and the failure comes
    // while rows are decoded. By the time Finished() reports false, the earlier map has to be
    // shown again in full.
    void damagedJpegFailsAndKeepsThePrevious()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QByteArray goodJpeg = EncodeJpeg(TestPicture(400, 300, 4), TJSAMP_420);
        const QString good = Write(m_dir, u"good.jpg"_s, goodJpeg);
        QByteArray bytes = EncodeJpeg(TestPicture(2000, 2400, 5), TJSAMP_420);
        const qsizetype middle = bytes.size() / 2;
        // Half way through the file lies compressed data. The two marker cases overwrite two bytes
        // and keep the file's length; the lengths are given explicitly to replace exactly that
        // many. Cutting the last two bytes takes off only the end-of-image marker.
        if (damage == u"truncate")
            bytes.truncate(middle);
        else if (damage == u"eoi")
            bytes.replace(middle, 2, "\xFF\xD9", 2);
        else if (damage == u"rst")
            bytes.replace(middle, 2, "\xFF\xD3", 2);
        else
            bytes.chop(2);
        const QString bad = Write(m_dir, u"bad.jpg"_s, bytes);

        MapPictureLoader loader;
        QCOMPARE(LoadToEnd(loader, good).value(0).toBool(), true);
        QVERIFY(loader.Load(bad));
        QCOMPARE(loader.Shown().Size(), QSize(2000, 2400));
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toBool(), false);
        const QString error = finished.first().at(1).toString();
        QVERIFY(error.startsWith(u"マップファイルが壊れています。"_s));
        // The reason in Japanese; the decoder's own words at most after it, in parentheses.
        const QStringList lines = error.split(u'\n');
        // The message is split into lines: the general statement, then the reason, then possibly
        // the decoder's own text. The reason therefore has to be the second line exactly.
        QCOMPARE(lines.value(1), reason);
        QVERIFY2(lines.size() == 2 || (lines.size() == 3 && lines[2].startsWith(u'(')), qPrintable(error));
        QCOMPARE(loader.ErrorString(), error);
        QCOMPARE(loader.Shown().Path(), good);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(goodJpeg)));
    }

    void pngRowsAsQtsDecode_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("8-bit colour") << int(QImage::Format_RGB32) << QSize(1001, 777);
        QTest::newRow("8-bit colour and alpha") << int(QImage::Format_ARGB32) << QSize(640, 480);
        QTest::newRow("8-bit grey") << int(QImage::Format_Grayscale8) << QSize(333, 250);
        QTest::newRow("palette") << int(QImage::Format_Indexed8) << QSize(500, 321);
        // The negated format marks the palette case that gets transparent entries, as no QImage
        // format tells it from the plain palette.
        QTest::newRow("palette with transparency") << int(-QImage::Format_Indexed8) << QSize(200, 150);
        QTest::newRow("1-bit") << int(QImage::Format_Mono) << QSize(77, 66);
        QTest::newRow("16-bit colour") << int(QImage::Format_RGBX64) << QSize(410, 300);
        QTest::newRow("16-bit colour and alpha") << int(QImage::Format_RGBA64) << QSize(300, 200);
        QTest::newRow("16-bit grey") << int(QImage::Format_Grayscale16) << QSize(256, 256);
        QTest::newRow("one row") << int(QImage::Format_RGB32) << QSize(300, 1);
    }
    void pngRowsAsQtsDecode()
    {
        QFETCH(int, format);
        QFETCH(QSize, size);
        QImage picture = TestPicture(size.width(), size.height(), 12);
        // Alpha runs diagonally through all values, for example (300 + 10) % 256 = 54 at (300,
        // 10), so premultiplication is checked at every level. The 16-bit case gets its alpha here
        // too and is widened afterwards.
        if (format == int(QImage::Format_ARGB32) || format == int(QImage::Format_RGBA64)) {
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < picture.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    line[x] = (line[x] & 0x00FFFFFF) | (uint((x + y) % 256) << 24);
            }
        }
        if (format == -int(QImage::Format_Indexed8)) {
            picture = picture.convertToFormat(QImage::Format_Indexed8);
            QList<QRgb> table = picture.colorTable();
            // Every third palette entry gets its own index as alpha: entry 0 is fully transparent,
            // entry 3 has alpha 3. The entries between stay opaque.
            for (qsizetype i = 0; i < table.size(); i += 3)
                table[i] = qRgba(qRed(table[i]), qGreen(table[i]), qBlue(table[i]), int(i % 256));
            picture.setColorTable(table);
        } else {
            picture = picture.convertToFormat(QImage::Format(format));
        }
        const QString path = m_dir.filePath(u"rows.png"_s);
        QVERIFY(picture.save(path, "PNG"));
        // The expectation is read back from the file rather than taken from the source picture,
        // because 16-bit and palette pixels are converted on the way to the format that is
        // painted.
        const QImage expected = QtDecode(path);
        QVERIFY(!expected.isNull());

        MapPictureLoader loader;
        QSignalSpy rows(&loader, &MapPictureLoader::RowsDecoded);
        QVERIFY(loader.Load(path));
        // Decoded row by row into memory of the picture's own, not adopted whole at the end.
        QVERIFY(!loader.Shown().Image().isNull());
        // The pixel format has to be settled by the time Load() returns, before any row is
        // decoded.
        QCOMPARE(loader.Shown().Image().format(), expected.format());
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY(SameRows(loader.Shown(), expected));
        QCOMPARE(rows.last().at(1).toInt(), size.height());
    }

    // The first report has to come before the picture is complete. The test ends with the load
    // still running, so it also destroys a loader in the middle of a decode.
    void pngRowsShownAsTheyCome()
    {
        const QString path = m_dir.filePath(u"tall.png"_s);
        QVERIFY(TestPicture(2000, 6000, 13).save(path, "PNG"));
        MapPictureLoader loader;
        QSignalSpy rows(&loader, &MapPictureLoader::RowsDecoded);
        QVERIFY(loader.Load(path));
        QCOMPARE(loader.Shown().Size(), QSize(2000, 6000));
        QVERIFY(rows.wait(20000));
        QVERIFY(rows.first().at(1).toInt() < 6000);
        QVERIFY(loader.IsLoading());
    }

    // Every ink and black level, each colour k × (ink) / 255 rounded down, for rows whose
    // widths leave pixels beyond the last group of eight and of four.
    void cmykPixelsTurnToColourExactly_data()
    {
        QTest::addColumn<int>("width");
        // 65536 pixels pair every 8-bit ink with every black level; the 3 more are left over after
        // the groups.
        QTest::newRow("every pair of ink and black") << 256 * 256 + 3;
        QTest::newRow("short of eight pixels") << 7;
        QTest::newRow("one pixel") << 1;
    }
    void cmykPixelsTurnToColourExactly()
    {
        QFETCH(int, width);
        std::vector<quint32> row(static_cast<size_t>(width));
        for (int i = 0; i < width; ++i) {
            const quint32 ink = quint32(i) & 0xFF, k = (quint32(i) >> 8) & 0xFF;
            // The three inks differ, so swapped channels show up. For i = 0x8040 the ink is 64 and
            // k is 128: the second ink is 64 ^ 0x5A = 26 and the third 255 - 64 = 191.
            row[size_t(i)] = ink | (ink ^ 0x5A) << 8 | (255 - ink) << 16 | k << 24;
        }
        // The conversion overwrites the row in place, so the inputs are kept to work out the
        // expected pixels.
        const std::vector<quint32> before = row;
        JpegStream::CmykToRgb32(reinterpret_cast<uchar *>(row.data()), width);
        for (int i = 0; i < width; ++i) {
            const quint32 p = before[size_t(i)];
            const quint32 k = p >> 24;
            // The lowest byte becomes red and the third one blue, with alpha full. The example
            // above gives 128 * 64 / 255 = 32, 128 * 26 / 255 = 13 and 128 * 191 / 255 = 95.
            const quint32 expected = 0xFF000000u | (k * (p & 0xFF) / 255) << 16 | (k * ((p >> 8) & 0xFF) / 255) << 8 |
                                     (k * ((p >> 16) & 0xFF) / 255);
            if (row[size_t(i)] != expected)
                QFAIL(
                    qPrintable(u"pixel %1: %2 instead of %3"_s.arg(i).arg(row[size_t(i)], 8, 16).arg(expected, 8, 16)));
        }
    }

    void cmykJpegAsQtsReader_data()
    {
        QTest::addColumn<int>("colourSpace");
        QTest::addColumn<bool>("adobeMarker");
        QTest::newRow("CMYK, Adobe's inverted form") << int(JCS_CMYK) << true;
        QTest::newRow("YCCK, Adobe's inverted form") << int(JCS_YCCK) << true;
        QTest::newRow("CMYK without the Adobe marker") << int(JCS_CMYK) << false;
    }
    // Covers the way from a four-channel file to RGB, with Qt's reader as the reference for
    // whether the inks are stored inverted.
    void cmykJpegAsQtsReader()
    {
        QFETCH(int, colourSpace);
        QFETCH(bool, adobeMarker);
        const QByteArray jpeg = EncodeCmykJpeg(601, 403, J_COLOR_SPACE(colourSpace), adobeMarker);
        QVERIFY(!jpeg.isEmpty());
        const QString path = Write(m_dir, u"cmyk.jpg"_s, jpeg);
        const QImage expected = QtDecode(path);
        QVERIFY(!expected.isNull());
        MapPictureLoader loader;
        const QList<QVariant> end = LoadToEnd(loader, path);
        QCOMPARE(end.value(0).toBool(), true);
        // Checked on its own because LargestDifference(), unlike SameRows(), does not look at how
        // many rows are ready.
        QCOMPARE(loader.Shown().RowsReady(), 403);
        const int difference = LargestDifference(loader.Shown().Image(), expected);
        // A difference of up to 2 per channel leaves room for rounding between the two
        // conversions. The lower bound catches -1, the answer for differing sizes.
        QVERIFY2(difference >= 0 && difference <= 2, QByteArray::number(difference).constData());
    }

    void damagedReplacementBringsTheGoodMapBack_data()
    {
        QTest::addColumn<QString>("goodName");
        QTest::addColumn<QString>("badName");
        QTest::addColumn<QString>("damage");
        QTest::newRow("JPEG over JPEG, cut short") << u"good.jpg"_s << u"bad.jpg"_s << u"truncate"_s;
        QTest::newRow("PNG over JPEG, cut short") << u"good.jpg"_s << u"bad.png"_s << u"truncate"_s;
        QTest::newRow("PNG over PNG, bad checksum") << u"good.png"_s << u"bad.png"_s << u"checksum"_s;
        QTest::newRow("JPEG over PNG, end marker early") << u"good.png"_s << u"bad.jpg"_s << u"eoi"_s;
    }
    // The good map is loaded to its end, then the damaged one replaces it and fails. The loader
    // has to announce one restore, bring the good map back and send a single Finished() with false
    // for the whole sequence.
    void damagedReplacementBringsTheGoodMapBack()
    {
        QFETCH(QString, goodName);
        QFETCH(QString, badName);
        QFETCH(QString, damage);
        const QImage goodPicture = TestPicture(700, 500, 14);
        const QString good = m_dir.filePath(goodName);
        QVERIFY(goodPicture.save(good, goodName.endsWith(u".png"_s) ? "PNG" : "JPEG", 90));
        // Taken from the saved file, not from the source picture, since a JPEG does not keep the
        // pixels exactly.
        const QImage goodExpected = QtDecode(good);
        QByteArray bytes;
        if (badName.endsWith(u".png"_s)) {
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(TestPicture(1500, 2000, 15).save(&buffer, "PNG"));
        } else {
            bytes = EncodeJpeg(TestPicture(1500, 2000, 15), TJSAMP_420);
        }
        const qsizetype middle = bytes.size() / 2;
        // The exclusive or with a non-zero value is sure to change the byte, whatever it was.
        if (damage == u"truncate")
            bytes.truncate(middle);
        else if (damage == u"eoi")
            bytes.replace(middle, 2, "\xFF\xD9", 2);
        else
            bytes[middle] = char(bytes[middle] ^ 0x5A); // inside the compressed data: its checksum fails
        const QString bad = Write(m_dir, badName, bytes);

        MapPictureLoader loader;
        QCOMPARE(LoadToEnd(loader, good).value(0).toBool(), true);
        QSignalSpy restoring(&loader, &MapPictureLoader::RestoreStarted);
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(loader.Load(bad));
        QCOMPARE(loader.Shown().Size(), QSize(1500, 2000));
        QVERIFY(finished.wait(20000));
        // Finished() comes once the restore is complete, so the good map can be checked in full
        // directly afterwards, and the restore adds no success report of its own.
        QCOMPARE(restoring.size(), 1);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QVERIFY(finished.first().at(1).toString().startsWith(u"マップファイルが壊れています。"_s));
        QVERIFY(!loader.PreviousLost());
        QVERIFY(!loader.IsLoading());
        QCOMPARE(loader.Shown().Path(), good);
        QVERIFY(SameRows(loader.Shown(), goodExpected));
    }

    // Restoring needs the old map's file. With that deleted, the loader ends up showing nothing,
    // PreviousLost() is set, PreviousPath() still names the lost file and the message gains a
    // closing sentence about it.
    void damagedReplacementWhoseOldFileIsGone()
    {
        const QString good = Write(m_dir, u"gone.jpg"_s, EncodeJpeg(TestPicture(400, 300, 16), TJSAMP_420));
        QByteArray bytes = EncodeJpeg(TestPicture(1200, 900, 17), TJSAMP_420);
        bytes.truncate(bytes.size() / 2);
        const QString bad = Write(m_dir, u"half.jpg"_s, bytes);
        MapPictureLoader loader;
        QCOMPARE(LoadToEnd(loader, good).value(0).toBool(), true);
        // Removed only after it was loaded, so the loader still has it as its previous map.
        QVERIFY(QFile::remove(good));
        const QList<QVariant> end = LoadToEnd(loader, bad);
        QCOMPARE(end.value(0).toBool(), false);
        const QString error = end.value(1).toString();
        QVERIFY(error.startsWith(u"マップファイルが壊れています。"_s));
        QVERIFY2(error.endsWith(u"前のマップファイルも読み込めません。"_s), qPrintable(error));
        QVERIFY(loader.PreviousLost());
        QCOMPARE(loader.PreviousPath(), good);
        QVERIFY(loader.Shown().IsNull());
        QVERIFY(!loader.IsLoading());
        // The next good map loads as ever.
        const QString next = Write(m_dir, u"next.jpg"_s, EncodeJpeg(TestPicture(64, 48, 18), TJSAMP_420));
        QCOMPARE(LoadToEnd(loader, next).value(0).toBool(), true);
        // A later successful load clears the flag.
        QVERIFY(!loader.PreviousLost());
    }

    void otherFormatsThroughQtsReader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << u"map.png"_s << QByteArray("PNG") << QSize(640, 480);
        QTest::newRow("bmp") << u"map.bmp"_s << QByteArray("BMP") << QSize(333, 222);
        // Above the 128 MB that Qt's reader refuses by default.
        QTest::newRow("bmp over Qt's default limit") << u"huge.bmp"_s << QByteArray("BMP") << QSize(6000, 6000);
    }
    // PNG and BMP lose nothing for this 8-bit picture, so the source itself is the expectation.
    // The largest case needs 6000 * 6000 * 4 = 144000000 bytes in memory, against a limit of
    // 134217728.
    void otherFormatsThroughQtsReader()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        const QImage picture = TestPicture(size.width(), size.height(), 6);
        const QString path = m_dir.filePath(name);
        QVERIFY(picture.save(path, format.constData()));
        MapPictureLoader loader;
        QVERIFY(loader.Load(path));
        QCOMPARE(loader.Shown().Size(), size);
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY(SameRows(loader.Shown(), picture));
        // Keeps the large file from taking up disk space until the whole run ends.
        QFile::remove(path);
    }

    // Here the size is known after Load() but the image stays null until the end, unlike the other
    // PNGs, whose image exists from the start. Code that paints during a load has to cope with
    // both.
    void interlacedPngThroughQtsReader()
    {
        const QImage picture = TestPicture(500, 400, 22);
        const QByteArray bytes = EncodeInterlacedPng(picture);
        QVERIFY(!bytes.isEmpty());
        const QString path = Write(m_dir, u"interlaced.png"_s, bytes);
        MapPictureLoader loader;
        QVERIFY(loader.Load(path));
        QCOMPARE(loader.Shown().Size(), QSize(500, 400));
        QVERIFY(loader.Shown().Image().isNull()); // read whole, adopted at the end
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY(SameRows(loader.Shown(), picture));
    }

    void notAPictureFailsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("GHMW board log\r\n1,2,3\r\n");
        QTest::newRow("empty") << QByteArray();
        // The length is passed explicitly, so the array holds just these four bytes: enough to
        // look like a JPEG, but with no header to read a size from.
        QTest::newRow("jpeg start, then nothing") << QByteArray("\xFF\xD8\xFF\xE0", 4);
    }
    // A file without a readable header is refused inside Load(): it returns false, sets
    // ErrorString() and leaves the shown map and the loading state as they were. No Finished()
    // follows, so callers must handle the return value themselves.
    void notAPictureFailsAtOnce()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray goodJpeg = EncodeJpeg(TestPicture(64, 48, 8), TJSAMP_420);
        const QString good = Write(m_dir, u"shown.jpg"_s, goodJpeg);
        const QString bad = Write(m_dir, u"not-a-picture.jpg"_s, bytes);
        MapPictureLoader loader;
        QCOMPARE(LoadToEnd(loader, good).value(0).toBool(), true);
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(!loader.Load(bad));
        QVERIFY(loader.ErrorString().startsWith(u"マップファイルを画像として読み込めません。"_s));
        QVERIFY(!loader.IsLoading());
        QCOMPARE(loader.Shown().Path(), good);
        // Runs the event loop for a moment, since a queued signal would not show up before that.
        QTest::qWait(50);
        QVERIFY(finished.isEmpty());
    }

    // A file that cannot be opened gets a message of its own, distinct from one that is no
    // picture. Nothing was loaded before, so the shown picture stays null.
    void missingFileFails()
    {
        MapPictureLoader loader;
        QVERIFY(!loader.Load(m_dir.filePath(u"no-such-map.png"_s)));
        QCOMPARE(loader.ErrorString(), u"マップファイルを開けません。"_s);
        QVERIFY(loader.Shown().IsNull());
    }
};

// Supplies main() with the application object whose event loop the signal waits run on. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(MapPictureLoader_test)
#include "MapPictureLoader_test.moc"
