// The program's start prepares its fonts on a thread begun before the application object: run
// in processes of their own (the preparation hooks into the one application object a process
// builds), it ends without an application, with one that shows no windows, and with one that
// quits at once, and the interface font and the stand-ins come out as without it.
#include "app/Startup.h"
#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// One start, in this process; what it prints is compared by the test.
int child(const char *what, int argc, char **argv)
{
    std::jthread background = Startup::PrepareInBackground();
    if (std::strcmp(what, "no application") == 0) {
        std::puts("ended");
        return 0; // the thread is stopped and joined on the way out
    }
    if (std::strcmp(what, "core application") == 0) {
        QCoreApplication app(argc, argv);
        background.join();
        std::puts("ended");
        return 0;
    }
    QApplication app(argc, argv);
    Startup::Application prepared = Startup::PrepareApplication(std::move(background));
    if (std::strcmp(what, "quits at once") == 0) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        const int code = app.exec();
        std::puts("ended");
        return code;
    }
    prepared.background.join();
    std::printf("%s, %d stand-ins\n", QFontInfo(QApplication::font()).family().toUtf8().constData(),
                int(QFont::substitutes(u"ＭＳ ゴシック"_s).size()));
    return 0;
}

} // namespace

class BackgroundStart_test : public QObject {
    Q_OBJECT
private slots:
    void start_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("output");
        QTest::newRow("no application") << u"no application"_s << u"ended\n"_s;
        QTest::newRow("core application") << u"core application"_s << u"ended\n"_s;
        QTest::newRow("quits at once") << u"quits at once"_s << u"ended\n"_s;
        QTest::newRow("board's fonts") << u"fonts"_s << u"Noto Sans CJK JP, 6 stand-ins\n"_s;
    }
    void start()
    {
        QFETCH(QString, what);
        QFETCH(QString, output);
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {u"--child"_s, what});
        QVERIFY2(process.waitForFinished(20000), "the start did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), output);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2], 1, argv);
    QCoreApplication app(argc, argv);
    BackgroundStart_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "BackgroundStart_test.moc"
