// A window whose event thread is held on purpose: one second after it is shown, a slot sleeps
// for the milliseconds given, and a second later the program ends. The ping probe must see
// that sleep as the longest time the window did not answer.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <thread>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int sleepMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    QWidget window;
    window.setWindowTitle(QStringLiteral("slow-slot"));
    window.resize(200, 100);
    window.show();
    QTimer::singleShot(1000, &window, [sleepMs] { std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs)); });
    QTimer::singleShot(2000, &app, &QApplication::quit);
    return app.exec();
}
