#include "boardlog/RestoreBoardLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(BoardLogMessage)

class RestoreBoardLog_test : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        using Kind = BoardLogMessage::Kind;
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
        QCOMPARE(message.text, expected.text);
        QCOMPARE(message.title, expected.title);
        QCOMPARE(int(message.kind), int(expected.kind));
    }

    void dialogTitle() { QCOMPARE(RestoreBoardLog::DialogTitle(), u"盤面ログファイル選択"_s); }

    // The users' CP932 file reads whole.
    void readsFixture()
    {
        const RestoreBoardLog::ReadResult r = RestoreBoardLog::Read(QStringLiteral(GH_TEST_DATA "/board_cp932.log"));
        QVERIFY(!r.refused);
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
        QTest::newRow("unreadable") << QByteArray() << u"盤面ログファイルを読み込めませんでした。\n"_s;
    }
    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, head);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"board.log"_s);
        if (content.isEmpty()) {
            QVERIFY(QDir(dir.path()).mkdir(u"board.log"_s));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const RestoreBoardLog::ReadResult r = RestoreBoardLog::Read(path);
        QVERIFY(!r.log);
        QVERIFY(r.refused);
        QCOMPARE(r.refused->kind, BoardLogMessage::Kind::Error);
        QCOMPARE(r.refused->title, u"ログファイル読込"_s);
        QVERIFY2(r.refused->text.startsWith(head), qPrintable(r.refused->text));
        QVERIFY(r.refused->text.endsWith(u"盤面は変更していません。"_s));
    }
};

QTEST_GUILESS_MAIN(RestoreBoardLog_test)
#include "RestoreBoardLog_test.moc"
