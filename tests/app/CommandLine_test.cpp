// The built program's command line, run as a user runs it: the help and the version with or
// without a display, a wrong option, and a start with no display at all.
#include "core/Version.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// Two data-driven tests, each starting the built program as a child process with a controlled
// environment and checking its exit code, both output streams and the number of error lines. In
// both tables an empty expected text means that the stream must stay empty, while any other text
// only has to be its beginning.
class CommandLine_test : public QObject {
    Q_OBJECT
private slots:
    // The exit codes fall into three groups: 0 for an answered question, 2 for a command line that
    // is refused, 1 for a good command line with no display to open on.
    void run_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display"); // DISPLAY for the run; none at all when empty
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // the start of what goes to standard output
        QTest::addColumn<QString>("error");  // the start of what goes to standard error
        const QString usage = u"Usage: gearhold [--help] [--version]"_s;
        // The closing newline pins the end of the version. Without it a longer version text would
        // still pass the comparison by beginning.
        const QString version = u"gearhold "_s + Version::Shown() + u'\n';
        const QString noDisplay = u"gearhold: no display to show the board window on"_s;
        // A display number no X server answers on.
        const QString deadDisplay = u":1987"_s;
        // Help and version must end with 0 and an empty error stream even when DISPLAY names a
        // server that is not there, so they may not depend on reaching it.
        QTest::newRow("--help") << QStringList{u"--help"_s} << deadDisplay << 0 << usage + u'\n' << QString();
        QTest::newRow("-h, no display") << QStringList{u"-h"_s} << QString() << 0 << usage + u'\n' << QString();
        QTest::newRow("--version") << QStringList{u"--version"_s} << deadDisplay << 0 << version << QString();
        QTest::newRow("-v, no display") << QStringList{u"-v"_s} << QString() << 0 << version << QString();
        QTest::newRow("unknown option") << QStringList{u"--colour"_s} << QString() << 2 << QString()
                                        << u"gearhold: unknown option '--colour'\n"_s + usage + u'\n';
        QTest::newRow("unknown short option")
            << QStringList{u"-x"_s} << QString() << 2 << QString() << u"gearhold: unknown option '-x'\n"_s + usage;
        QTest::newRow("a file named") << QStringList{u"board.log"_s} << QString() << 2 << QString()
                                      << u"gearhold: unexpected argument 'board.log'\n"_s + usage;
        // Qt takes a value after -style, so the bare option has to be refused as a usage error
        // (2), not passed over until the display is missing (1).
        QTest::newRow("Qt's option without its value")
            << QStringList{u"-style"_s} << QString() << 2 << QString() << u"gearhold: option '-style' needs a value"_s;
        QTest::newRow("no display") << QStringList() << QString() << 1 << QString() << noDisplay;
        QTest::newRow("display that does not answer") << QStringList() << deadDisplay << 1 << QString() << noDisplay;
        // With its value the same option is accepted, so the run gets as far as looking for a
        // display and ends with 1.
        QTest::newRow("Qt's option, no display")
            << QStringList{u"-style"_s, u"fusion"_s} << QString() << 1 << QString() << noDisplay;
    }
    void run()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // The rest of the environment is kept, since the program may need it to start. Only the
        // variables that could lead Qt to a display or to another platform plugin are taken out.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        // An empty cell leaves DISPLAY unset, which is a different case from a DISPLAY that is set
        // but not answered.
        if (!display.isEmpty())
            environment.insert(u"DISPLAY"_s, display);
        QProcess program;
        program.setProcessEnvironment(environment);
        // GH_PROGRAM has to be a string literal for QStringLiteral to take it. The arguments go as
        // a list, with no shell to split or expand them.
        program.start(QStringLiteral(GH_PROGRAM), arguments);
        // False if the program could not start or still runs after 20 seconds, for example with a
        // window open. The exit status and code mean something only after this.
        QVERIFY(program.waitForFinished(20000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        // Ended by its own exit, not by a signal (Qt aborts when it finds no display).
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Every string starts with the empty string, so startsWith alone would let unexpected
        // output through where none is expected. The same holds for the error stream below.
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QVERIFY2(error.isEmpty() ? err.isEmpty() : err.startsWith(error), qPrintable(err));
        // An error is one line, or a line and the usage line; the no-display case one line.
        if (exitCode == 1)
            QCOMPARE(err.count(u'\n'), 1);
        // Some rows stop before the last newline of the usage line, so the count completes them:
        // for -x one newline ends the message and one the usage line, and anything further fails.
        if (exitCode == 2)
            QCOMPARE(err.count(u'\n'), 2);
    }

    // The terminal's language: --lang, else Japanese where the locale is Japanese; the same
    // help, errors and no-display line in either.
    void language_data()
    {
        // The rows set locale and option against each other in both directions, so that neither
        // can pass merely because it agrees with the other.
        QTest::addColumn<QString>("lang"); // LANG for the run (LANGUAGE, LC_ALL, LC_MESSAGES unset)
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        const QString usage = u"Usage: gearhold [--help] [--version]\n"_s;
        const QString japaneseUsage = u"使い方: gearhold [--help] [--version]\n"_s;
        QTest::newRow("C, --help") << u"C.UTF-8"_s << QStringList{u"--help"_s} << 0 << usage << QString();
        QTest::newRow("ja_JP, --help") << u"ja_JP.UTF-8"_s << QStringList{u"--help"_s} << 0 << japaneseUsage
                                       << QString();
        // The locale alone would give English here; a Japanese usage line can only come from the
        // option.
        QTest::newRow("C, --lang ja --help")
            << u"C.UTF-8"_s << QStringList{u"--lang"_s, u"ja"_s, u"--help"_s} << 0 << japaneseUsage << QString();
        // The reverse case, and also the form with the value joined by an equals sign.
        QTest::newRow("ja_JP, --lang=en --help")
            << u"ja_JP.UTF-8"_s << QStringList{u"--lang=en"_s, u"--help"_s} << 0 << usage << QString();
        QTest::newRow("--help names --lang")
            << u"C.UTF-8"_s << QStringList{u"--help"_s} << 0 << usage + u"Gearhold keeps the board"_s << QString();
        // A refused value chooses no language, so the message stays in that of the locale.
        QTest::newRow("--lang xx") << u"C.UTF-8"_s << QStringList{u"--lang"_s, u"xx"_s} << 2 << QString()
                                   << u"gearhold: option '--lang' takes ja or en (not 'xx')\n"_s + usage;
        QTest::newRow("--lang without its value") << u"C.UTF-8"_s << QStringList{u"--lang"_s} << 2 << QString()
                                                  << u"gearhold: option '--lang' needs a value\n"_s + usage;
        QTest::newRow("ja_JP, unknown option") << u"ja_JP.UTF-8"_s << QStringList{u"-x"_s} << 2 << QString()
                                               << u"gearhold: 不明なオプション '-x'\n"_s + japaneseUsage;
        QTest::newRow("--lang en, no display") << u"ja_JP.UTF-8"_s << QStringList{u"--lang"_s, u"en"_s} << 1
                                               << QString() << u"gearhold: no display to show the board window on"_s;
        QTest::newRow("--lang ja, no display") << u"C.UTF-8"_s << QStringList{u"--lang"_s, u"ja"_s} << 1 << QString()
                                               << u"gearhold: ボード画面を表示するディスプレイがありません"_s;
    }
    void language()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES outrank LANG, and LANGUAGE can outrank it for messages. Any of
        // them left over from the tester's session would decide the language instead of the row.
        for (const QString &name :
             {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s})
            environment.remove(name);
        environment.insert(u"LANG"_s, lang);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GH_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(20000));
        // Read as UTF-8, the encoding both LANG values name, whatever locale the test itself runs
        // in.
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QVERIFY2(error.isEmpty() ? err.isEmpty() : err.startsWith(error), qPrintable(err));
    }
};

// No GUI application is made, so the test itself runs without a display.
QTEST_GUILESS_MAIN(CommandLine_test)
#include "CommandLine_test.moc"
