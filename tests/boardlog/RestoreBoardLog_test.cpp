/*
 * Checks RestoreBoardLog without opening a window: its fixed messages, the reading of a log, and
 * the search for the map picture that a log names. The slots that work from a table come in pairs:
 * a slot ending in _data fills the table, and Qt Test then runs its partner once per row, which
 * fetches the cells by column name and type. Rows share no state. Where files are needed, the slot
 * builds its own temporary folders, and these are removed when it returns.
 */
#include "core/boardlog/RestoreBoardLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Makes the struct known to the meta-type system, through which Qt Test stores the cells of a
// table.
Q_DECLARE_METATYPE(BoardLogMessage)

class RestoreBoardLog_test : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        using Kind = BoardLogMessage::Kind;
        // The message is made while the table is filled, so messages() compares two finished
        // values and need not know which function gave the first.
        QTest::addColumn<BoardLogMessage>("message");
        QTest::addColumn<BoardLogMessage>("expected");
        QTest::newRow("cancelled") << RestoreBoardLog::Cancelled()
                                   << BoardLogMessage{u"盤面ログファイルの読込を中止しました。"_s, u"GHMW"_s,
                                                      Kind::Information};
        QTest::newRow("empty name") << RestoreBoardLog::EmptyName()
                                    << BoardLogMessage{u"盤面ログファイルが選択されていません。"_s,
                                                       u"盤面ログファイル選択"_s, Kind::Warning};
        QTest::newRow("missing file") << RestoreBoardLog::MissingFile()
                                      << BoardLogMessage{u"ログファイルが存在しません。盤面を読み込めません。"_s,
                                                         u"ログファイル読込"_s, Kind::Information};
        QTest::newRow("ask for map") << RestoreBoardLog::AskForMap()
                                     << BoardLogMessage{u"マップファイルを指定して下さい。"_s, u"盤面再現"_s,
                                                        Kind::Information};
        QTest::newRow("aborted") << RestoreBoardLog::Aborted()
                                 << BoardLogMessage{u"盤面再現処理を中断しました。"_s, u"盤面再現"_s,
                                                    Kind::Information};
    }
    void messages()
    {
        QFETCH(BoardLogMessage, message);
        QFETCH(BoardLogMessage, expected);
        // Comparing field by field makes a failure name the field that differs.
        QCOMPARE(message.text, expected.text);
        QCOMPARE(message.title, expected.title);
        QCOMPARE(int(message.kind), int(expected.kind));
    }

    void dialogTitle() { QCOMPARE(RestoreBoardLog::DialogTitle(), u"盤面ログファイル選択"_s); }

    // The users' CP932 file reads whole.
    void readsFixture()
    {
        // GH_TEST_DATA has to be a string literal, because it is joined to the file name at
        // compile time.
        const RestoreBoardLog::ReadResult r = RestoreBoardLog::Read(QStringLiteral(GH_TEST_DATA "/board_cp932.log"));
        QVERIFY(!r.refused);
        // QVERIFY leaves the slot when it fails, so the log is dereferenced below only if there is
        // one.
        QVERIFY(r.log);
        QCOMPARE(r.log->headers.size(), 1);
        QCOMPARE(r.log->pieces.size(), 3);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("content"); // nothing: the path is a folder
        QTest::addColumn<QString>("head");
        QTest::newRow("faulty line")
            << QByteArray("NO_MAP_FILE,0\r\n\r\n7,abc\r\n")
            << u"盤面ログファイルの3行目の第2項目「駒の位置（上）」が数値ではありません（「abc」）。\n"
               u"盤面は変更していません。"_s;
        // Only the first line of this text is fixed here; refused() checks the closing sentence,
        // and what stands between is left open.
        QTest::newRow("unreadable") << QByteArray() << u"盤面ログファイルを読み込めませんでした。\n"_s;
    }
    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, head);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"board.log"_s);
        if (content.isEmpty()) {
            // A folder under the log's name exists but cannot be opened as a file, whatever rights
            // the user running the test has.
            QVERIFY(QDir(dir.path()).mkdir(u"board.log"_s));
        } else {
            // The file object ends with this block, which flushes and closes it before Read()
            // opens the same path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const RestoreBoardLog::ReadResult r = RestoreBoardLog::Read(path);
        // A refusal comes without a log, the reverse of what readsFixture() expects.
        QVERIFY(!r.log);
        QVERIFY(r.refused);
        QCOMPARE(r.refused->kind, BoardLogMessage::Kind::Error);
        QCOMPARE(r.refused->title, u"ログファイル読込"_s);
        QVERIFY2(r.refused->text.startsWith(head), qPrintable(r.refused->text));
        QVERIFY(r.refused->text.endsWith(u"盤面は変更していません。"_s));
    }

    void onThisSystem_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<bool>("expected");
        // With "/" as the only drive, the first five rows differ in the map text alone.
        const QStringList root{u"/"_s};
        QTest::newRow("absolute path") << u"/home/p/maps/forest.jpg"_s << root << true;
        QTest::newRow("drive letter") << u"C:\\maps\\forest.jpg"_s << root << false;
        QTest::newRow("relative") << u"maps/forest.jpg"_s << root << false;
        QTest::newRow("bare name") << u"forest.jpg"_s << root << false;
        QTest::newRow("NO_MAP_FILE") << u"NO_MAP_FILE"_s << root << false;
        // The path has to lie under one of the listed folders: "/media/usb" covers it,
        // "/media/cd/" does not. The entries appear with and without a slash at the end.
        QTest::newRow("volume present") << u"/media/usb/forest.jpg"_s << QStringList{u"/media/usb"_s} << true;
        QTest::newRow("volume absent") << u"/media/usb/forest.jpg"_s << QStringList{u"/media/cd/"_s} << false;
    }
    void onThisSystem()
    {
        QFETCH(QString, map);
        QFETCH(QStringList, drives);
        QFETCH(bool, expected);
        QCOMPARE(RestoreBoardLog::OnThisSystem(map, drives), expected);
    }

    void bareName_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive letter") << u"C:\\games\\maps\\forest.jpg"_s << u"forest.jpg"_s;
        QTest::newRow("slashes") << u"/home/p/forest.jpg"_s << u"forest.jpg"_s;
        QTest::newRow("mixed, slash last") << u"D:\\maps/sub/a.jpg"_s << u"a.jpg"_s;
        // The cut comes after the last separator of either kind. Cutting at the last slash alone
        // would leave "sub\b.jpg" here.
        QTest::newRow("mixed, backslash last") << u"/maps/sub\\b.jpg"_s << u"b.jpg"_s;
        QTest::newRow("no folder") << u"forest.jpg"_s << u"forest.jpg"_s;
        // Nothing follows the last separator, so the name is empty.
        QTest::newRow("folder only") << u"C:\\maps\\"_s << QString();
    }
    void bareName()
    {
        QFETCH(QString, map);
        QFETCH(QString, expected);
        QCOMPARE(RestoreBoardLog::BareName(map), expected);
    }

    void mapCandidates_data()
    {
        QTest::addColumn<QString>("stored"); // "<maps>" and "<work>" stand for the two folders
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("stored path") << u"<maps>/forest.jpg"_s << QStringList{u"<maps>/forest.jpg"_s};
        // The answer carries the spelling found on the disk, not the one stored in the log.
        QTest::newRow("stored path, other case") << u"<maps>/FOREST.JPG"_s << QStringList{u"<maps>/forest.jpg"_s};
        // Order counts when lists are compared: the stored path comes first, then the working
        // folder.
        QTest::newRow("stored and working folder")
            << u"<maps>/both.jpg"_s << QStringList{u"<maps>/both.jpg"_s, u"<work>/both.jpg"_s};
        QTest::newRow("only in the working folder") << u"<maps>/desert.jpg"_s << QStringList{u"<work>/desert.jpg"_s};
        QTest::newRow("drive letter: working folder") << u"C:\\maps\\both.jpg"_s << QStringList{u"<work>/both.jpg"_s};
        QTest::newRow("drive letter, other case") << u"C:\\maps\\Desert.JPG"_s << QStringList{u"<work>/desert.jpg"_s};
        QTest::newRow("nowhere") << u"C:\\maps\\swamp.jpg"_s << QStringList();
        QTest::newRow("a folder of that name is no map") << u"C:\\maps\\sub.jpg"_s << QStringList();
        QTest::newRow("NO_MAP_FILE") << u"NO_MAP_FILE"_s << QStringList();
    }
    void mapCandidates()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        QTemporaryDir maps;
        QTemporaryDir work;
        // Opening for writing creates the files and leaves them empty, so a candidate needs to
        // exist but need not be a readable picture.
        for (const QString &path : {maps.filePath(u"forest.jpg"_s), maps.filePath(u"both.jpg"_s),
                                    work.filePath(u"both.jpg"_s), work.filePath(u"desert.jpg"_s)}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(work.path()).mkdir(u"sub.jpg"_s));
        // The temporary folders get new names for each row, so the table holds marks that are
        // filled in here. The text is taken by value because replace() changes it in place.
        const auto expand = [&](QString text) {
            return text.replace(u"<maps>"_s, maps.path()).replace(u"<work>"_s, work.path());
        };
        QStringList want;
        for (const QString &e : expected)
            want << expand(e);
        // The working folder is passed with a slash at its end, while the expected paths have just
        // one slash before the name.
        QCOMPARE(RestoreBoardLog::MapCandidates(expand(stored), work.path() + u'/', {u"/"_s}), want);
    }
};

QTEST_GUILESS_MAIN(RestoreBoardLog_test)
#include "RestoreBoardLog_test.moc"
