// The record beside the board's logs, through the board window: a log and its record saved as
// a pair and checked as one at the restore, the autosave's record always the record, every
// earlier run's record kept with its log, no record written through a planted link, and no
// torn line left by a full disk.
#include "core/boardlog/Autosave.h"
#include "core/boardlog/GameRecord.h"
#include "core/common/TextFile.h"
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/FaultyFileSystem.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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
using Answer = MessageBoxSeam::Answer;

namespace {

QStringList recordOf(const BoardDriver &d)
{
    return RecordTexts(d.base.session.record());
}

QStringList linesIn(const QString &path)
{
    return TextFile::DecodeLines(ContentOf(path));
}

bool keepsAttributes(const QString &folder)
{
    const QString probe = folder + u"/probe"_s;
    WriteFile(probe, "x");
    const bool kept = ::setxattr(QFile::encodeName(probe).constData(), "user.probe", "1", 1, 0) == 0;
    QFile::remove(probe);
    return kept;
}

// Sets or clears the file's immutable flag: even root can then neither replace nor remove it.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

class frmMap_Record_test : public QObject {
    Q_OBJECT
private slots:
    // A restored record whose line at the end of the record before it equals that record's
    // newest line is still another record: the autosave's record is the record.
    void restoreSharingTheNewestLine()
    {
        BoardFixture f;
        f.place(0, QPoint(60, 80));
        f.button(u"cmdPlus"_s)->click();
        const QString autosaveRecord = GameRecord::PathFor(Autosave::PathIn(f.prog.path()));
        QCOMPARE(linesIn(autosaveRecord), recordOf(f));
        const QString log = f.logs.filePath(u"game1.log"_s);
        f.save(log);
        f.button(u"cmdPlus"_s)->click(); // the restore changes the board back
        const QStringList theirs{u"Start 駒1を配置"_s, u"1R ターンを1Rへ"_s, u"2R ターンを2Rへ"_s};
        QVERIFY(!GameRecord::Write(GameRecord::PathFor(log), RecordFromTexts(theirs)));
        f.restore(log, {std::nullopt});
        QCOMPARE(recordOf(f), theirs + QStringList{u"1R 盤面再現：game1.log"_s});
        QCOMPARE(linesIn(autosaveRecord), recordOf(f));
        // And it goes on with the steps after it.
        f.button(u"cmdPlus"_s)->click();
        QCOMPARE(linesIn(autosaveRecord), recordOf(f));
    }

    // A record that belongs to another log (a save stopped between its two renames leaves the
    // new record beside the old log) is set aside at the restore, with a line that says so.
    void recordOfAnotherLog()
    {
        BoardFixture f;
        if (!keepsAttributes(f.logs.path()))
            QSKIP("this file system keeps no extended attributes");
        f.place(0, QPoint(60, 80));
        const QString first = f.logs.filePath(u"game1.log"_s);
        f.save(first);
        f.button(u"cmdPlus"_s)->click();
        const QString second = f.logs.filePath(u"game2.log"_s);
        f.save(second);
        QVERIFY(QFile::remove(GameRecord::PathFor(first)));
        QVERIFY(QFile::rename(GameRecord::PathFor(second), GameRecord::PathFor(first)));

        BoardFixture g;
        g.restore(first, {std::nullopt});
        QCOMPARE(recordOf(g),
                 QStringList({GameRecord::NotOfLog(GameRecord::PathFor(first)), u"Start 盤面再現：game1.log"_s}));
    }

    // A save whose record cannot take the old record's place leaves the pair as it was: a new
    // log never stands beside an old record. A read-only record is replaced, as the question
    // said it would be.
    void recordThatCannotBeReplaced_data()
    {
        QTest::addColumn<bool>("immutable");
        QTest::newRow("read-only record") << false;
        QTest::newRow("record that cannot be replaced nor removed") << true;
    }
    void recordThatCannotBeReplaced()
    {
        QFETCH(bool, immutable);
        BoardFixture f;
        f.place(0, QPoint(60, 80));
        const QString log = f.logs.filePath(u"game1.log"_s);
        const QString record = GameRecord::PathFor(log);
        f.save(log);
        const QByteArray oldLog = ContentOf(log);
        const QByteArray oldRecord = ContentOf(record);
        if (immutable && !setImmutable(record, true))
            QSKIP("this file system keeps no immutable flag");
        if (!immutable)
            QVERIFY(QFile::setPermissions(record, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        f.button(u"cmdPlus"_s)->click();
        f.shown().clear();
        f.seams.messages.answers = {Answer::Ok};
        f.save(log);
        if (immutable)
            setImmutable(record, false);
        QCOMPARE(f.shown().size(), 2);
        if (immutable) {
            QVERIFY2(f.shown()[1].text.startsWith(u"行動記録を保存できませんでした。"_s),
                     qPrintable(f.shown()[1].text));
            QCOMPARE(ContentOf(log), oldLog);
            QCOMPARE(ContentOf(record), oldRecord);
        } else {
            QCOMPARE(f.shown()[1].text, u"盤面情報を記録しました。"_s);
            QCOMPARE(ContentOf(log), f.boardBytes());
            QCOMPARE(linesIn(record), recordOf(f));
        }
    }

    // A link planted as the record of a log or of the autosave, dangling or not, is replaced:
    // the file it names is neither written nor made.
    void linkAsRecord_data()
    {
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("game1.record.txt, a link to a file") << false << false;
        QTest::newRow("game1.record.txt, dangling") << false << true;
        QTest::newRow("autosave.record.txt, a link to a file") << true << false;
        QTest::newRow("autosave.record.txt, dangling") << true << true;
    }
    void linkAsRecord()
    {
        QFETCH(bool, autosave);
        QFETCH(bool, dangling);
        BoardFixture f;
        QTemporaryDir outside;
        const QString target = outside.filePath(u"elsewhere.txt"_s);
        const QByteArray theirs = "not the program's\r\n";
        if (!dangling)
            WriteFile(target, theirs);
        const QString log = f.logs.filePath(u"game1.log"_s);
        const QString record =
            autosave ? GameRecord::PathFor(Autosave::PathIn(f.prog.path())) : GameRecord::PathFor(log);
        QVERIFY(QFile::link(target, record));
        f.place(0, QPoint(60, 80));
        f.button(u"cmdPlus"_s)->click();
        if (!autosave) {
            f.seams.messages.answers = {Answer::Ok};
            f.save(log);
        }
        QVERIFY(!QFileInfo(record).isSymLink());
        QCOMPARE(linesIn(record), recordOf(f));
        if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(ContentOf(target), theirs);
    }

    // Every earlier run's board keeps its record: after runs in a row each autosave.prevN.log
    // has its autosave.prevN.record.txt, the record of that run, which says it is that log's.
    void recordsOfEarlierRuns()
    {
        QTemporaryDir prog;
        for (int run = 0; run < Autosave::kPreviousRuns + 2; ++run) {
            BoardDriver d(prog.path());
            d.place(run % kPieceCount, QPoint(60 + 10 * run, 80));
        }
        const QString autosave = Autosave::PathIn(prog.path());
        for (int age = 0; age <= Autosave::kPreviousRuns; ++age) {
            const QString log = age == 0 ? autosave : Autosave::PreviousPath(autosave, age);
            const int run = Autosave::kPreviousRuns + 1 - age;
            const QByteArray logBytes = ContentOf(log);
            const GameRecord::ReadResult read = GameRecord::ReadFor(GameRecord::PathFor(log), &logBytes);
            QCOMPARE(read.found, GameRecord::ReadResult::Found::Lines);
            QCOMPARE(RecordTexts(read.lines), QStringList{u"Start 未設定%1を配置"_s.arg(run + 1)});
        }
        QVERIFY(!QFileInfo::exists(GameRecord::PathFor(Autosave::PreviousPath(autosave, Autosave::kPreviousRuns + 1))));
    }

    // The record window with a record of 20,000 lines: it opens at once and a step adds its line
    // in milliseconds, where the list rebuilt whole took seconds. Prints the figures: the window's
    // opening and each step with the window open, from the press to the list painted, the
    // autosave's two files included; the same steps with the window closed beside them.
    void recordWindowOfTwentyThousandLines()
    {
        BoardFixture f;
        f.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.board));
        const QString log = f.logs.filePath(u"long.log"_s);
        f.save(log);
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << u"%1R 駒%2：Ammo(SRM2) 残弾 %3"_s.arg(i / 24 + 1).arg(i % 24 + 1).arg(i % 50);
        QVERIFY(TextFile::WriteLines(GameRecord::PathFor(log), lines));
        f.button(u"cmdPlus"_s)->click();
        f.restore(log, {std::nullopt});
        QCOMPARE(f.base.session.record().size(), 20001);

        const auto steps = [&f](int count) {
            QList<double> ms;
            for (int step = 0; step < count; ++step) {
                QElapsedTimer clock;
                clock.start();
                f.button(u"cmdPlus"_s)->click();
                QCoreApplication::processEvents(); // the list laid out and painted
                ms << clock.nsecsElapsed() / 1e6;
            }
            std::sort(ms.begin(), ms.end());
            return ms;
        };
        const QList<double> closed = steps(21);
        QElapsedTimer clock;
        clock.start();
        f.action(u"mnuRecord"_s)->trigger();
        auto *window = f.board.findChild<QWidget *>(u"frmRecord"_s);
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        const double opening = clock.nsecsElapsed() / 1e6;
        const QList<double> open = steps(21);
        const auto spread = [](const QList<double> &ms) {
            return u"%1 (%2–%3)"_s.arg(ms[ms.size() / 2], 0, 'f', 1)
                .arg(ms.first(), 0, 'f', 1)
                .arg(ms.last(), 0, 'f', 1);
        };
        qInfo("record window of 20000 lines: opening %.1f ms; a step %s ms with it open, %s ms with it closed "
              "(median, min–max of 21)",
              opening, qPrintable(spread(open)), qPrintable(spread(closed)));
        auto *list = window->findChild<QListView *>(u"lstRecord"_s);
        QCOMPARE(list->model()->rowCount(), f.base.session.record().size());
        QCOMPARE(list->model()->index(list->model()->rowCount() - 1, 0).data().toString(),
                 f.base.session.record().last().text);
        QVERIFY2(opening < 500 * kSlowerBuild, "the window took long to open");
        // The fastest step shows what a step costs; a busy machine only adds to the others (the
        // list rebuilt whole took over a second every time).
        QVERIFY2(open.first() < 20 * kSlowerBuild, "a step with the window open took long");
    }

    // A step written while the disk is full is taken back whole: once there is room again the
    // file holds the record, with no torn line in it.
    void fullDiskThenRoom()
    {
        if (!FaultyFileSystem::IsRoot())
            QSKIP("mounting a small file system needs root");
        FaultyFileSystem::TmpfsMount disk(u"64k"_s);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.errorString()));
        const QString path = disk.path() + u"/autosave.record.txt"_s;
        // Lines up to a little short of a page: the next line crosses into a block that is not there.
        QList<RecordLine> record;
        qsizetype size = 0;
        for (int i = 0; size < 4096 - 60; ++i) {
            record.append({u"Start 未設定%1の捻りを%2へ"_s.arg(i % 24 + 1).arg(i % 6 + 1), -1});
            size = TextFile::EncodeLines(RecordTexts(record)).size();
        }
        GameRecord::RecordFile file;
        QVERIFY(!file.Keep(path, record));
        const QByteArray before = ContentOf(path);
        QVERIFY(disk.fill());
        QList<RecordLine> grown = record;
        grown.append({u"Start 未設定1の捻りを1へ、未設定2の捻りを2へ、未設定3の捻りを3へ"_s, 0});
        QVERIFY(file.Keep(path, grown)); // told
        QCOMPARE(ContentOf(path), before);
        grown.last().text = u"Start 未設定1の捻りを4へ、未設定2の捻りを5へ、未設定3の捻りを6へ"_s; // a merged press
        QVERIFY(file.Keep(path, grown));
        QCOMPARE(ContentOf(path), before);
        QVERIFY(QFile::remove(disk.path() + u"/filler"_s));
        grown.append({u"1R ターンを1Rへ"_s, -1});
        QVERIFY(!file.Keep(path, grown));
        QCOMPARE(linesIn(path), RecordTexts(grown));
        QCOMPARE(ContentOf(path), TextFile::EncodeLines(RecordTexts(grown)));
    }
};

QTEST_MAIN(frmMap_Record_test)
#include "frmMap_Record_test.moc"
