// The yardstick of the first paint: a minimal Qt Widgets program, a main window with forty
// buttons, built on its own so that it loads only what such a program loads. With "ja" it
// shows Japanese captions in the board's interface font (9-point "Noto Sans CJK JP"), to tell
// what that font costs a first paint from what the board window costs.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool japanese = argc > 1 && std::strcmp(argv[1], "ja") == 0;
    QApplication app(argc, argv);
    if (japanese)
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    QMainWindow window;
    auto *client = new QWidget(&window);
    for (int i = 0; i < 40; ++i) {
        const QString caption =
            japanese ? QStringLiteral("機体登録%1").arg(i + 1) : QStringLiteral("Button %1").arg(i + 1);
        auto *button = new QPushButton(caption, client);
        button->setGeometry(10 + (i % 5) * 120, 10 + (i / 5) * 40, 110, 30);
    }
    window.setCentralWidget(client);
    window.resize(620, 340);
    window.show();
    return app.exec();
}
