// The yardstick of the first paint: a minimal Qt Widgets program, a main window with forty
// buttons, built on its own so that it loads only what such a program loads.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *client = new QWidget(&window);
    for (int i = 0; i < 40; ++i) {
        auto *button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), client);
        button->setGeometry(10 + (i % 5) * 120, 10 + (i / 5) * 40, 110, 30);
    }
    window.setCentralWidget(client);
    window.resize(620, 340);
    window.show();
    return app.exec();
}
