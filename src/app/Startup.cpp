#include "app/Startup.h"

#include "app/Fonts.h"
#include "app/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// Widgets paint while their window's first expose is handled; the icon follows from the queue.
class IconAfterFirstExpose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(programIcon());
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

namespace Startup {

Application PrepareApplication()
{
    Application prepared;
    // Message boxes take their title from ApplicationTitle(), not from this name.
    QApplication::setApplicationName(QStringLiteral("gearhold"));
    QApplication::setDesktopFileName(QStringLiteral("gearhold"));

    // Every text the user sees is Japanese, Qt's own buttons and file dialogs included,
    // whatever the system's locale.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    prepared.qtTranslator = std::make_unique<QTranslator>();
    if (prepared.qtTranslator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(prepared.qtTranslator.get());

    Fonts::RegisterSubstitutes();
    // Every window in the font its twip layout was made for; the controls whose font is
    // described (the counters, the data view's listing) set their own.
    QApplication::setFont(Fonts::Interface());
    Twips::UseScreenDpi();
    prepared.fontsReady = Fonts::PrepareInBackground(QApplication::font());
    return prepared;
}

void GiveIconAfterFirstPaint(QWidget &firstWindow)
{
    QWindow *window = firstWindow.windowHandle();
    if (!window) {
        QApplication::setWindowIcon(programIcon());
        return;
    }
    window->installEventFilter(new IconAfterFirstExpose(qApp));
}

} // namespace Startup
