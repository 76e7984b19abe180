#include "board/MapPictureLoader.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <turbojpeg.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// A picture with edges, flat areas and noise, so every decoder stage has work to do.
QImage TestPicture(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int band = ((x / 37) + (y / 29)) % 4;
            const int noise = int(random.bounded(24));
            line[x] = qRgb(40 + band * 50 + noise, 200 - band * 30 + noise, (x * 255 / width + noise) & 0xFF);
        }
    }
    return image;
}

QByteArray EncodeJpeg(const QImage &image, int subsampling)
{
    tjhandle tj = tjInitCompress();
    unsigned char *data = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_BGRX, &data, &size, subsampling, 90, 0);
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
    if (tjDecompressHeader3(tj, data, jpeg.size(), &width, &height, &subsampling, &colorspace) == 0) {
        image = QImage(width, height, QImage::Format_RGB32);
        if (tjDecompress2(tj, data, jpeg.size(), image.bits(), width, int(image.bytesPerLine()), height, TJPF_BGRX,
                          0) != 0)
            image = QImage();
    }
    tjDestroy(tj);
    return image;
}

bool SameRows(const MapPicture &picture, const QImage &expected)
{
    const QImage &shown = picture.Image();
    if (shown.size() != expected.size() || picture.RowsReady() != expected.height())
        return false;
    for (int y = 0; y < expected.height(); ++y) {
        if (std::memcmp(shown.constScanLine(y), expected.constScanLine(y), size_t(expected.width()) * 4) != 0)
            return false;
    }
    return true;
}

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class MapPictureLoader_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Loads `path` to its end; the Finished() arguments.
    static QList<QVariant> LoadToEnd(MapPictureLoader &loader, const QString &path)
    {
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
        QTest::newRow("4:2:0, odd size") << QSize(1001, 777) << int(TJSAMP_420);
        QTest::newRow("4:4:4") << QSize(640, 480) << int(TJSAMP_444);
        QTest::newRow("4:2:2, narrow") << QSize(17, 900) << int(TJSAMP_422);
        QTest::newRow("greyscale") << QSize(800, 333) << int(TJSAMP_GRAY);
        QTest::newRow("one row") << QSize(300, 1) << int(TJSAMP_420);
    }
    void jpegRowsAsOneWholeDecode()
    {
        QFETCH(QSize, size);
        QFETCH(int, subsampling);
        const QByteArray jpeg = EncodeJpeg(TestPicture(size.width(), size.height(), 7), subsampling);
        const QString path = Write(m_dir, u"whole.jpg"_s, jpeg);
        MapPictureLoader loader;
        QSignalSpy rows(&loader, &MapPictureLoader::RowsDecoded);
        const QList<QVariant> end = LoadToEnd(loader, path);
        QCOMPARE(end.value(0).toBool(), true);
        QCOMPARE(loader.Shown().Path(), path);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(jpeg)));
        // The reports tile the picture from the top, without gaps or overlaps.
        int next = 0;
        for (const QList<QVariant> &report : rows) {
            QCOMPARE(report.at(0).toInt(), next);
            next = report.at(1).toInt();
        }
        QCOMPARE(next, size.height());
    }

    // Markers that the decoder skips, longer together than the first block the header is read
    // from, and entropy data over several of the blocks after it.
    void jpegWithLongHeaderOverManyBlocks()
    {
        const QByteArray plain = EncodeJpeg(TestPicture(3000, 2800, 9), TJSAMP_420);
        QVERIFY2(plain.size() > 2 * (1 << 20), QByteArray::number(plain.size()).constData());
        QByteArray jpeg = plain.left(2);
        for (int i = 0; i < 5; ++i) {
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
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(plain)));
    }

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

    void newerLoadWins()
    {
        const QString first = Write(m_dir, u"first.jpg"_s, EncodeJpeg(TestPicture(3000, 4000, 2), TJSAMP_420));
        const QByteArray secondJpeg = EncodeJpeg(TestPicture(500, 300, 3), TJSAMP_420);
        const QString second = Write(m_dir, u"second.jpg"_s, secondJpeg);
        MapPictureLoader loader;
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QList<QString> reportedFor;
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
    void damagedJpegFailsAndKeepsThePrevious()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QByteArray goodJpeg = EncodeJpeg(TestPicture(400, 300, 4), TJSAMP_420);
        const QString good = Write(m_dir, u"good.jpg"_s, goodJpeg);
        QByteArray bytes = EncodeJpeg(TestPicture(2000, 2400, 5), TJSAMP_420);
        const qsizetype middle = bytes.size() / 2;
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
        QCOMPARE(lines.value(1), reason);
        QVERIFY2(lines.size() == 2 || (lines.size() == 3 && lines[2].startsWith(u'(')), qPrintable(error));
        QCOMPARE(loader.ErrorString(), error);
        QCOMPARE(loader.Shown().Path(), good);
        QVERIFY(SameRows(loader.Shown(), DecodeWhole(goodJpeg)));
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
        QFile::remove(path);
    }

    void notAPictureFailsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("GHMW board log\r\n1,2,3\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("jpeg start, then nothing") << QByteArray("\xFF\xD8\xFF\xE0", 4);
    }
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
        QTest::qWait(50);
        QVERIFY(finished.isEmpty());
    }

    void missingFileFails()
    {
        MapPictureLoader loader;
        QVERIFY(!loader.Load(m_dir.filePath(u"no-such-map.png"_s)));
        QCOMPARE(loader.ErrorString(), u"マップファイルを開けません。"_s);
        QVERIFY(loader.Shown().IsNull());
    }
};

QTEST_MAIN(MapPictureLoader_test)
#include "MapPictureLoader_test.moc"
