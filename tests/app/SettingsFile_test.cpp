/*
 * Checks how SettingsFile turns the first line of GHCF.ini into the working folder, and how it
 * writes that line back. DecideWorkingFolder returns the line as it was read when it names a
 * folder or pattern that lists a visible file; in the other cases tried here it falls back to the
 * program folder with a separator at its end. The tests lay out real folders under a temporary
 * root, put the settings file there and compare the answer as text. Overlong lines and a link
 * under the settings file's name are covered too.
 */
#include "core/common/FileLimits.h"
#include "core/common/SettingsFile.h"
#include "core/common/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class SettingsFile_test : public QObject {
    Q_OBJECT
private:
    // Opening for writing empties an existing file first. A failed open ends this helper but not
    // the test that called it.
    static void writeRaw(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void programFolderSeparator()
    {
        // The separator is added where it is missing and not doubled where it is there: both
        // spellings give "/opt/gh/".
        QCOMPARE(SettingsFile::ProgramFolderWithSeparator(u"/opt/gh"_s), u"/opt/gh/"_s);
        QCOMPARE(SettingsFile::ProgramFolderWithSeparator(u"/opt/gh/"_s), u"/opt/gh/"_s);
        // A root program folder gets no second separator before the file name.
        QCOMPARE(SettingsFile::ProgramFolderWithSeparator(u"/"_s), u"/"_s);
        QCOMPARE(SettingsFile::SettingsPath(u"/"_s), u"/GHCF.ini"_s);
    }

    // Each case: what the settings file holds (or none), what folders exist, the outcome.
    void decide_data()
    {
        // "$" in the content and in the expected value stands for the temporary root, filled in by
        // decide().
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected"); // "P" = program folder; "$maps" etc. relative to the temp dir
        QTest::newRow("no file") << false << QByteArray() << u"P"_s;
        QTest::newRow("empty file") << true << QByteArray() << u"P"_s;
        QTest::newRow("blank line") << true << QByteArray("    \r\n") << u"P"_s;
        QTest::newRow("missing folder") << true << QByteArray("$/nowhere/\r\n") << u"P"_s;
        QTest::newRow("empty folder") << true << QByteArray("$/empty/\r\n") << u"P"_s;
        // A hidden file does not make a folder count, and neither does a sub-folder in the next
        // row: a visible file is needed.
        QTest::newRow("folder with only a hidden file") << true << QByteArray("$/hidden/\r\n") << u"P"_s;
        QTest::newRow("folder with only a sub-folder") << true << QByteArray("$/nested/\r\n") << u"P"_s;
        QTest::newRow("folder with a file") << true << QByteArray("$/maps/\r\n") << u"$/maps/"_s;
        QTest::newRow("pattern listing a file") << true << QByteArray("$/maps/*.jpg\r\n") << u"$/maps/*.jpg"_s;
        QTest::newRow("pattern listing nothing") << true << QByteArray("$/maps/*.png\r\n") << u"P"_s;
        // Without the separator the last part is looked up as a file's name. "maps" is a folder,
        // so no file is listed.
        QTest::newRow("folder without separator is no file") << true << QByteArray("$/maps\r\n") << u"P"_s;
        // The second line names a folder that would count, which shows that the search does not go
        // on past the first.
        QTest::newRow("only the first line counts") << true << QByteArray("$/empty/\r\n$/maps/\r\n") << u"P"_s;
        // The two spaces at the end stay part of the pattern, so "*.jpg  " does not match
        // forest.jpg.
        QTest::newRow("untrimmed as read") << true << QByteArray("$/maps/*.jpg  \r\n") << u"P"_s;
        QTest::newRow("LF only") << true << QByteArray("$/maps/\n") << u"$/maps/"_s;
        // The length is needed, since the text would otherwise end at the zero byte: 8 bytes of
        // path and 2 of line end make 10.
        QTest::newRow("a zero byte in the folder") << true << QByteArray("$/ma\0ps/\r\n", 10) << u"P"_s;
        QTest::newRow("pattern with an unclosed bracket") << true << QByteArray("$/maps/[f*\r\n") << u"P"_s;
    }
    void decide()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);

        QTemporaryDir root;
        const QString base = root.path();
        QDir(base).mkpath(u"prog"_s);
        QDir(base).mkpath(u"empty"_s);
        QDir(base).mkpath(u"hidden"_s);
        QDir(base).mkpath(u"nested/sub"_s);
        QDir(base).mkpath(u"maps"_s);
        writeRaw(base + u"/maps/forest.jpg"_s, "x");
        // The leading dot is what makes the file hidden on Unix.
        writeRaw(base + u"/hidden/.secret"_s, "x");

        const QString prog = base + u"/prog"_s;
        if (fileExists)
            writeRaw(prog + u"/GHCF.ini"_s, content.replace("$", base.toUtf8()));
        const QString want = expected == u"P" ? prog + u'/' : QString(expected).replace(u'$', base);
        QTest::failOnWarning(QRegularExpression(u".*"_s)); // the decision prints nothing
        QCOMPARE(SettingsFile::DecideWorkingFolder(prog), want);
    }

    void settingsPathThatIsAFolderCountsAsMissing()
    {
        QTemporaryDir root;
        // Makes a folder named GHCF.ini, so the path exists but cannot be read as a file.
        QDir(root.path()).mkpath(u"GHCF.ini"_s);
        QCOMPARE(SettingsFile::DecideWorkingFolder(root.path()), root.path() + u'/');
    }

    void japaneseFolderInCp932()
    {
        QTemporaryDir root;
        const QString maps = root.path() + u"/地図"_s;
        QDir().mkpath(maps);
        writeRaw(maps + u"/森.jpg"_s, "x");
        // The name goes through TextFile's encoding on its way to disk, so the reader has to
        // decode it before it can find the folder.
        QVERIFY(TextFile::WriteLines(root.path() + u"/GHCF.ini"_s, {maps + u'/'}));
        QCOMPARE(SettingsFile::DecideWorkingFolder(root.path()), maps + u'/');
    }

    void firstLineLongerThanAPath_data()
    {
        // The line end is not counted in the length, and the limit itself is still allowed.
        QTest::addColumn<qint64>("length"); // bytes of the first line, a folder padded with "/"
        QTest::addColumn<bool>("counts");
        QTest::newRow("as long as a path can be") << FileLimits::kSettingsLineBytes << true;
        QTest::newRow("one byte longer") << FileLimits::kSettingsLineBytes + 1 << false;
        QTest::newRow("100 MB without a line end") << (qint64(100) << 20) << false;
    }
    // A first line no path can be is no folder: the program folder, at once and with no
    // warning printed, however long the line.
    void firstLineLongerThanAPath()
    {
        QFETCH(qint64, length);
        QFETCH(bool, counts);
        QTemporaryDir root;
        QDir(root.path()).mkpath(u"maps"_s);
        writeRaw(root.path() + u"/maps/forest.jpg"_s, "x");
        const QByteArray folder = (root.path() + u"/maps/"_s).toUtf8();
        QFile f(root.path() + u"/GHCF.ini"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (length <= 1 << 20) {
            // Repeated separators name the same folder on Unix, so the padded path still lists
            // forest.jpg. A folder of 20 bytes and a length of 100 would get 80 more slashes.
            f.write(folder + QByteArray(length - folder.size(), '/') + "\r\n");
        } else {
            f.write(folder);
            QVERIFY(f.resize(length)); // the rest a run of zero bytes, sparse
        }
        f.close();

        // The handler is a plain function pointer, so its lambda can capture nothing and needs a
        // static counter. That counter outlives a row and is therefore set back to 0 each time.
        static int warnings = 0;
        warnings = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++warnings; });
        QElapsedTimer took;
        took.start();
        const QString decided = SettingsFile::DecideWorkingFolder(root.path());
        const qint64 ms = took.elapsed();
        // The old handler goes back before the first check, because a failing check returns at
        // once and would leave the counting handler installed for later tests.
        qInstallMessageHandler(previous);
        QCOMPARE(warnings, 0);
        QVERIFY2(ms < 500, qPrintable(QString::number(ms)));
        // A line that counts comes back at its full length, padding included, so the path is not
        // shortened on the way.
        if (counts)
            QCOMPARE(decided.toUtf8().size(), length);
        else
            QCOMPARE(decided, root.path() + u'/');
    }

    // A link planted under the settings file's name is replaced by the file, its target left
    // as it was.
    void plantedLinkReplaced()
    {
        QTemporaryDir root;
        // The target lies in a second folder, outside the one Write is given.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(u"profile"_s);
        writeRaw(target, "export PATH\n");
        QVERIFY(QFile::link(target, root.path() + u"/GHCF.ini"_s));
        QString error;
        QVERIFY2(SettingsFile::Write(root.path(), u"/maps/"_s, &error), qPrintable(error));
        QFile t(target);
        // Had the write followed the link, "/maps/" would now stand in the target.
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("export PATH\n"));
        QVERIFY(!QFileInfo(root.path() + u"/GHCF.ini"_s).isSymLink());
        QFile f(root.path() + u"/GHCF.ini"_s);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("/maps/\r\n"));
    }

    void writeHoldsExactlyOneLine()
    {
        QTemporaryDir root;
        QString error;
        QVERIFY(SettingsFile::Write(root.path(), u"/first/"_s, &error));
        // The second line takes 4 bytes with its end, the first took 9, so any rest of the older
        // text would show. "//" is also kept as given, not reduced to one separator.
        QVERIFY(SettingsFile::Write(root.path(), u"//"_s, &error));
        QFile f(root.path() + u"/GHCF.ini"_s);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("//\r\n"));
    }
};

QTEST_GUILESS_MAIN(SettingsFile_test)
#include "SettingsFile_test.moc"
