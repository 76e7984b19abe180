/*
 * Checks how TextFile turns lines into bytes and back. EncodeLines writes CP932 with CR LF ends,
 * and changes to UTF-8 with a byte-order mark when the CP932 bytes would not read back as the same
 * text. DecodeLines has to tell the two encodings apart from the bytes alone, so many rows are
 * byte runs that would be valid in both. The last tests go through WriteLines and ReadLines on
 * real files and look at how failures are reported.
 */
#include "core/common/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TextFile_test : public QObject {
    Q_OBJECT
private slots:
    // Each row is tried both ways, so a character must have one fixed byte form and come back from
    // it unchanged.
    void cp932Bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << u"abc"_s << QByteArray("abc\r\n");
        // Two bytes for each character: 96 A2, 90 DD and 92 E8. The half-width kana of the next
        // row take one byte each.
        QTest::newRow("kanji") << u"未設定"_s << QByteArray("\x96\xA2\x90\xDD\x92\xE8\r\n");
        QTest::newRow("half-width kana") << u"ﾏｯﾌﾟ"_s << QByteArray("\xCF\xAF\xCC\xDF\r\n");
        // This row and the next two hold characters that other Shift JIS tables map differently;
        // bytes 81 60, for one, may become U+301C there instead of U+FF5E.
        QTest::newRow("full-width minus 817C") << u"－"_s << QByteArray("\x81\x7C\r\n");
        QTest::newRow("wave dash 8160") << u"～"_s << QByteArray("\x81\x60\r\n");
        QTest::newRow("parallel 8161") << u"∥"_s << QByteArray("\x81\x61\r\n");
        QTest::newRow("NEC circled one 8740") << u"①"_s << QByteArray("\x87\x40\r\n");
        QTest::newRow("ideographic space") << u"\x3000"_s << QByteArray("\x81\x40\r\n");
        // C3 BD C4 B1 is also valid UTF-8, but of two-byte sequences only: it stays CP932.
        QTest::newRow("half-width kana forming two-byte UTF-8") << u"ﾃｽﾄｱ"_s << QByteArray("\xC3\xBD\xC4\xB1\r\n");
        QTest::newRow("half-width kana C3 BD") << u"ﾃｽ"_s << QByteArray("\xC3\xBD\r\n");
    }
    void cp932Bytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TextFile::EncodeLines({text}), bytes);
        // The line end belongs to the file and not to the text: "abc" is written with CR LF and
        // read back without it.
        QCOMPARE(TextFile::DecodeLines(bytes), QStringList{text});
    }

    void readsBackWhatCodePageCannotHold_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("accented path") << QStringList{u"/home/josé/maps/hex.jpg,3"_s};
        // A mark inside a line is text and must survive; the one at the very start of the file is
        // dropped.
        QTest::newRow("zero-width no-break space") << QStringList{u"map\xFEFF.jpg"_s, u"3,a"_s};
        // The file starts with two marks, its own and the line's. The reader must take off just
        // the first, or the line would lose a character.
        QTest::newRow("line starting with a byte-order mark") << QStringList{u"\xFEFFmap.jpg"_s};
        QTest::newRow("emoji name") << QStringList{u"NO_MAP_FILE,0"_s, u"0,😀"_s};
        // E3 81 82 E3 81 82 in CP932 is also "ああ" in UTF-8, which the reader would take it for.
        QTest::newRow("kanji forming three-byte UTF-8") << QStringList{u"\x7E3A\x3085\x2260"_s};
    }
    // Text the code page would turn into other text is written as UTF-8 with a byte-order mark.
    void readsBackWhatCodePageCannotHold()
    {
        QFETCH(QStringList, lines);
        const QByteArray bytes = TextFile::EncodeLines(lines);
        // The mark is required, not merely allowed: text with nothing but two-byte sequences, such
        // as "é", would be read as CP932 without it.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(TextFile::DecodeLines(bytes), lines);
    }

    // Kana and kanji fit the code page; emoji and Hangul have no place in it.
    void canEncode()
    {
        QVERIFY(TextFile::CanEncode(u"アトラス重装型"_s));
        QVERIFY(!TextFile::CanEncode(u"😀"_s));
        QVERIFY(!TextFile::CanEncode(u"한글"_s));
    }

    void decodeLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // No bytes give no lines at all, not a single empty one.
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{u"a"_s, u"b"_s};
        // The last line counts even without an end, and a final line end does not add an empty
        // line after it.
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("UTF-8") << QByteArray("\xE6\x9C\xAA\xE8\xA8\xAD\xE5\xAE\x9A\r\n") << QStringList{u"未設定"_s};
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE9\xA0\xAD\xE9\x83\xA8\n")
                                        << QStringList{u"頭部"_s};
        QTest::newRow("CP932") << QByteArray("\x93\xAA\x95\x94\r\n") << QStringList{u"頭部"_s};
        QTest::newRow("UTF-8 four-byte sequence")
            << QByteArray("\xF0\xA0\xAE\xB7\xE5\xAE\xB6\r\n") << QStringList{u"𠮷家"_s};
        // C3 A9 C3 A8 would be "éè" in UTF-8. With no longer sequence to speak for UTF-8, each
        // byte is read as one half-width kana.
        QTest::newRow("two-byte UTF-8 only is CP932")
            << QByteArray("0,\xC3\xA9\xC3\xA8\r\n") << QStringList{u"0,ﾃｩﾃｨ"_s};
        // E6 9C AA alone is "未" in UTF-8, but 96 cannot start a sequence there. The whole file is
        // then CP932: E6 9C gives 譛, AA gives ｪ and 96 A2 gives 未.
        QTest::newRow("UTF-8 with a stray CP932 byte is CP932")
            << QByteArray("\xE6\x9C\xAA\x96\xA2\r\n") << QStringList{u"譛ｪ未"_s};
    }
    void decodeLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::DecodeLines(bytes), lines);
    }

    void roundTripThroughFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"board.log"_s);
        // The last line is empty, so it is written as a bare CR LF. That is why the file must end
        // in two line ends, and why three lines come back.
        const QStringList lines{u"C:\\maps\\森林.jpg,12"_s, u"0,アトラス,良好,①"_s, QString()};
        QString error;
        QVERIFY2(TextFile::WriteLines(path, lines, &error), qPrintable(error));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.endsWith("\r\n\r\n"));
        QVERIFY(!bytes.contains("\xE3")); // no UTF-8 lead bytes: it is CP932
        const TextFile::ReadResult r = TextFile::ReadLines(path);
        QVERIFY(r.ok);
        QCOMPARE(r.lines, lines);
    }

    void missingFileFails()
    {
        QTemporaryDir dir;
        const TextFile::ReadResult r = TextFile::ReadLines(dir.filePath(u"none.txt"_s));
        // A missing file is told apart from an empty one by ok and the error text, not by the
        // lines.
        QVERIFY(!r.ok);
        QVERIFY(!r.errorString.isEmpty());
    }

    void failedWriteLeavesOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"GHCF.ini"_s);
        QVERIFY(TextFile::WriteLines(path, {u"old"_s}));
        // A folder inside a missing folder cannot be written; the old file stays.
        QString error;
        // The missing parent folder is not made for the caller; the write fails and fills in the
        // error.
        QVERIFY(!TextFile::WriteLines(dir.filePath(u"missing/GHCF.ini"_s), {u"new"_s}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(TextFile::ReadLines(path).lines, QStringList{u"old"_s});
    }
};

// Files and text need no window, so a core application is enough to run these tests.
QTEST_GUILESS_MAIN(TextFile_test)
#include "TextFile_test.moc"
