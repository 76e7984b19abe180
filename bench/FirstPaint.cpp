// Prints the milliseconds from the program's start to the first paint of its window on
// the screen: "board", the board window as the program builds it; "texts", the board
// window's texts in plain widgets in the interface font (BoardTexts.h), the yardstick doing
// the same text work; "bare", a bare main window with forty buttons; "bare-ja", that window
// with Japanese captions. Each phase is printed on standard error with the GUI thread's
// processor time beside it. Run under an X server.
#include "BoardTexts.h"

#include "app/Startup.h"
#include "core/session/GHMW_base.h"
#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/frmMap.h"
#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

const auto kStart = std::chrono::steady_clock::now();

double SinceStart()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

// The processor time this (the GUI) thread has used since the process began.
double ThreadCpu()
{
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
}

// Where the time goes, on stderr, so that a slow start can be pinned to its phase: the time
// since the start and the GUI thread's processor time, which tells work from waiting.
void Phase(const char *name)
{
    std::fprintf(stderr, "%7.1f ms  %7.1f ms cpu  %s\n", SinceStart(), ThreadCpu(), name);
}

// Notes the first paint of any widget and reports once that paint has reached the screen.
class FirstPaintWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            Phase("first paint event");
            // Queued behind the rest of this paint and its flush to the window.
            QTimer::singleShot(0, [] {
                const double ms = SinceStart();
                Phase("first paint on the screen");
                std::printf("%.1f\n", ms);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// `japanese`: the same window with Japanese captions, to tell the cost of the first
// Japanese text (font fallback and glyphs) from the cost of the board window itself.
std::unique_ptr<QMainWindow> BareWindow(bool japanese)
{
    auto window = std::make_unique<QMainWindow>();
    auto *client = new QWidget(window.get());
    for (int i = 0; i < 40; ++i) {
        const QString caption =
            japanese ? QStringLiteral("機体登録%1").arg(i + 1) : QStringLiteral("Button %1").arg(i + 1);
        auto *button = new QPushButton(caption, client);
        button->setGeometry(10 + (i % 5) * 120, 10 + (i / 5) * 40, 110, 30);
    }
    window->setCentralWidget(client);
    window->resize(620, 340);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool board = argc > 1 && std::strcmp(argv[1], "board") == 0;
    const bool japanese = argc > 1 && std::strcmp(argv[1], "bare-ja") == 0;
    const bool texts = argc > 1 && std::strcmp(argv[1], "texts") == 0;
    // The program's own startup prepares in the background first.
    std::jthread background;
    if (board)
        background = Startup::PrepareInBackground();
    QApplication app(argc, argv);
    Phase("application");
    FirstPaintWatch watch;
    app.installEventFilter(&watch);

    if (texts) {
        QApplication::setFont(Fonts::Interface());
        const auto window = BoardTexts::Window();
        Phase("window built");
        window->show();
        Phase("shown");
        return app.exec();
    }
    if (!board) {
        const auto window = BareWindow(japanese);
        Phase("window built");
        window->show();
        Phase("shown");
        return app.exec();
    }

    // The program's own startup, as its main() does it.
    const Startup::Application prepared = Startup::PrepareApplication(std::move(background));
    Phase("prepared");

    QTemporaryDir programFolder;
    // A first start: the window's size and zoom not taken from the user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programFolder.path());
    GHMW_base base;
    QtMessageBox messages;
    QtFileDialog fileDialog;
    QtDriveList drives;
    const Platform platform{messages, fileDialog, drives, programFolder.path()};
    frmMap window(base, platform);
    Phase("window built");
    window.show();
    Startup::GiveIconAfterFirstPaint(window);
    Phase("shown");
    return app.exec();
}
