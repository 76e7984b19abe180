#include "core/boardlog/GameRecord.h"
#include "core/common/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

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
};

QTEST_GUILESS_MAIN(GameRecord_test)
#include "GameRecord_test.moc"
