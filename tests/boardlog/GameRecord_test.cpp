#include "core/boardlog/GameRecord.h"
#include "core/common/TextFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// A sanitized debug build runs several times slower: its timing bounds are this many times wider.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowerBuild = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kSlowerBuild = 4;
#else
constexpr int kSlowerBuild = 1;
#endif
#else
constexpr int kSlowerBuild = 1;
#endif

namespace {

QList<RecordLine> lines(const QStringList &texts)
{
    QList<RecordLine> record;
    for (const QString &t : texts)
        record.append({t, 0});
    return record;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A long game's record: `count` lines of the kinds a game writes.
QList<RecordLine> longRecord(qsizetype count)
{
    QList<RecordLine> record;
    record.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        record.append({u"%1R Hunter%2：Ammo(SRM2) 残弾 %3"_s.arg(i / 24 + 1).arg(i % 24 + 1).arg(i % 50), int(i % 24)});
    return record;
}

// Median, least and most of a set of figures, as "m (min–max)".
QString spread(QList<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return u"%1 (%2–%3)"_s.arg(figures[figures.size() / 2], 0, 'f', 2)
        .arg(figures.first(), 0, 'f', 2)
        .arg(figures.last(), 0, 'f', 2);
}

} // namespace

class GameRecord_test : public QObject {
    Q_OBJECT
private slots:
    void pathFor_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("record");
        QTest::newRow("log") << u"/games/game1.log"_s << u"/games/game1.record.txt"_s;
        QTest::newRow("upper case") << u"/games/GAME1.LOG"_s << u"/games/GAME1.record.txt"_s;
        QTest::newRow("no extension") << u"/games/game1"_s << u"/games/game1.record.txt"_s;
        QTest::newRow("autosave") << u"/p/autosave.log"_s << u"/p/autosave.record.txt"_s;
    }
    void pathFor()
    {
        QFETCH(QString, log);
        QFETCH(QString, record);
        QCOMPARE(GameRecord::PathFor(log), record);
    }

    // Written in the board log's encoding and read back line for line; a missing file is no record.
    void writeAndRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"game1.record.txt"_s);
        QVERIFY(!GameRecord::Read(path));
        const QStringList texts{u"Start 未設定1を配置"_s, u"3R Hunter：Ammo(SRM2) 残弾 49"_s};
        QVERIFY(!GameRecord::Write(path, lines(texts)));
        QCOMPARE(contentOf(path), TextFile::EncodeLines(texts));
        const auto read = GameRecord::Read(path);
        QVERIFY(read);
        QCOMPARE(RecordTexts(*read), texts);
    }

    // Kept up to date as the game goes on, the file always holds the whole record as the
    // crash-safe writer would write it, whether lines were added, replaced or need UTF-8.
    void keptUpToDate_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("then");
        QTest::newRow("lines added") << QStringList{u"Start 未設定1を配置"_s}
                                     << QStringList{u"Start 未設定1を配置"_s, u"1R ターンを1Rへ"_s};
        QTest::newRow("newest replaced") << QStringList{u"Start 未設定1の向きを2へ"_s}
                                         << QStringList{u"Start 未設定1の向きを5へ"_s};
        QTest::newRow("added line needs UTF-8") << QStringList{u"Start 未設定1を配置"_s}
                                                << QStringList{u"Start 未設定1を配置"_s, u"Start 아틀라스を配置"_s};
        QTest::newRow("UTF-8 file grows")
            << QStringList{u"Start 아틀라스を配置"_s} << QStringList{u"Start 아틀라스を配置"_s, u"1R ターンを1Rへ"_s};
        QTest::newRow("record replaced") << QStringList{u"a"_s, u"b"_s} << QStringList{u"c"_s, u"d"_s, u"e"_s};
    }
    void keptUpToDate()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, then);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"autosave.record.txt"_s);
        GameRecord::RecordFile file;
        QVERIFY(!file.Keep(path, lines(first)));
        QCOMPARE(contentOf(path), TextFile::EncodeLines(first));
        QVERIFY(!file.Keep(path, lines(then)));
        QCOMPARE(TextFile::DecodeLines(contentOf(path)), then);
        QCOMPARE(RecordTexts(*GameRecord::Read(path)), then);
    }

    // A step changes the file where the record changed and nowhere else: the same file, its
    // bytes those of the whole record, whether a line was added, replaced or taken back.
    void changedInPlace_data()
    {
        QTest::addColumn<int>("drop");
        QTest::addColumn<QStringList>("add");
        QTest::newRow("merged press") << 1 << QStringList{u"Start 駒1の向きを6へ"_s};
        QTest::newRow("line added") << 0 << QStringList{u"1R ターンを1Rへ"_s};
        QTest::newRow("pressed back") << 1 << QStringList{};
        QTest::newRow("undo, redo") << 0 << QStringList{u"Start 取り消し：駒1の向きを6へ"_s, u"Start やり直し：x"_s};
        QTest::newRow("longer line") << 1 << QStringList{u"Start 駒1の向きを6へ、ねじりを3へ、熱を12へ"_s};
    }
    void changedInPlace()
    {
        QFETCH(int, drop);
        QFETCH(QStringList, add);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"autosave.record.txt"_s);
        QList<RecordLine> record = longRecord(500);
        GameRecord::RecordFile file;
        QVERIFY(!file.Keep(path, record));
        const ino_t inode = inodeOf(path);
        record.resize(record.size() - drop);
        for (const QString &line : add)
            record.append({line, 0});
        QVERIFY(!file.Keep(path, record));
        QCOMPARE(inodeOf(path), inode);
        QCOMPARE(contentOf(path), TextFile::EncodeLines(RecordTexts(record)));
    }

    // A restore brings a record whose line at the old record's end happens to be the newest one
    // kept: it is still another record, and the file holds it whole.
    void restoredRecordSharingTheNewestLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"autosave.record.txt"_s);
        GameRecord::RecordFile file;
        QVERIFY(!file.Keep(path, lines({u"Start 未設定1を配置"_s, u"1R ターンを1Rへ"_s})));
        const QList<RecordLine> restored =
            lines({u"Start 駒1を配置"_s, u"1R ターンを1Rへ"_s, u"1R 駒1の向きを3へ"_s, u"1R 盤面再現：game1.log"_s});
        QVERIFY(!file.Keep(path, restored));
        QCOMPARE(RecordTexts(*GameRecord::Read(path)), RecordTexts(restored));
    }

    // A link planted under the record's name, dangling or not, is replaced and never written
    // through; so is one put there after the file was written.
    void linkInPlaceOfTheRecord_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("afterFirstWrite");
        QTest::newRow("link to a file") << false << false;
        QTest::newRow("dangling link") << true << false;
        QTest::newRow("link put there between two steps") << false << true;
    }
    void linkInPlaceOfTheRecord()
    {
        QFETCH(bool, dangling);
        QFETCH(bool, afterFirstWrite);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString path = dir.filePath(u"autosave.record.txt"_s);
        const QString target = outside.filePath(u"elsewhere.txt"_s);
        const QByteArray theirs = "not the program's\n";
        if (!dangling) {
            QFile other(target);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(theirs);
        }
        GameRecord::RecordFile file;
        QList<RecordLine> record = longRecord(3);
        if (afterFirstWrite) {
            QVERIFY(!file.Keep(path, record));
            QVERIFY(QFile::remove(path));
            record.last().text = u"Start 駒3の向きを5へ"_s; // a merged press
        }
        QVERIFY(QFile::link(target, path));
        QVERIFY(!file.Keep(path, record));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(contentOf(path), TextFile::EncodeLines(RecordTexts(record)));
        if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(contentOf(target), theirs);
    }

    // A record says which log it belongs to, beside its bytes: read with another log it is set
    // aside, with its own or with none it reads as ever, and a file that says nothing reads too.
    void belongsToItsLog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"game1.record.txt"_s);
        const QByteArray log = "NO_MAP_FILE,3\r\n";
        const QByteArray other = "NO_MAP_FILE,4\r\n";
        const QList<RecordLine> record = lines({u"Start 未設定1を配置"_s});
        QVERIFY(!GameRecord::Write(path, record, GameRecord::LogId(log)));
        QCOMPARE(contentOf(path), TextFile::EncodeLines(RecordTexts(record))); // the bytes are the lines
        char value[128];
        if (::getxattr(QFile::encodeName(path).constData(), "user.gearhold.log", value, sizeof value) < 0)
            QSKIP("this file system keeps no extended attributes");
        using Found = GameRecord::ReadResult::Found;
        QCOMPARE(GameRecord::ReadFor(path, &log).found, Found::Lines);
        QCOMPARE(GameRecord::ReadFor(path, &other).found, Found::NotOfLog);
        QCOMPARE(GameRecord::ReadFor(path, nullptr).found, Found::Lines);
        QVERIFY(!GameRecord::Write(path, record)); // one that says nothing
        QCOMPARE(GameRecord::ReadFor(path, &other).found, Found::Lines);

        // The kept record follows its log step by step, also when only the log changed.
        GameRecord::RecordFile kept;
        QVERIFY(!kept.Keep(path, record, GameRecord::LogId(log)));
        QCOMPARE(GameRecord::ReadFor(path, &log).found, Found::Lines);
        QVERIFY(!kept.Keep(path, record, GameRecord::LogId(other)));
        QCOMPARE(GameRecord::ReadFor(path, &other).found, Found::Lines);
        QCOMPARE(GameRecord::ReadFor(path, &log).found, Found::NotOfLog);
        QVERIFY(!kept.Keep(path, record + lines({u"1R ターンを1Rへ"_s}), GameRecord::LogId(log)));
        QCOMPARE(GameRecord::ReadFor(path, &log).found, Found::Lines);
    }

    // Only a regular file is read: a FIFO or a folder in the record's place gives no record and
    // never holds the reader.
    void onlyRegularFilesRead()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(u"pipe.record.txt"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(GameRecord::ReadFor(fifo, nullptr).found, GameRecord::ReadResult::Found::None);
        QVERIFY(QDir(dir.path()).mkdir(u"folder.record.txt"_s));
        QCOMPARE(GameRecord::ReadFor(dir.filePath(u"folder.record.txt"_s), nullptr).found,
                 GameRecord::ReadResult::Found::None);
    }

    // A merged press on a record of 10 MB (403,000 lines) changes its newest line only: it
    // takes milliseconds where writing the file whole took about a second. Prints the figure.
    void mergedPressOfTenMegabytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"autosave.record.txt"_s);
        QList<RecordLine> record = longRecord(403000);
        GameRecord::RecordFile file;
        QVERIFY(!file.Keep(path, record, GameRecord::LogId("board")));
        QVERIFY(QFileInfo(path).size() >= 10'000'000);
        QList<double> ms;
        for (int press = 0; press < 21; ++press) {
            record.last().text = u"168R 駒24の向きを%1へ"_s.arg(press % 6 + 1);
            const QByteArray logId = GameRecord::LogId("board " + QByteArray::number(press));
            QElapsedTimer clock;
            clock.start();
            QVERIFY(!file.Keep(path, record, logId));
            ms << clock.nsecsElapsed() / 1e6;
        }
        qInfo("a merged press on a 10 MB record: %s ms (median, min–max of 21)", qPrintable(spread(ms)));
        QCOMPARE(RecordTexts(*GameRecord::Read(path)), RecordTexts(record));
        std::sort(ms.begin(), ms.end());
        // The fastest press shows what a press costs; a busy machine only adds to the others.
        QVERIFY2(ms.first() < 50 * kSlowerBuild, "a merged press rewrote more than its line");
    }
};

QTEST_GUILESS_MAIN(GameRecord_test)
#include "GameRecord_test.moc"
