#include "picture/MapPictureLoader.h"
#include "picture/MapPyramid.h"
#include "ui/board/MapSurface.h"
#include "ui/board/PaintMapRegion.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QImage Noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// The copy each pixel should get: every byte the mean of the 2 × 2 above it, taken as the
// mean of two column means, each rounded up.
QImage Halved(const QImage &source)
{
    QImage out(source.width() / 2, source.height() / 2, QImage::Format_RGB32);
    const auto avg = [](int p, int q) { return (p + q + 1) >> 1; };
    for (int y = 0; y < out.height(); ++y) {
        const uchar *top = source.constScanLine(2 * y);
        const uchar *bottom = source.constScanLine(2 * y + 1);
        uchar *row = out.scanLine(y);
        for (int i = 0; i < out.width() * 4; ++i) {
            const int x = i / 4 * 8 + i % 4;
            row[i] = uchar(avg(avg(top[x], bottom[x]), avg(top[x + 4], bottom[x + 4])));
        }
    }
    return out;
}

// A copy's rows from the pyramid's memory, as a plain image.
QImage Rows(const MapPyramid &pyramid, int level)
{
    return pyramid.Level(level).copy(0, 0, pyramid.Level(level).width(), pyramid.RowsReady(level));
}

// Loads a picture file whole; true when it loaded.
bool LoadToEnd(MapPictureLoader &loader, const QString &path)
{
    QSignalSpy finished(&loader, &MapPictureLoader::Finished);
    return loader.Load(path) && finished.wait(10000) && finished.first().at(0).toBool();
}

// Noise of `size` saved in `format` in `dir` and loaded whole; true when it loaded.
bool LoadNoise(MapPictureLoader &loader, const QTemporaryDir &dir, QSize size, quint32 seed, const char *format)
{
    const QString path = dir.filePath(u"map."_s + QString::fromLatin1(format).toLower());
    return Noise(size.width(), size.height(), seed).save(path, format) && LoadToEnd(loader, path);
}

} // namespace

class MapPyramid_test : public QObject {
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QList<QSize>>("levels");
        QTest::newRow("four sheets at 300 dpi")
            << QSize(13200, 10200)
            << QList<QSize>{{6600, 5100}, {3300, 2550}, {1650, 1275}, {825, 637}, {412, 318}, {206, 159}};
        QTest::newRow("odd sides are rounded down") << QSize(1001, 301) << QList<QSize>{{500, 150}, {250, 75}};
        QTest::newRow("a small picture has none") << QSize(255, 200) << QList<QSize>{};
    }
    // Each copy halves the one before, down to the first one under 128 pixels on both sides;
    // together they take at most a third of the picture's memory.
    void sizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QList<QSize>, levels);
        MapPyramid pyramid;
        QVERIFY(pyramid.Allocate(picture));
        QCOMPARE(pyramid.Levels(), levels.size());
        double bytes = 0;
        for (int k = 1; k <= pyramid.Levels(); ++k) {
            QCOMPARE(pyramid.Level(k).size(), levels[k - 1]);
            QCOMPARE(pyramid.RowsReady(k), 0);
            bytes += double(pyramid.Level(k).sizeInBytes());
        }
        QVERIFY(bytes <= double(picture.width()) * picture.height() * 4 / 3);
    }

    void pixelsAreTheMeansOfTheirSquares_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("width a multiple of the wide step") << QSize(512, 300);
        QTest::newRow("odd width and height") << QSize(523, 301);
        QTest::newRow("a narrow strip") << QSize(7, 600);
    }
    void pixelsAreTheMeansOfTheirSquares()
    {
        QFETCH(QSize, picture);
        const QImage source = Noise(picture.width(), picture.height(), 7);
        MapPyramid pyramid;
        QVERIFY(pyramid.Allocate(picture));
        QVERIFY(pyramid.Levels() >= 1);
        pyramid.Extend(source.constBits(), source.bytesPerLine(), source.height());
        QImage expected = source;
        for (int k = 1; k <= pyramid.Levels(); ++k) {
            expected = Halved(expected);
            QCOMPARE(pyramid.RowsReady(k), expected.height());
            QCOMPARE(Rows(pyramid, k), expected);
        }
    }

    // Rows arrive in batches of any size, as a decoder publishes them: each copy grows by
    // the rows its source has whole, and ends the same as from the picture in one go.
    void rowsArriveInBatches()
    {
        const QImage source = Noise(640, 517, 11);
        MapPyramid whole;
        QVERIFY(whole.Allocate(source.size()));
        whole.Extend(source.constBits(), source.bytesPerLine(), source.height());

        MapPyramid batched;
        QVERIFY(batched.Allocate(source.size()));
        QRandomGenerator random(3);
        int rows = 0;
        while (rows < source.height()) {
            rows = std::min(source.height(), rows + 1 + int(random.bounded(40)));
            batched.Extend(source.constBits(), source.bytesPerLine(), rows);
            int need = rows;
            for (int k = 1; k <= batched.Levels(); ++k) {
                need /= 2;
                QCOMPARE(batched.RowsReady(k), std::min(need, batched.Level(k).height()));
            }
            // The same count again builds nothing twice.
            batched.Extend(source.constBits(), source.bytesPerLine(), rows);
        }
        for (int k = 1; k <= whole.Levels(); ++k)
            QCOMPARE(Rows(batched, k), Rows(whole, k));
    }

    // Both decoding paths feed the copies: libjpeg-turbo's rows and Qt's whole picture.
    void theLoaderBuildsThem_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("JPEG, row by row") << u"JPEG"_s;
        QTest::newRow("PNG, whole") << u"PNG"_s;
    }
    void theLoaderBuildsThem()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        MapPictureLoader loader;
        QVERIFY(LoadNoise(loader, dir, QSize(900, 700), 5, format.toLatin1().constData()));
        const MapPicture &picture = loader.Shown();
        // A view below natural size asks for them.
        picture.NeedCopies();
        QTRY_VERIFY_WITH_TIMEOUT(picture.CopiesComplete(), 10000);
        QCOMPARE(picture.Pyramid().Levels(), 2);
        QCOMPARE(Rows(picture.Pyramid(), 1), Halved(picture.Image().convertToFormat(QImage::Format_RGB32)));
        QCOMPARE(Rows(picture.Pyramid(), 2), Halved(Rows(picture.Pyramid(), 1)));
    }

    // Zoomed out to a half or a quarter the view paints the copy pixel for pixel; between
    // copies it scales the nearest larger one; above natural size the picture itself.
    void paintingAtAZoom_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("level");
        QTest::newRow("a half") << 0.5 << 1;
        QTest::newRow("a quarter") << 0.25 << 2;
    }
    void paintingAtAZoom()
    {
        QFETCH(double, scale);
        QFETCH(int, level);
        QTemporaryDir dir;
        MapPictureLoader loader;
        QVERIFY(LoadNoise(loader, dir, QSize(1200, 800), 9, "PNG"));
        loader.Shown().NeedCopies();
        QTRY_VERIFY_WITH_TIMEOUT(loader.Shown().CopiesComplete(), 10000);
        const QImage &copy = loader.Shown().Pyramid().Level(level);
        const QRect exposed(13, 7, 120, 90);
        QImage target(copy.size(), QImage::Format_RGB32);
        target.fill(Qt::black);
        {
            QPainter painter(&target);
            PaintMapRegionScaled(painter, exposed, loader.Shown(), scale, Qt::gray);
        }
        QCOMPARE(target.copy(exposed), copy.copy(exposed));
    }
    // Most maps are played at natural size: the copies, a third more memory, are made only
    // for a view at a half or below, and a view between a half and 100 % scales the picture.
    void onlyAViewBelowAHalfAsksForThem_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("natural size") << 1.0 << false;
        QTest::newRow("200 %") << 2.0 << false;
        QTest::newRow("between a half and natural size") << 0.7 << false;
        QTest::newRow("a half") << 0.5 << true;
        QTest::newRow("fit to a small window") << 0.05 << true;
    }
    void onlyAViewBelowAHalfAsksForThem()
    {
        QFETCH(double, scale);
        QFETCH(bool, wanted);
        QTemporaryDir dir;
        MapPictureLoader loader;
        QVERIFY(LoadNoise(loader, dir, QSize(900, 700), 5, "JPEG"));
        QVERIFY(!loader.Shown().CopiesWanted());
        QCOMPARE(loader.Shown().Pyramid().Levels(), 0);
        QImage target(200, 200, QImage::Format_RGB32);
        QPainter painter(&target);
        PaintMapRegionScaled(painter, QRect(0, 0, 200, 200), loader.Shown(), scale, Qt::gray);
        QCOMPARE(loader.Shown().CopiesWanted(), wanted);
        QCOMPARE(loader.Shown().Pyramid().Levels() > 0, wanted);
    }

    // Until the copies are made, the view shows the picture scaled smoothly rather than blank,
    // and says so, so that it paints again; once they are made it shows them as they are.
    void theViewPaintsThePictureUntilTheyAreMade()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"map.png"_s);
        // Two-pixel squares of one colour each: a smooth half of the picture equals its copy.
        const QImage noise = Noise(300, 200, 13).scaled(600, 400);
        QVERIFY(noise.save(path, "PNG"));
        MapPictureLoader loader;
        QVERIFY(LoadToEnd(loader, path));
        const MapPicture &picture = loader.Shown();
        // Made by hand below, so that the first paint surely finds them missing.
        QVERIFY(picture.Pyramid().Levels() == 0);
        const QRect exposed(0, 0, 300, 200);
        QImage early(exposed.size(), QImage::Format_RGB32);
        early.fill(Qt::black);
        bool stopgap = false;
        {
            QPainter painter(&early);
            stopgap = PaintMapRegionScaled(painter, exposed, picture, 0.5, Qt::gray);
        }
        QVERIFY(picture.CopiesWanted());
        if (picture.Pyramid().RowsReady(1) < picture.Pyramid().Level(1).height()) {
            QVERIFY(stopgap);
        }
        QCOMPARE(early.pixelColor(150, 100), noise.pixelColor(300, 200));
        QTRY_VERIFY_WITH_TIMEOUT(picture.CopiesComplete(), 10000);
        QImage late(exposed.size(), QImage::Format_RGB32);
        {
            QPainter painter(&late);
            QVERIFY(!PaintMapRegionScaled(painter, exposed, picture, 0.5, Qt::gray));
        }
        QCOMPARE(late, picture.Pyramid().Level(1).copy(exposed));
    }

    // The board's map view at a kept zoom of 25 % makes the copies with the load; at 100 % it
    // makes none. A new map at 100 % goes without them again.
    void theMapViewAsksAtItsZoom()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(u"first.jpg"_s);
        const QString second = dir.filePath(u"second.jpg"_s);
        QVERIFY(Noise(1200, 900, 3).save(first, "JPEG"));
        QVERIFY(Noise(1000, 800, 4).save(second, "JPEG"));
        QWidget frame;
        frame.resize(400, 300);
        MapSurface surface(&frame);
        QSignalSpy loaded(&surface, &MapSurface::PictureLoaded);
        surface.SetScale(0.25);
        QVERIFY(surface.LoadPicture(first, nullptr));
        frame.show();
        QVERIFY(loaded.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(surface.Picture().CopiesComplete(), 10000);

        surface.SetScale(1.0);
        QVERIFY(surface.LoadPicture(second, nullptr));
        QVERIFY(loaded.wait(10000));
        surface.repaint();
        QVERIFY(!surface.Picture().CopiesWanted());
    }

    // A picture let go while its copies are still being made takes them with it at once.
    void copiesGoWithTheirPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"map.jpg"_s);
        QVERIFY(Noise(2400, 1800, 8).save(path, "JPEG"));
        MapPictureLoader loader;
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        for (int round = 0; round < 3; ++round) {
            QVERIFY(loader.Load(path));
            loader.Shown().NeedCopies(); // asked for before a row is decoded
            QVERIFY(finished.wait(10000));
            QVERIFY(finished.takeFirst().at(0).toBool());
            QVERIFY(loader.Shown().CopiesWanted());
        }
        QTRY_VERIFY_WITH_TIMEOUT(loader.Shown().CopiesComplete(), 10000);
        loader.Clear();
        QVERIFY(loader.Shown().IsNull());
        QVERIFY(!loader.Shown().CopiesWanted());
    }

    void paintingBeyondTheDecodedRowsIsBlank()
    {
        MapPicture empty;
        QImage target(50, 40, QImage::Format_RGB32);
        target.fill(Qt::black);
        {
            QPainter painter(&target);
            PaintMapRegionScaled(painter, QRect(0, 0, 50, 40), empty, 0.3, QColor(0xC0, 0xC0, 0xC0));
        }
        QCOMPARE(target.pixelColor(25, 20), QColor(0xC0, 0xC0, 0xC0));
    }
};

QTEST_MAIN(MapPyramid_test)
#include "MapPyramid_test.moc"
