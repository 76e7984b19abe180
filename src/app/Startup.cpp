#include "app/Startup.h"

#include "platform/MessageBoxSeam.h"
#include "platform/UserSettings.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace {

QIcon programIcon()
{
    // The sizes title bars and window switchers ask for; launchers take the icon theme's,
    // through the desktop entry.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/gearhold.png").arg(size), QSize(size, size));
    return icon;
}

// Widgets paint while their window's first expose is handled; what is to come after that first
// paint follows from the queue.
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(std::function<void()> then, QObject *parent) : QObject(parent), m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

// Set while the application object is being built, once its window system is up.
struct WindowSystem {
    std::mutex mutex;
    std::condition_variable_any up;
    bool known = false;
    bool graphical = false;
};

WindowSystem &windowSystem()
{
    static WindowSystem ws;
    return ws;
}

// Qt calls its pre-routines from inside the application object's construction, after the
// platform (and with it the font database's source) is made.
void windowSystemUp()
{
    WindowSystem &ws = windowSystem();
    {
        const std::lock_guard lock(ws.mutex);
        ws.known = true;
        ws.graphical = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    }
    ws.up.notify_all();
}

} // namespace

namespace Startup {

Translations InstallTranslations(Language::Interface language, const QString &folder)
{
    Translations installed;
    installed.language = language;
    const QLocale locale = language == Language::Interface::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                                    : QLocale(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(locale);
    // Qt's own texts are English at their source: only Japanese needs its translation.
    if (language == Language::Interface::Japanese) {
        installed.qtTranslator = std::make_unique<QTranslator>();
        if (installed.qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(installed.qtTranslator.get());
    }
    const QString catalogue = Language::CatalogueName(language);
    if (!catalogue.isEmpty()) {
        installed.translator = std::make_unique<QTranslator>();
        if (installed.translator->load(catalogue, folder))
            QCoreApplication::installTranslator(installed.translator.get());
    }
    return installed;
}

void InTerminalLanguage(int argc, char **argv, std::optional<Language::Interface> asked,
                        const std::function<void()> &what)
{
    int count = argc > 0 ? 1 : 0;
    const QCoreApplication texts(count, argv);
    const Translations installed = InstallTranslations(Language::ForTerminal(asked, QLocale::system().uiLanguages()));
    what();
}

std::jthread PrepareInBackground()
{
    // Before the thread: it reads the stand-ins while matching families.
    Fonts::RegisterSubstitutes();
    qAddPreRoutine(windowSystemUp);
    return std::jthread([](std::stop_token stop) {
        Fonts::LoadConfiguration();
        WindowSystem &ws = windowSystem();
        std::unique_lock lock(ws.mutex);
        if (!ws.up.wait(lock, stop, [&ws] { return ws.known; }) || !ws.graphical)
            return;
        lock.unlock();
        Fonts::FillDatabase();
    });
}

Application PrepareApplication(std::jthread background, std::optional<Language::Interface> asked)
{
    Application prepared;
    prepared.background = std::move(background);
    // Message boxes take their title from ApplicationTitle(), not from this name.
    QApplication::setApplicationName(QStringLiteral("gearhold"));
    QApplication::setDesktopFileName(QStringLiteral("gearhold"));

    // Every text the user sees in one language, Qt's own buttons and file dialogs included:
    // the described Japanese, or English beside it.
    Translations installed =
        InstallTranslations(Language::Choose(asked, UserSettings::KeptLanguage(), QLocale::system().uiLanguages()));
    prepared.language = installed.language;
    prepared.qtTranslator = std::move(installed.qtTranslator);
    prepared.translator = std::move(installed.translator);

    Fonts::RegisterSubstitutes();
    // Every window in the font its twip layout was made for; the controls whose font is
    // described (the counters, the data view's listing) set their own.
    QApplication::setFont(Fonts::Interface());
    Twips::UseScreenDpi();
    return prepared;
}

void GiveIconAfterFirstPaint(QWidget &firstWindow)
{
    QWindow *window = firstWindow.windowHandle();
    if (!window) {
        QApplication::setWindowIcon(programIcon());
        return;
    }
    window->installEventFilter(new AfterFirstExpose([] { QApplication::setWindowIcon(programIcon()); }, qApp));
}

QString CheckSettings()
{
    return UserSettings::CheckAtStart();
}

void TellOnceUp(QWidget &firstWindow, MessageBoxSeam &messages, const QString &message)
{
    if (message.isEmpty())
        return;
    const auto tell = [&firstWindow, &messages, message] {
        messages.Show(&firstWindow, message, QString(), MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
    };
    // Once the window has been painted, so that the board is there behind the box (and a probe
    // waiting for the program's first window finds the board).
    QWindow *window = firstWindow.windowHandle();
    if (!window) {
        QTimer::singleShot(0, &firstWindow, tell);
        return;
    }
    window->installEventFilter(new AfterFirstExpose(tell, window));
}

} // namespace Startup
