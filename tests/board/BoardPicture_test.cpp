/*
 * Checks the search for the best JPEG quality within a byte bound, and the refusal of pictures
 * that cannot be made. The search gets a made-up size function instead of a real encoder, so the
 * expected quality can be worked out exactly. The refusal rows hand in their own memory figures,
 * so the result does not hang on the machine running them.
 */
#include "core/board/BoardPicture.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A file that shrinks with the quality as JPEG files do: fast at the top, slowly below.
qint64 sizeAtQuality(int quality)
{
    // The size rises strictly with the quality, which the halving relies on. Quality 60 gives
    // 20000 + 24000 + 216000 = 260000 bytes, and 95 gives 915375.
    return qint64(20000 + 400 * quality + std::pow(quality, 3));
}

} // namespace

class BoardPicture_test : public QObject {
    Q_OBJECT
private slots:
    void findsTheBestQualityThatFits_data()
    {
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("quality");
        QTest::newRow("everything fits") << qint64(10'000'000) << true << 95;
        QTest::newRow("the highest exactly") << sizeAtQuality(95) << true << 95;
        QTest::newRow("just below the highest") << sizeAtQuality(95) - 1 << true << 94;
        QTest::newRow("middle") << sizeAtQuality(60) << true << 60;
        QTest::newRow("between two") << sizeAtQuality(60) + 1 << true << 60;
        QTest::newRow("the lowest") << sizeAtQuality(1) << true << 1;
        // The bound is 20400, one byte under the size at quality 1. The search still reports
        // quality 1 and its size, so a caller must look at fits first.
        QTest::newRow("nothing fits") << sizeAtQuality(1) - 1 << false << 1;
    }
    void findsTheBestQualityThatFits()
    {
        QFETCH(qint64, bound);
        QFETCH(bool, fits);
        QFETCH(int, quality);
        QList<int> tried;
        const BoardPicture::Search s = BoardPicture::FindQuality(bound, [&](int q) {
            tried << q;
            return sizeAtQuality(q);
        });
        QCOMPARE(s.fits, fits);
        QCOMPARE(s.quality, quality);
        QCOMPARE(s.bytes, sizeAtQuality(quality));
        QVERIFY(!s.stopped);
        // The highest first, then halving: never more than eight tries.
        QCOMPARE(tried.value(0), BoardPicture::kHighestQuality);
        QCOMPARE(s.tries, tried.size());
        // After 95 there are 94 qualities left, fewer than 128, so seven halvings settle them;
        // with the first try that makes eight.
        QVERIFY(s.tries <= 8);
    }

    void stopsWhenTold()
    {
        int calls = 0;
        // A negative size ends the search. 5000 is over the bound of 1000, so the search goes on
        // until the third call returns -1, and no fourth may follow.
        const BoardPicture::Search s = BoardPicture::FindQuality(1000, [&](int) { return ++calls == 3 ? -1 : 5000; });
        QVERIFY(s.stopped);
        QCOMPARE(calls, 3);
    }

    void refusals_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<qint64>("memory");
        // An empty text means the picture must be accepted; otherwise the refusal must begin with
        // this text.
        QTest::addColumn<QString>("starts");
        const qint64 gb = qint64(1) << 30;
        const int png = int(BoardPicture::Format::Png), jpeg = int(BoardPicture::Format::Jpeg),
                  within = int(BoardPicture::Format::JpegWithin);
        QTest::newRow("largest map, PNG") << QSize(13200, 10200) << png << qint64(0) << 4 * gb << QString();
        QTest::newRow("largest map at 200 %, JPEG") << QSize(26400, 20400) << jpeg << qint64(0) << 4 * gb << QString();
        QTest::newRow("JPEG past its side")
            << QSize(70000, 100) << jpeg << qint64(0) << 4 * gb << u"JPEG画像の縦横は 65500 画素までです。"_s;
        QTest::newRow("PNG that wide") << QSize(70000, 100) << png << qint64(0) << 4 * gb << QString();
        QTest::newRow("bands beyond the memory")
            << QSize(2'000'000, 10) << png << qint64(0) << 2 * gb << u"画像が大きすぎて作れません。"_s;
        // The bound equals the whole memory here, and that is already refused, though the picture
        // is small.
        QTest::newRow("bound beyond the memory")
            << QSize(1000, 1000) << within << gb << gb << u"画像が大きすぎて作れません。"_s;
        QTest::newRow("no picture") << QSize() << png << qint64(0) << gb << BoardPicture::NoMapText();
    }
    void refusals()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(qint64, bound);
        QFETCH(qint64, memory);
        QFETCH(QString, starts);
        FileLimits::Memory m;
        m.physical = m.available = memory;
        m.addressSpaceLeft = -1;
        const std::optional<QString> refused = BoardPicture::Refusal(size, BoardPicture::Format(format), bound, m);
        QCOMPARE(refused.has_value(), !starts.isEmpty());
        if (refused)
            QVERIFY2(refused->startsWith(starts), qPrintable(*refused));
    }
};

QTEST_GUILESS_MAIN(BoardPicture_test)
#include "BoardPicture_test.moc"
