/*
 * Checks the limits that keep large files and pictures from exhausting memory: the ceiling for a
 * decoded picture, the text that names a size, and a file read that stops at a given number of
 * bytes. The first two are plain calculations fed from tables. The read is tried on real files in
 * a temporary folder, including a pipe, which has no size to go by.
 */
#include "core/common/FileLimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// Shifted as a 64-bit number, so that products such as 32 * kGB do not overflow an int.
constexpr qint64 kGB = qint64(1) << 30;
}

class FileLimits_test : public QObject {
    Q_OBJECT
private slots:
    void pictureCeiling_data()
    {
        QTest::addColumn<qint64>("physical");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<qint64>("addressSpaceLeft"); // -1: no limit
        QTest::addColumn<qint64>("ceiling");
        // The ceiling is half of the smallest figure: of 32 and 20 GB, 20 decides and gives 10.
        QTest::newRow("available memory decides") << 32 * kGB << 20 * kGB << qint64(-1) << 10 * kGB;
        QTest::newRow("physical memory decides") << 8 * kGB << 12 * kGB << qint64(-1) << 4 * kGB;
        QTest::newRow("an address-space limit decides") << 32 * kGB << 20 * kGB << 3 * kGB << 3 * kGB / 2;
        // Zero is a real amount and gives a ceiling of zero, unlike -1, which takes the address
        // space out of the comparison.
        QTest::newRow("nothing left") << 32 * kGB << qint64(0) << qint64(-1) << qint64(0);
    }
    void pictureCeiling()
    {
        QFETCH(qint64, physical);
        QFETCH(qint64, available);
        QFETCH(qint64, addressSpaceLeft);
        QFETCH(qint64, ceiling);
        QCOMPARE(FileLimits::PictureCeiling({physical, available, addressSpaceLeft}), ceiling);
    }

    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("board log limit") << FileLimits::kBoardLogBytes << u"4 MB"_s;
        // 65500 * 65500 is 4,290,250,000 pixels; at four bytes each that is 17,161,000,000 bytes,
        // or 15.98 GB, shown as 16.0. The sum does not fit in 32 bits.
        QTest::newRow("a picture bomb") << FileLimits::DecodedBytes(65500, 65500) << u"16.0 GB"_s;
        // 1.5 KB is rounded to a whole number, while gigabytes keep one decimal.
        QTest::newRow("kilobytes") << qint64(1536) << u"2 KB"_s;
        QTest::newRow("bytes") << qint64(12) << u"12 バイト"_s;
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileLimits::SizeText(bytes), text);
    }

    void readBounded_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("tooBig");
        QTest::newRow("empty") << qint64(0) << true << false;
        // The limit is inclusive: 4096 bytes are read, 4097 are refused.
        QTest::newRow("at the limit") << qint64(4096) << true << false;
        QTest::newRow("one byte over") << qint64(4097) << false << true;
        QTest::newRow("2 GB, sparse") << 2 * kGB << false << true;
    }
    void readBounded()
    {
        QFETCH(qint64, size);
        QFETCH(bool, ok);
        QFETCH(bool, tooBig);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"f"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing the file sets its length without writing data, so the 2 GB row takes hardly any
        // disk space where the file system has sparse files.
        QVERIFY(file.resize(size));
        file.close();
        const FileLimits::BoundedRead r = FileLimits::ReadBounded(file.fileName(), 4096);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.tooBig, tooBig);
        // A refused file hands back no bytes at all, not its first 4096.
        QCOMPARE(r.bytes.size(), ok ? size : 0);
    }

    // A FIFO nobody writes to is refused at once instead of waited on.
    void readBoundedRefusesAFifo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pipe"_s);
        // The owner may read and write the pipe, so the refusal cannot come from missing
        // permission. A plain open for reading would block until a writer came.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const FileLimits::BoundedRead r = FileLimits::ReadBounded(path, 4096);
        QVERIFY(!r.ok);
        // The refusal is reported as an error with a text, not as a file over the limit.
        QVERIFY(!r.tooBig);
        QVERIFY(!r.errorString.isEmpty());
    }
};

QTEST_GUILESS_MAIN(FileLimits_test)
#include "FileLimits_test.moc"
