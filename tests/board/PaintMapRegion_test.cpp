/*
 * Checks that painting a map region touches the exposed rectangle alone, filling it with picture
 * pixels where there are any and with the blank colour elsewhere. One numbered picture is loaded
 * before the tests and shared by the table rows, each of which paints it onto a fresh canvas. The
 * last test uses a loader of its own and paints while that may still be decoding.
 */
#include "picture/MapPictureLoader.h"
#include "ui/board/PaintMapRegion.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QColor kBlank(0xC0, 0xC0, 0xC0);
// Neither this colour nor the blank one occurs in the 300 by 200 numbered picture, whose blue is 0
// or 16, so the three kinds of pixel can't be confused.
const QRgb kUntouched = qRgb(1, 2, 3);

// A picture whose every pixel tells where it is, without a lossy format in between.
QImage Numbered(int width, int height)
{
    // Red and green hold the low bytes of x and y, blue the high bits of both. Pixel 299,199
    // becomes 43,199,16 while 43,199 has blue 0, so a shift by 256 columns shows too.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4 | (y >> 8)) & 0xFF));
    return image;
}

// The picture painted onto a canvas of `canvas` size (in picture pixels) that starts out untouched.
QImage Paint(const MapPicture &picture, QSize canvas, const QRect &exposed)
{
    QImage target(canvas, QImage::Format_RGB32);
    target.fill(kUntouched);
    QPainter painter(&target);
    // The painter has no transform, so a canvas pixel and the picture pixel of the same
    // coordinates can be compared directly.
    PaintMapRegion(painter, exposed, picture, kBlank);
    return target;
}

} // namespace

class PaintMapRegion_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QImage m_source = Numbered(300, 200);
    MapPictureLoader m_loader;

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath(u"map.png"_s);
        QVERIFY(m_source.save(path, "PNG"));
        // The spy must exist before Load, or an early signal could be missed.
        QSignalSpy finished(&m_loader, &MapPictureLoader::Finished);
        QVERIFY(m_loader.Load(path));
        QVERIFY(finished.wait(10000));
        QVERIFY(finished.first().at(0).toBool());
    }

    void onlyTheExposedPart_data()
    {
        QTest::addColumn<QRect>("exposed");
        QTest::newRow("inside") << QRect(40, 30, 100, 50);
        QTest::newRow("whole picture") << QRect(0, 0, 300, 200);
        // Covers x 250 to 349 and y 150 to 249: picture up to 299,199, blank beyond, untouched
        // from x 350 on.
        QTest::newRow("over the right and bottom edges") << QRect(250, 150, 100, 100);
        QTest::newRow("beyond the picture") << QRect(310, 210, 20, 20);
        QTest::newRow("one pixel") << QRect(299, 199, 1, 1);
    }
    void onlyTheExposedPart()
    {
        QFETCH(QRect, exposed);
        const QImage painted = Paint(m_loader.Shown(), QSize(360, 260), exposed);
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb expected = !exposed.contains(x, y)          ? kUntouched
                                      : m_source.rect().contains(x, y) ? m_source.pixel(x, y)
                                                                       : kBlank.rgb();
                // Stops at the first wrong pixel and names it, instead of reporting thousands.
                if (painted.pixel(x, y) != expected)
                    QFAIL(qPrintable(u"pixel %1,%2"_s.arg(x).arg(y)));
            }
        }
    }

    void noPictureIsBlank()
    {
        const MapPicture none;
        const QImage painted = Paint(none, QSize(50, 40), QRect(0, 0, 50, 40));
        QImage blank(50, 40, QImage::Format_RGB32);
        blank.fill(kBlank);
        QCOMPARE(painted, blank);
    }

    void decodedRowsOnlyWhileLoading()
    {
        QImage tall(400, 3000, QImage::Format_RGB32);
        tall.fill(qRgb(200, 40, 40));
        const QString path = m_dir.filePath(u"tall.jpg"_s);
        QVERIFY(tall.save(path, "JPG", 90));
        MapPictureLoader loader;
        QSignalSpy finished(&loader, &MapPictureLoader::Finished);
        QVERIFY(loader.Load(path));
        // Rows ready before painting are picture; rows not ready after it are blank.
        const int before = loader.Shown().RowsReady();
        const QImage painted = Paint(loader.Shown(), QSize(400, 3000), QRect(0, 0, 400, 3000));
        // Decoding may go on during the paint, so rows between the two counts can be either and
        // aren't checked. With 800 before and 960 after, rows 0 to 798 are tested as picture and
        // those from 960 as blank. If everything is decoded by now, the second loop is empty.
        const int after = loader.Shown().RowsReady();
        // JPEG may shift the colour slightly, hence the tolerance. It must stay below 8: the blank
        // red is 192, exactly 8 away from 200.
        for (int y = 0; y < before; y += 7)
            QVERIFY(qAbs(qRed(painted.pixel(200, y)) - 200) < 8);
        for (int y = after; y < 3000; y += 7)
            QCOMPARE(painted.pixel(200, y), kBlank.rgb());
        // Keeps the local loader alive until its load has ended.
        QVERIFY(finished.wait(10000));
    }
};

QTEST_MAIN(PaintMapRegion_test)
#include "PaintMapRegion_test.moc"
