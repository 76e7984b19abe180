#include "core/boardlog/Autosave.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One run of the program: a fresh autosave that writes one changed board into the folder.
void oneRun(const QString &folder, const QByteArray &board)
{
    Autosave run;
    run.SetBaseline("start\r\n");
    QVERIFY(!run.KeepIn(folder, board));
}

} // namespace

class Autosave_test : public QObject {
    Q_OBJECT
private slots:
    void path()
    {
        QCOMPARE(Autosave::FileName(), u"autosave.log"_s);
        QCOMPARE(Autosave::PathIn(u"/opt/gh"_s), u"/opt/gh/autosave.log"_s);
        QCOMPARE(Autosave::PathIn(u"/opt/gh/"_s), u"/opt/gh/autosave.log"_s);
    }

    void decision_data()
    {
        QTest::addColumn<QByteArray>("last"); // baseline or last written
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("write");
        QTest::newRow("same content") << QByteArray("NO_MAP_FILE,0\r\n") << QByteArray("NO_MAP_FILE,0\r\n") << false;
        QTest::newRow("changed") << QByteArray("NO_MAP_FILE,0\r\n") << QByteArray("NO_MAP_FILE,1\r\n") << true;
        QTest::newRow("nothing remembered") << QByteArray() << QByteArray("NO_MAP_FILE,0\r\n") << true;
    }
    void decision()
    {
        QFETCH(QByteArray, last);
        QFETCH(QByteArray, next);
        QFETCH(bool, write);
        Autosave baseline;
        baseline.SetBaseline(last);
        QCOMPARE(baseline.NeedsWrite(next), write);
        Autosave written;
        written.Written(last);
        QCOMPARE(written.NeedsWrite(next), write);
    }

    // Written when changed, skipped when not: an old file is left alone by a skip.
    void keepWritesOnlyChanges()
    {
        QTemporaryDir dir;
        const QString path = Autosave::PathIn(dir.path());
        Autosave a;
        a.SetBaseline("start\r\n");
        QVERIFY(!a.Keep(path, "start\r\n"));
        QVERIFY(!QFile::exists(path)); // the baseline is no change

        QVERIFY(!a.Keep(path, "one\r\n"));
        QCOMPARE(contentOf(path), QByteArray("one\r\n"));
        QVERIFY(!a.Keep(path, "two\r\n"));
        QCOMPARE(contentOf(path), QByteArray("two\r\n"));

        // Someone else writes the file: unchanged board content does not write again.
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("other\r\n");
        other.close();
        QVERIFY(!a.Keep(path, "two\r\n"));
        QCOMPARE(contentOf(path), QByteArray("other\r\n"));
    }

    // The first write of a run keeps the previous run's file aside, once: a board changed by
    // mistake before the crashed game was restored does not take that game with it.
    void previousRunKeptAside()
    {
        QTemporaryDir dir;
        const QString path = Autosave::PathIn(dir.path());
        const QString aside = dir.filePath(u"autosave.prev.log"_s);
        QFile crashed(path);
        QVERIFY(crashed.open(QIODevice::WriteOnly));
        crashed.write("crashed game\r\n");
        crashed.close();

        Autosave a;
        a.SetBaseline("start\r\n");
        QVERIFY(!a.Keep(path, "start\r\n"));
        QVERIFY(!QFile::exists(aside)); // nothing written, nothing moved
        QVERIFY(!a.Keep(path, "one\r\n"));
        QCOMPARE(contentOf(aside), QByteArray("crashed game\r\n"));
        QCOMPARE(contentOf(path), QByteArray("one\r\n"));
        QVERIFY(!a.Keep(path, "two\r\n"));
        QCOMPARE(contentOf(aside), QByteArray("crashed game\r\n")); // once per run
        QCOMPARE(contentOf(path), QByteArray("two\r\n"));
    }

    // A failing write is told once per run, names the file and the reason, and is tried again
    // at the next change, which succeeds once the obstacle is gone.
    void failureToldOnce()
    {
        QTemporaryDir dir;
        const QString path = Autosave::PathIn(dir.path());
        QVERIFY(QDir(dir.path()).mkpath(u"autosave.log/inner"_s));
        Autosave a;
        const std::optional<BoardLogMessage> first = a.Keep(path, "one\r\n");
        QVERIFY(first);
        QCOMPARE(first->kind, BoardLogMessage::Kind::Warning);
        QCOMPARE(first->title, u"自動保存"_s);
        QVERIFY2(first->text.startsWith(u"盤面を自動保存できませんでした。\n"_s + path + u"\n理由："_s),
                 qPrintable(first->text));
        QVERIFY(!a.Keep(path, "two\r\n"));
        QVERIFY(a.NeedsWrite("two\r\n")); // not taken as written

        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(!a.Keep(path, "two\r\n"));
        QCOMPARE(contentOf(path), QByteArray("two\r\n"));
    }

    // Each run's board is kept for five more runs, under names a list sorted by name shows
    // newest first, so a crashed game survives a few quick restarts.
    void fivePreviousRuns()
    {
        QTemporaryDir dir;
        for (int run = 1; run <= 8; ++run)
            oneRun(dir.path(), "run " + QByteArray::number(run) + "\r\n");
        const QString path = Autosave::PathIn(dir.path());
        QCOMPARE(contentOf(path), QByteArray("run 8\r\n"));
        for (int age = 1; age <= Autosave::kPreviousRuns; ++age)
            QCOMPARE(contentOf(Autosave::PreviousPath(path, age)), "run " + QByteArray::number(8 - age) + "\r\n");
        QCOMPARE(QDir(dir.path()).entryList({u"*.log"_s}, QDir::Files, QDir::Name),
                 (QStringList{u"autosave.log"_s, u"autosave.prev.log"_s, u"autosave.prev2.log"_s,
                              u"autosave.prev3.log"_s, u"autosave.prev4.log"_s, u"autosave.prev5.log"_s}));
    }

    // A second program in the folder while the first holds its autosave: its board goes to a
    // name of its own, it says so once, and the first's files stay as they are.
    void secondInstanceKeepsItsOwn()
    {
        QTemporaryDir dir;
        const QString usual = Autosave::PathIn(dir.path());
        writeFile(usual, "previous game\r\n");
        Autosave first;
        QVERIFY(!first.KeepIn(dir.path(), "first 1\r\n"));
        QCOMPARE(first.ClaimedPath(), usual);
        const QByteArray previous = contentOf(Autosave::PreviousPath(usual, 1));
        QCOMPARE(previous, QByteArray("previous game\r\n"));

        Autosave second;
        const std::optional<BoardLogMessage> told = second.KeepIn(dir.path(), "second 1\r\n");
        QVERIFY(told);
        QCOMPARE(told->kind, BoardLogMessage::Kind::Information);
        QCOMPARE(told->title, u"自動保存"_s);
        QVERIFY2(told->text.contains(u"autosave.2.log"_s) && told->text.contains(u"autosave.log"_s),
                 qPrintable(told->text));
        QCOMPARE(second.ClaimedPath(), dir.filePath(u"autosave.2.log"_s));
        QVERIFY(!second.KeepIn(dir.path(), "second 2\r\n")); // said once
        QCOMPARE(contentOf(second.ClaimedPath()), QByteArray("second 2\r\n"));

        QCOMPARE(contentOf(usual), QByteArray("first 1\r\n"));
        QCOMPARE(contentOf(Autosave::PreviousPath(usual, 1)), previous);
        QVERIFY(!QFile::exists(Autosave::PreviousPath(usual, 2)));
        QVERIFY(!first.KeepIn(dir.path(), "first 2\r\n"));
        QCOMPARE(contentOf(usual), QByteArray("first 2\r\n"));
        QCOMPARE(contentOf(second.ClaimedPath()), QByteArray("second 2\r\n"));
    }

    // A lock left by a program that died without freeing it (a crash) does not count.
    void staleLockDoesNotBlock()
    {
        QTemporaryDir dir;
        const QString usual = Autosave::PathIn(dir.path());
        const pid_t child = fork();
        if (child == 0) {
            QLockFile lock(usual + u".lock"_s);
            _exit(lock.tryLock(0) ? 0 : 1); // ends holding it, as a crash would
        }
        int status = -1;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(usual + u".lock"_s));

        Autosave next;
        QVERIFY(!next.KeepIn(dir.path(), "after the crash\r\n"));
        QCOMPARE(next.ClaimedPath(), usual);
        QCOMPARE(contentOf(usual), QByteArray("after the crash\r\n"));
    }

    // A link planted under the autosave's name is replaced by the file; its target is never
    // written, also when it was the previous run's file.
    void plantedLinkReplaced()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(u"profile"_s);
        writeFile(target, "export PATH\n");
        const QString usual = Autosave::PathIn(dir.path());
        QVERIFY(QFile::link(target, usual));
        QVERIFY(QFile::link(target, Autosave::PreviousPath(usual, 1)));
        oneRun(dir.path(), "board\r\n");
        oneRun(dir.path(), "board 2\r\n");
        QCOMPARE(contentOf(target), QByteArray("export PATH\n"));
        QVERIFY(!QFileInfo(usual).isSymLink());
        QCOMPARE(contentOf(usual), QByteArray("board 2\r\n"));
        QVERIFY(!QFileInfo(Autosave::PreviousPath(usual, 1)).isSymLink());
        QCOMPARE(contentOf(Autosave::PreviousPath(usual, 1)), QByteArray("board\r\n"));
    }
};

QTEST_GUILESS_MAIN(Autosave_test)
#include "Autosave_test.moc"
