/*
 * Presses the board window's save command and checks what the file dialog was asked, which
 * messages appeared and what ended up on disk. A test builds its own Fixture, scripts the dialog's
 * choices and, where needed, the message answers, changes the board through EditBoard, then
 * clicks. The scripted seams record their calls in order, so an index into them says which dialog
 * or message came first. Expected file content comes from BoardLogFormat::BuildFile on the same
 * board, backed by literal lines in a few tests so that the format itself is pinned too.
 */
#include "core/boardlog/BoardLogFormat.h"
#include "core/session/GHMW_base.h"
#include "support/BoardDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

using Icon = MessageBoxSeam::Icon;
using Buttons = MessageBoxSeam::Buttons;
using Answer = MessageBoxSeam::Answer;

// Lets Answer travel through QVariant, which QTest needs to hold it in a data column and hand it
// back in QFETCH.
Q_DECLARE_METATYPE(MessageBoxSeam::Answer)

namespace {

// One board window over a fresh world and scripted seams.
struct Fixture : BoardFixture {
    QString logPath(const QString &name) const { return logs.filePath(name); }
    // The whole save runs inside click(), dialogs and messages included. Choices and answers must
    // therefore be scripted before the call, and results can be checked right after it.
    void clickSave() { board.findChild<QPushButton *>(u"cmdSave"_s)->click(); }

    // Puts piece p on the board; p counts from 0. The arguments are left then top, while a log
    // line stores top first: place(4, 50, 60) is saved as "4,60,50,".
    void place(int p, float left, float top)
    {
        EditBoard(base, [&](Board &b) { b.state.pieces.edit(p).counter = {left, top, false}; });
    }

    /// What the board as it stands now must give.
    QByteArray expectedBytes() { return BoardLogFormat::BuildFile(base.board()).bytes; }

    // QVERIFY and QCOMPARE return only from the function they stand in, so after a mismatch here
    // the test is marked failed but the calling test still runs on.
    void expectShown(int index, const QString &text, const QString &title, Icon icon, Buttons buttons)
    {
        // Checked before the reference is taken, so a message that did not come fails the test
        // instead of reading past the list.
        QVERIFY(index < seams.messages.shown.size());
        const ScriptedMessageBox::Shown &s = seams.messages.shown[index];
        QCOMPARE(s.text, text);
        QCOMPARE(s.title, title);
        QCOMPARE(s.icon, icon);
        QCOMPARE(s.buttons, buttons);
    }
    // The index is 0 when nothing was asked before the save and 1 when an overwrite question came
    // first.
    void expectDone(int index)
    {
        expectShown(index, u"盤面情報を記録しました。"_s, u"ログファイル保存完了"_s, Icon::Information, Buttons::Ok);
    }
    void expectOverwriteQuestion(int index)
    {
        expectShown(index, u"上書きしてもよろしいですか？"_s, u"ログファイル上書き確認"_s, Icon::Exclamation,
                    Buttons::OkCancel);
    }
};

} // namespace

// QTest runs the private slots as tests, and a slot named with _data supplies the rows for the
// test of the same name. Since the Fixture is a local of the test, no board, folder or script
// carries over from one row to the next.
class frmMap_BoardLog_test : public QObject {
    Q_OBJECT
private slots:
    void cancel_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    // The dialog opens with the save's settings; a cancel writes nothing and says so.
    void cancel()
    {
        QFETCH(bool, byMenu);
        Fixture f;
        if (byMenu)
            f.board.findChild<QAction *>(u"mnuSave"_s)->trigger();
        else
            f.clickSave();
        // No choice is scripted here, and the dialog then behaves as cancelled.
        QCOMPARE(f.seams.fileDialog.calls.size(), 1);
        const ScriptedFileDialog::Call &call = f.seams.fileDialog.calls[0];
        QVERIFY(call.save);
        QCOMPARE(call.request.initDir, f.prog.path());
        QCOMPARE(call.request.title, u"盤面ログファイル保存"_s);
        QCOMPARE(call.request.filter, u"ﾛｸﾞﾌｧｲﾙ(*.log)|*.log"_s);
        QCOMPARE(call.request.filterIndex, 1);
        QCOMPARE(call.request.fileName, QString());
        QCOMPARE(call.request.defaultExt, u"log"_s);
        QCOMPARE(f.seams.messages.shown.size(), 1);
        f.expectShown(0, u"盤面ログファイルの保存を中止しました。"_s, u"GHMW"_s, Icon::Information, Buttons::Ok);
        QVERIFY(QDir(f.prog.path()).entryList(QDir::Files).isEmpty());
    }

    void emptyName()
    {
        Fixture f;
        // A present but null string is a dialog that was accepted without a name. A cancel is
        // std::nullopt instead and leads to a different message.
        f.seams.fileDialog.choices = {QString()};
        f.clickSave();
        QCOMPARE(f.seams.messages.shown.size(), 1);
        f.expectShown(0, u"盤面ログファイル名が指定されていません。"_s, u"盤面ログファイル選択"_s, Icon::Exclamation,
                      Buttons::Ok);
    }

    void newFile_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("header");
        QTest::newRow("Start") << u"Start"_s << u"NO_MAP_FILE,0"_s;
        QTest::newRow("turn 12") << u"12R"_s << u"NO_MAP_FILE,12"_s;
    }
    // A new file holds the header and one line per piece on the board, and nothing is asked.
    void newFile()
    {
        QFETCH(QString, display);
        QFETCH(QString, header);
        Fixture f;
        // The turn is set to match the text shown: "12R" loses its last character and gives 12,
        // while "Start" stands for turn 0.
        EditBoard(f.base, [&](Board &b) { b.turn = display == u"Start"_s ? 0 : qint16(display.chopped(1).toInt()); });
        f.txtR()->setText(display);
        f.place(2, 410, 610);
        f.place(7, 100, 40000); // low on a tall map: still on the board
        // The third value true marks piece 9 as put away, so it must get no line although it has
        // coordinates.
        EditBoard(f.base, [&](Board &b) { b.state.pieces.edit(9).counter = {100, 200, true}; });
        const BoardState before = f.base.board().state;
        const QString path = f.logPath(u"game1.log"_s);
        f.seams.fileDialog.choices = {path};
        f.clickSave();
        QCOMPARE(f.seams.messages.shown.size(), 1);
        f.expectDone(0);
        const QByteArray bytes = ContentOf(path);
        // This comparison alone would miss a mistake inside BuildFile, as both sides come from it;
        // the literal checks below fix the line order and the fields.
        QCOMPARE(bytes, f.expectedBytes());
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 4); // three lines and the empty rest behind the last line end
        // Splitting at the line feed leaves the carriage return on the line, which shows that
        // lines end in CR LF.
        QCOMPARE(lines[0], header.toLatin1() + '\r');
        QVERIFY(lines[1].startsWith("2,610,410,0,0,0,0,"));
        QVERIFY(lines[2].startsWith("7,40000,100,0,0,0,0,"));
        QCOMPARE(f.base.board().state, before); // saving changes nothing
    }

    void overwrite_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("OK replaces") << Answer::Ok;
        QTest::newRow("Cancel keeps") << Answer::Cancel;
    }
    void overwrite()
    {
        QFETCH(Answer, answer);
        Fixture f;
        f.place(0, 10, 20);
        const QString path = f.logPath(u"old.log"_s);
        // The old content is over 5000 bytes, far longer than the header and single piece line
        // that replace it, so a write without truncation would leave a visible tail.
        const QByteArray old = "C:\\old.jpg,3\r\n" + QByteArray(5000, '9') + "\r\n";
        WriteFile(path, old);
        f.seams.fileDialog.choices = {path};
        // One answer is enough for two messages: only the question needs a scripted reply, the
        // done message has just an OK button.
        f.seams.messages.answers = {answer};
        f.clickSave();
        f.expectOverwriteQuestion(0);
        if (answer == Answer::Ok) {
            QCOMPARE(f.seams.messages.shown.size(), 2);
            f.expectDone(1);
            QCOMPARE(ContentOf(path), f.expectedBytes()); // replaced whole, nothing of the old behind it
        } else {
            QCOMPARE(f.seams.messages.shown.size(), 1);
            QCOMPARE(ContentOf(path), old);
        }
    }

    // A record file beside the log may hold the user's own text: the one overwrite question
    // names it, and Cancel keeps both files as they were.
    void recordBesideTheLog_data()
    {
        QTest::addColumn<bool>("logExists");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("question");
        const QString both = u"上書きしてもよろしいですか？\n（行動記録「notes.record.txt」も上書きされます。）"_s;
        // Without an old log there is only the record to ask about, so the wording changes, but it
        // is still a single question.
        const QString alone = u"行動記録「notes.record.txt」を上書きしてもよろしいですか？"_s;
        QTest::newRow("log and record, OK") << true << Answer::Ok << both;
        QTest::newRow("log and record, Cancel keeps both") << true << Answer::Cancel << both;
        QTest::newRow("record alone, OK") << false << Answer::Ok << alone;
        QTest::newRow("record alone, Cancel keeps it") << false << Answer::Cancel << alone;
    }
    void recordBesideTheLog()
    {
        QFETCH(bool, logExists);
        QFETCH(Answer, answer);
        QFETCH(QString, question);
        Fixture f;
        f.place(0, 10, 20);
        const QString log = f.logPath(u"notes.log"_s);
        // The record's name comes from the log's: notes.log is accompanied by notes.record.txt in
        // the same folder.
        const QString record = f.logPath(u"notes.record.txt"_s);
        const QByteArray oldLog = "NO_MAP_FILE,0\r\n";
        const QByteArray notes = "my own notes of the evening\r\n";
        if (logExists)
            WriteFile(log, oldLog);
        WriteFile(record, notes);
        f.seams.fileDialog.choices = {log};
        f.seams.messages.answers = {answer};
        f.clickSave();
        f.expectShown(0, question, u"ログファイル上書き確認"_s, Icon::Exclamation, Buttons::OkCancel);
        if (answer == Answer::Ok) {
            f.expectDone(1);
            QCOMPARE(ContentOf(log), f.expectedBytes());
            // Only the loss of the old text is checked; what the record holds instead is left open
            // here.
            QVERIFY(ContentOf(record) != notes);
        } else {
            QCOMPARE(f.seams.messages.shown.size(), 1);
            QCOMPARE(ContentOf(record), notes);
            // Cancel must also not create a log where none stood before.
            if (logExists)
                QCOMPARE(ContentOf(log), oldLog);
            else
                QVERIFY(!QFileInfo::exists(log));
        }
    }

    // A log written whose record could not be: one message says both.
    void recordCannotBeWritten()
    {
        Fixture f;
        f.place(0, 10, 20);
        const QString log = f.logPath(u"notes.log"_s);
        // The folder takes the record's own name, so the log can be written while the record
        // cannot.
        QVERIFY(QDir(f.logs.path()).mkdir(u"notes.record.txt"_s)); // no file can be written there
        f.seams.fileDialog.choices = {log};
        f.seams.messages.answers = {Answer::Ok};
        f.clickSave();
        QCOMPARE(ContentOf(log), f.expectedBytes());
        QCOMPARE(f.seams.messages.shown.size(), 2);
        const auto &told = f.seams.messages.shown[1];
        QVERIFY2(told.text.startsWith(u"盤面情報を記録しました。\n行動記録を保存できませんでした。"_s),
                 qPrintable(told.text));
        QCOMPARE(told.title, u"ログファイル保存完了"_s);
    }

    void extension_data()
    {
        QTest::addColumn<bool>("logExists");
        QTest::newRow("new name") << false;
        QTest::newRow("name.log exists: asks first") << true;
    }
    // A name typed without extension is saved as .log, which the restore's filter lists.
    void extension()
    {
        QFETCH(bool, logExists);
        Fixture f;
        const QString typed = f.logPath(u"game2"_s);
        if (logExists)
            WriteFile(typed + u".log"_s, "old\r\n");
        // The second choice is a cancel: the second click serves only to see which name its dialog
        // is offered.
        f.seams.fileDialog.choices = {typed, std::nullopt};
        f.clickSave();
        // No piece was placed and the turn is 0, so the header line is the whole file.
        QCOMPARE(ContentOf(typed + u".log"_s), QByteArray("NO_MAP_FILE,0\r\n"));
        QVERIFY(!QFileInfo::exists(typed));
        // The question can only come if the extension is added before the check for an existing
        // file, since the typed name itself does not exist. No answer is scripted, and the save
        // still goes through on the seam's default reply.
        if (logExists)
            f.expectOverwriteQuestion(0);
        f.expectDone(logExists ? 1 : 0);
        // The next dialog opens with the name as saved.
        f.clickSave();
        QCOMPARE(f.seams.fileDialog.calls[1].request.fileName, typed + u".log"_s);
    }

    // Two saves to two names give two files; the second dialog opens with the first name.
    void saveTwice()
    {
        Fixture f;
        const QString first = f.logPath(u"a.log"_s);
        const QString second = f.logPath(u"b.log"_s);
        f.seams.fileDialog.choices = {first, second};
        f.clickSave();
        // Piece and turn change between the saves so that the two files must differ.
        f.place(4, 50, 60);
        EditBoard(f.base, [&](Board &b) { b.turn = 2; });
        f.txtR()->setText(u"2R"_s);
        f.clickSave();
        QCOMPARE(f.seams.fileDialog.calls.size(), 2);
        QCOMPARE(f.seams.fileDialog.calls[1].request.fileName, first);
        QCOMPARE(f.seams.messages.shown.size(), 2);
        f.expectDone(1);
        // Read after the second save, this shows that the first file kept the earlier board.
        QCOMPARE(ContentOf(first), QByteArray("NO_MAP_FILE,0\r\n"));
        QCOMPARE(ContentOf(second), f.expectedBytes());
        QVERIFY(ContentOf(second).startsWith("NO_MAP_FILE,2\r\n4,60,50,"));
    }

    void failedSave_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("folderAtTarget");
        QTest::newRow("folder standing at the target") << u"board.log"_s << true;
        QTest::newRow("missing folder") << u"gone/board.log"_s << false;
    }
    // A save that cannot be written says so with the error icon, never with the done message.
    void failedSave()
    {
        QFETCH(QString, relative);
        QFETCH(bool, folderAtTarget);
        Fixture f;
        const QString path = f.logPath(relative);
        // The inner folder makes the target non-empty, so it cannot be replaced as an empty
        // directory could; the end of the test checks that it survived.
        if (folderAtTarget)
            QVERIFY(QDir(f.logs.path()).mkpath(relative + u"/inner"_s));
        f.seams.fileDialog.choices = {path};
        f.clickSave();
        QCOMPARE(f.seams.messages.shown.size(), 1); // no overwrite question: a folder is no log
        const ScriptedMessageBox::Shown &s = f.seams.messages.shown[0];
        QCOMPARE(s.icon, Icon::Critical);
        QCOMPARE(s.title, u"ログファイル保存エラー"_s);
        // The text after the reason label is left open, as it depends on the cause of the failure.
        QVERIFY2(s.text.startsWith(u"盤面ログファイルを保存できませんでした。\n"_s + path + u"\n理由："_s),
                 qPrintable(s.text));
        QCOMPARE(QFileInfo(path).isDir(), folderAtTarget);
        QCOMPARE(QFileInfo::exists(path + u"/inner"_s), folderAtTarget);
    }

    // The disk fills up half-way through the new content: the old log stays as it was.
    void failedWriteKeepsOldFile()
    {
        Fixture f;
        // All pieces are placed to push the new content beyond the 1024 bytes allowed below.
        for (int p = 0; p < kPieceCount; ++p)
            f.place(p, float(p * 400), float(p * 300));
        const QString path = f.logPath(u"old.log"_s);
        const QByteArray old = "C:\\old.jpg,3\r\n";
        WriteFile(path, old);
        f.seams.fileDialog.choices = {path};
        f.seams.messages.answers = {Answer::Ok};

        // A file size limit stops even root: writes past it fail with EFBIG.
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without privileges.
        small.rlim_cur = 1024;
        // SIGXFSZ ends the process by default. Ignoring it lets the write return an error that the
        // save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        f.clickSave();
        // The limit applies to the whole process, so it is lifted before the checks, which may
        // return early and would otherwise leave it in force for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(f.seams.messages.shown.size(), 2);
        f.expectOverwriteQuestion(0);
        QCOMPARE(f.seams.messages.shown[1].icon, Icon::Critical);
        QVERIFY(f.seams.messages.shown[1].text.startsWith(u"盤面ログファイルを保存できませんでした。\n"_s + path));
        // Proves that the limit was really hit; with shorter content the test would say nothing
        // about a partial write.
        QVERIFY(f.expectedBytes().size() > 1024);
        QCOMPARE(ContentOf(path), old);
        QCOMPARE(QDir(f.logs.path()).entryList(QDir::Files), QStringList{u"old.log"_s}); // no leftovers
    }

    // A name that would shift the fields of its line is refused before any dialog opens.
    void unstorableNameRefused()
    {
        Fixture f;
        f.place(3, 410, 610);
        // The comma separates the fields of a log line, so this name would add one. The index
        // counts from 0 and the message from 1, hence piece 4 in the text.
        EditBoard(f.base, [&](Board &b) { b.names[3] = u"A,B"_s; });
        f.clickSave();
        QVERIFY(f.seams.fileDialog.calls.isEmpty());
        QCOMPARE(f.seams.messages.shown.size(), 1);
        f.expectShown(0,
                      u"駒4の駒名「A,B」にカンマまたは改行が含まれているため、盤面を保存できません。"
                      u"変更してから保存して下さい。"_s,
                      u"盤面保存"_s, Icon::Critical, Buttons::Ok);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include follows because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(frmMap_BoardLog_test)
#include "frmMap_BoardLog_test.moc"
