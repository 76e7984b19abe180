#include "boardlog/Autosave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
};

QTEST_GUILESS_MAIN(Autosave_test)
#include "Autosave_test.moc"
