// The board window's texts in a minimal Qt Widgets program (BoardTexts.h), in the interface font
// as the program sets it: the yardstick of the board window's first paint that does the same
// text work. Run through first-paint.sh.
#include "BoardTexts.h"

#include "ui/widgets/Fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(Fonts::Interface());
    const auto window = BoardTexts::Window();
    window->show();
    return app.exec();
}
