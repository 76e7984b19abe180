/*
 * Checks how ProgramFolder::Choose picks the folder the program works in: the executable's own
 * when it is writable, otherwise a data folder that receives the examples it lacks. Tests of
 * Choose build a fresh temporary root, fill an executable's folder, and hand over that folder, the
 * writable flag and the data folder. They then compare the returned folder, copied names and
 * message, in many cases also with what is on disk. Since no root is shared, the tests can run in
 * any order.
 */
#include "core/common/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Writability is a fact handed in, never a permission of the test's folders: run as root
// every folder is writable, and the installed case must be tested all the same.
class ProgramFolder_test : public QObject {
    Q_OBJECT
private:
    // Replaces whatever the file held. A failed check here returns from this helper alone: the
    // test is marked as failed, but its remaining lines still run.
    static void writeRaw(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as empty, so a missing copy shows up as a mismatch
    // against the non-empty bytes a test expects.
    static QByteArray readRaw(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // An executable's folder as the install leaves it: the program's examples beside it.
    static QString executableFolder(const QTemporaryDir &root)
    {
        const QString exe = root.path() + u"/lib/gearhold"_s;
        QDir().mkpath(exe);
        writeRaw(exe + u"/GHUD.txt"_s, "\"catalogue\"\r\n");
        // The length is given because the bytes are no text: FF, D8 and the three letters make 5.
        writeRaw(exe + u"/map_hex.jpg"_s, QByteArray("\xFF\xD8map", 5));
        return exe;
    }

    // Hidden entries and folders are listed too, so a leftover of a copy shows up under a dot name
    // as well. Sorting by name lets the tests compare against a fixed list.
    static QStringList namesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void examplesAreTheCatalogueAndTheMap()
    {
        // The order counts as well: the lists of copied names below are compared in this same
        // order.
        QCOMPARE(ProgramFolder::ExampleFileNames(), (QStringList{u"GHUD.txt"_s, u"map_hex.jpg"_s}));
    }

    void writableFolderIsTheProgramFolderAndNothingIsCopied()
    {
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        const QString data = root.path() + u"/home/.local/share/gearhold"_s;
        const ProgramFolder::Choice choice = ProgramFolder::Choose({exe, true, data});
        QCOMPARE(choice.folder, exe);
        QVERIFY(choice.copied.isEmpty());
        QVERIFY(choice.message.isEmpty());
        // Looks at the topmost missing parent, so a data path made even in part would be noticed.
        QVERIFY(!QFileInfo::exists(root.path() + u"/home"_s));
        QCOMPARE(namesIn(exe), (QStringList{u"GHUD.txt"_s, u"map_hex.jpg"_s}));
    }

    void notWritableMakesTheDataFolderWithTheExamples()
    {
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        const QString data = root.path() + u"/home/.local/share/gearhold"_s;
        const ProgramFolder::Choice choice = ProgramFolder::Choose({exe, false, data});
        QCOMPARE(choice.folder, data);
        QVERIFY(choice.message.isEmpty());
        QCOMPARE(choice.copied, (QStringList{u"GHUD.txt"_s, u"map_hex.jpg"_s}));
        QCOMPARE(readRaw(data + u"/GHUD.txt"_s), QByteArray("\"catalogue\"\r\n"));
        QCOMPARE(readRaw(data + u"/map_hex.jpg"_s), QByteArray("\xFF\xD8map", 5));
        // Only the examples: no temporary file of the copy is left behind.
        QCOMPARE(namesIn(data), (QStringList{u"GHUD.txt"_s, u"map_hex.jpg"_s}));
    }

    void aTrailingSeparatorStillGivesTheBareFolder()
    {
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        const QString data = root.path() + u"/data"_s;
        // The data folder goes in as ".../data/" and must come back as ".../data", because the
        // result is compared as text and not as a place on disk.
        QCOMPARE(ProgramFolder::Choose({exe, false, data + u'/'}).folder, data);
    }

    void secondStartCopiesNothing()
    {
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        const QString data = root.path() + u"/data"_s;
        // The first start makes the folder and copies both examples; its result is not needed. The
        // second call then finds both names taken, which is no failure and gives no message.
        ProgramFolder::Choose({exe, false, data});
        const ProgramFolder::Choice again = ProgramFolder::Choose({exe, false, data});
        QCOMPARE(again.folder, data);
        QVERIFY(again.copied.isEmpty());
        QVERIFY(again.message.isEmpty());
    }

    // The user's own catalogue, under the exact name or another letter case, is theirs.
    void usersOwnFilesAreKept_data()
    {
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QStringList>("expectedCopies");
        QTest::newRow("own catalogue") << u"GHUD.txt"_s << QStringList{u"map_hex.jpg"_s};
        // Where the file system tells letter case apart, "ghud.txt" and "GHUD.txt" could stand
        // side by side. The names must therefore be matched without regard to case, or the user
        // would end up with two catalogues.
        QTest::newRow("own catalogue in small letters") << u"ghud.txt"_s << QStringList{u"map_hex.jpg"_s};
        QTest::newRow("own map") << u"MAP_HEX.JPG"_s << QStringList{u"GHUD.txt"_s};
        QTest::newRow("some other file") << u"notes.txt"_s << QStringList{u"GHUD.txt"_s, u"map_hex.jpg"_s};
    }
    void usersOwnFilesAreKept()
    {
        QFETCH(QString, ownName);
        QFETCH(QStringList, expectedCopies);
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        const QString data = root.path() + u"/data"_s;
        QDir().mkpath(data);
        writeRaw(data + u'/' + ownName, "\"mine\"\r\n");
        // A settings file already in the data folder is no example, so it must come through
        // unchanged and never appear among the copies.
        writeRaw(data + u"/GHCF.ini"_s, "/maps/\r\n");

        const ProgramFolder::Choice choice = ProgramFolder::Choose({exe, false, data});
        QCOMPARE(choice.folder, data);
        QCOMPARE(choice.copied, expectedCopies);
        QVERIFY(choice.message.isEmpty());
        // An unchanged list of copies would not show an overwrite, so the user's bytes are read
        // back too.
        QCOMPARE(readRaw(data + u'/' + ownName), QByteArray("\"mine\"\r\n"));
        QCOMPARE(readRaw(data + u"/GHCF.ini"_s), QByteArray("/maps/\r\n"));
    }

    void examplesMissingBesideTheProgramAreSkipped()
    {
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        // An example absent from the source is passed over without a message, unlike one that is
        // there but fails to copy.
        QVERIFY(QFile::remove(exe + u"/map_hex.jpg"_s));
        const QString data = root.path() + u"/data"_s;
        const ProgramFolder::Choice choice = ProgramFolder::Choose({exe, false, data});
        QCOMPARE(choice.folder, data);
        QCOMPARE(choice.copied, QStringList{u"GHUD.txt"_s});
        QVERIFY(choice.message.isEmpty());
    }

    // A path through an ordinary file cannot become a folder, whoever runs the test.
    void dataFolderThatCannotBeMade_data()
    {
        // "$" stands for the temporary root, whose path is not known until the test runs.
        QTest::addColumn<QString>("blocked");
        QTest::newRow("a file in the way above it") << u"$/home/.local/share/gearhold"_s;
        QTest::newRow("a file under its name") << u"$/home"_s;
        QTest::newRow("no data folder known") << QString();
    }
    void dataFolderThatCannotBeMade()
    {
        QFETCH(QString, blocked);
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        // This file takes the place of the folder "home". It blocks the first row as a parent and
        // the second as the data folder itself; the third row has an empty path and does not
        // depend on it.
        writeRaw(root.path() + u"/home"_s, "a file, not a folder");
        // replace() changes the string it is called on, so it works on a copy. The empty row stays
        // empty, and the message then begins with empty brackets 「」.
        const QString data = QString(blocked).replace(u'$', root.path());

        const ProgramFolder::Choice choice = ProgramFolder::Choose({exe, false, data});
        // The examples can still be read where they are; the user is told what is lost.
        QCOMPARE(choice.folder, exe);
        QVERIFY(choice.copied.isEmpty());
        QVERIFY(choice.message.startsWith(u"データフォルダ「"_s + data + u"」を作成できませんでした。"_s));
        QVERIFY(choice.message.contains(exe));
        QVERIFY(choice.message.contains(u"フォルダ設定と盤面の自動保存は残せません"_s));
        // The file in the way must not be removed or emptied to make room for the folder.
        QCOMPARE(readRaw(root.path() + u"/home"_s), QByteArray("a file, not a folder"));
        QCOMPARE(namesIn(exe), (QStringList{u"GHUD.txt"_s, u"map_hex.jpg"_s}));
    }

    // A folder under an example's name is not the user's file, yet cannot be written over:
    // the program still starts in the data folder and says which example is missing.
    void exampleThatCannotBeCopiedIsTold()
    {
        QTemporaryDir root;
        const QString exe = executableFolder(root);
        const QString data = root.path() + u"/data"_s;
        // The folder takes the map's name, so the catalogue is copied and the map is not: one
        // failure does not stop the other copy.
        QDir().mkpath(data + u"/map_hex.jpg"_s);
        const ProgramFolder::Choice choice = ProgramFolder::Choose({exe, false, data});
        QCOMPARE(choice.folder, data);
        QCOMPARE(choice.copied, QStringList{u"GHUD.txt"_s});
        // The message names the data folder, then the example on a line of its own. What follows
        // the colon is the reason, which is left unchecked.
        QVERIFY(choice.message.startsWith(u"見本のファイルをデータフォルダ「"_s + data +
                                          u"」に写せませんでした。\n「map_hex.jpg」："_s));
        QVERIFY(QFileInfo(data + u"/map_hex.jpg"_s).isDir());
    }

    // The path must be a folder as well as writable: the file made below can be written by its
    // owner, yet must be refused.
    void writableMeansAnExistingFolder()
    {
        QTemporaryDir root;
        QVERIFY(ProgramFolder::IsWritable(root.path()));
        QVERIFY(!ProgramFolder::IsWritable(root.path() + u"/missing"_s));
        writeRaw(root.path() + u"/file"_s, "x");
        QVERIFY(!ProgramFolder::IsWritable(root.path() + u"/file"_s));
    }
};

// No window is needed, so the tests run without a display. The class is declared in a .cpp file,
// which is why its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(ProgramFolder_test)
#include "ProgramFolder_test.moc"
