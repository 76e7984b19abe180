#pragma once

#include <QTranslator>

class QWidget;

#include <memory>
#include <thread>

/// The program's own start, shared by main() and the first-paint benchmark, so that what is
/// measured is what the user gets.
namespace Startup {

struct Application {
    std::unique_ptr<QTranslator> qtTranslator; ///< Qt's own texts in Japanese, while it lives
    std::jthread fontsReady;                   ///< the Japanese fallback fonts, prepared meanwhile
};

/// Once the application object exists and before any window: the program's name (which gives
/// an installed program its data folder and ties its windows to the desktop entry), Japanese
/// texts whatever the system's locale, the font substitutes and the screen's DPI.
Application PrepareApplication();

/// The program's icon for its windows, given once the first window, just shown, has been
/// painted: turning it into the window's icon beforehand costs that first paint a noticeable
/// part. Called right after the window's show().
void GiveIconAfterFirstPaint(QWidget &firstWindow);

} // namespace Startup
