/*
 * Checks SaveBoardLog without a window: the dialog settings and messages, the rule for adding an
 * extension, and Write() on real files. Write() gives back nothing on success and a message on
 * failure, so a negated result means that the file was written. The failure tests look at the
 * folder as well as the message, because the old content must survive and no extra file may stay.
 * One of them changes limits of the whole process and puts them back before its checks.
 */
#include "core/boardlog/SaveBoardLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(BoardLogMessage)

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected bytes also fails when
// the file is missing.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SaveBoardLog_test : public QObject {
    Q_OBJECT
private slots:
    void dialogSettings()
    {
        QCOMPARE(SaveBoardLog::DialogTitle(), u"盤面ログファイル保存"_s);
        QCOMPARE(SaveBoardLog::Filter(), u"ﾛｸﾞﾌｧｲﾙ(*.log)|*.log"_s);
        QCOMPARE(SaveBoardLog::DefaultExt(), u"log"_s);
        QCOMPARE(SaveBoardLog::kFilterIndex, qint16(1));
        QCOMPARE(SaveBoardLog::kFlags, qint32(4096));
    }

    void messages_data()
    {
        using Kind = BoardLogMessage::Kind;
        QTest::addColumn<BoardLogMessage>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // The kind travels as a plain int, and the fetching slot has to ask for the same type.
        QTest::addColumn<int>("kind");
        QTest::newRow("cancelled") << SaveBoardLog::Cancelled() << u"盤面ログファイルの保存を中止しました。"_s
                                   << u"GHMW"_s << int(Kind::Information);
        QTest::newRow("empty name") << SaveBoardLog::EmptyName() << u"盤面ログファイル名が指定されていません。"_s
                                    << u"盤面ログファイル選択"_s << int(Kind::Warning);
        QTest::newRow("overwrite") << SaveBoardLog::OverwriteQuestion() << u"上書きしてもよろしいですか？"_s
                                   << u"ログファイル上書き確認"_s << int(Kind::OverwriteQuestion);
        QTest::newRow("done") << SaveBoardLog::Done() << u"盤面情報を記録しました。"_s << u"ログファイル保存完了"_s
                              << int(Kind::Information);
        // Refused() passes the given reason through as the text; the title and the kind are fixed.
        QTest::newRow("refused") << SaveBoardLog::Refused(u"理由"_s) << u"理由"_s << u"盤面保存"_s << int(Kind::Error);
    }
    void messages()
    {
        QFETCH(BoardLogMessage, message);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, kind);
        QCOMPARE(message.text, text);
        QCOMPARE(message.title, title);
        QCOMPARE(int(message.kind), kind);
    }

    void withLogExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::newRow("no extension") << u"/home/u/game1"_s << u"/home/u/game1.log"_s;
        QTest::newRow("log") << u"/home/u/game1.log"_s << u"/home/u/game1.log"_s;
        QTest::newRow("other extension kept") << u"/home/u/game1.txt"_s << u"/home/u/game1.txt"_s;
        // Only the part after the last slash is searched for a dot. The dot in "u.v" belongs to
        // the folder, so "game1" still gets ".log".
        QTest::newRow("dot only in the folder") << u"/home/u.v/game1"_s << u"/home/u.v/game1.log"_s;
        QTest::newRow("Japanese name") << u"/home/u/第3戦"_s << u"/home/u/第3戦.log"_s;
    }
    void withLogExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QCOMPARE(SaveBoardLog::WithLogExtension(chosen), target);
    }

    // A longer old file is replaced whole, not added to or left with a tail.
    void writeReplacesCompletely()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"board.log"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The new content has 15 bytes. Written over these 4000 without truncation, it would leave
        // 3985 old ones behind it.
        old.write(QByteArray(4000, 'x'));
        // Closing flushes the old bytes now, so they cannot land on top of what Write() puts
        // there.
        old.close();
        QVERIFY(!SaveBoardLog::Write(path, "NO_MAP_FILE,0\r\n"));
        QCOMPARE(contentOf(path), QByteArray("NO_MAP_FILE,0\r\n"));
    }

    void writeFailure_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("folderAtTarget");
        QTest::newRow("folder standing at the target") << u"board.log"_s << true;
        QTest::newRow("missing folder") << u"gone/board.log"_s << false;
    }
    // A write that cannot be done says what failed and why, and leaves what was there.
    void writeFailure()
    {
        QFETCH(QString, relative);
        QFETCH(bool, folderAtTarget);
        QTemporaryDir dir;
        const QString path = dir.filePath(relative);
        if (folderAtTarget) {
            // The inner folder keeps the target from being empty and shows afterwards that it was
            // not cleared away.
            QVERIFY(QDir(dir.path()).mkpath(relative + u"/inner"_s));
        }
        const auto failed = SaveBoardLog::Write(path, "NO_MAP_FILE,0\r\n");
        QVERIFY(failed);
        QCOMPARE(failed->kind, BoardLogMessage::Kind::Error);
        QCOMPARE(failed->title, u"ログファイル保存エラー"_s);
        const QString head = u"盤面ログファイルを保存できませんでした。\n"_s + path + u"\n理由："_s;
        QVERIFY2(failed->text.startsWith(head), qPrintable(failed->text));
        QVERIFY(failed->text.endsWith(u"\n既存のファイルは変更されていません。"_s));
        // The closing sentence with its line break takes 19 characters, so more than 20 after the
        // head means a reason of at least two.
        QVERIFY(failed->text.size() > head.size() + 20); // a reason stands between
        QCOMPARE(QFileInfo(path).isDir(), folderAtTarget);
        if (folderAtTarget)
            QVERIFY(QFileInfo::exists(path + u"/inner"_s));
        // The filter leaves out folders, so the one standing at the target does not count.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0); // no temporary file left behind
    }

    // A write cut short half-way (a full disk; here a file size limit, which binds root too)
    // is reported, and the old file keeps its content instead of a truncated new one.
    void shortWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"board.log"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();

        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        // Only the soft limit goes down. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        small.rlim_cur = 1024;
        // By default this signal ends the process. When it is ignored, the write call fails with
        // EFBIG instead, and Write() can report it.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        // 5000 bytes cannot fit under the limit of 1024, so the failure comes part of the way
        // through the content.
        const auto failed = SaveBoardLog::Write(path, QByteArray(5000, '1'));
        // Limit and handler are put back before the checks, because a failing check leaves the
        // slot at once and later tests would run under the small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(failed);
        // This is the system's own text for EFBIG, which ties the failure to the limit and not to
        // some other cause.
        QVERIFY2(failed->text.contains(u"理由：File too large"_s), qPrintable(failed->text));
        QCOMPARE(contentOf(path), QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"board.log"_s});
    }
};

QTEST_GUILESS_MAIN(SaveBoardLog_test)
#include "SaveBoardLog_test.moc"
