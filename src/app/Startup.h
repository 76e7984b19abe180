#pragma once

#include "core/common/Language.h"
#include "platform/TranslationsFolder.h"

#include <QString>
#include <QTranslator>

class MessageBoxSeam;
class QWidget;

#include <functional>
#include <memory>
#include <optional>
#include <thread>

/// The program's own start, shared by main() and the first-paint benchmark, so that what is
/// measured is what the user gets.
namespace Startup {

/// The translations installed on the application, while they live: Qt's own texts and the
/// program's, each only where the interface's language needs it.
struct Translations {
    Language::Interface language = Language::Interface::Japanese;
    std::unique_ptr<QTranslator> qtTranslator; ///< Qt's own texts (Japanese: its buttons and file dialog)
    std::unique_ptr<QTranslator> translator;   ///< the program's texts (English)
};

struct Application {
    std::unique_ptr<QTranslator> qtTranslator; ///< Qt's own texts in the interface's language, while it lives
    std::unique_ptr<QTranslator> translator;   ///< the program's texts, when they are not the Japanese source
    Language::Interface language = Language::Interface::Japanese; ///< the interface's language
    std::jthread background; ///< PrepareInBackground()'s, ended while the application lives
};

/// Installs on the application the translations into `language` from `folder`: the program's
/// own (nothing for Japanese, its source language) and Qt's (its buttons and dialogs speak the
/// window's language), and makes `language`'s locale the default one.
Translations InstallTranslations(Language::Interface language, const QString &folder = TranslationsFolder());

/// Runs `what` with the terminal's language (--lang, else Japanese where the locale is) on a
/// short-lived core application, before the window's application is built: the help, the
/// errors of the command line and the no-display line.
void InTerminalLanguage(int argc, char **argv, std::optional<Language::Interface> asked,
                        const std::function<void()> &what);

/// Called before the application object is built: prepares on a thread of its own what the
/// board window's first paint would otherwise wait for. The font stand-ins are registered at
/// once; the system's font configuration is read while the application object is being built,
/// and as soon as its window system is up (still inside that construction) Qt's font database
/// is filled and the fallback fonts of the interface font are looked up. The thread is joined
/// when the result goes; without an application object it only reads the font configuration.
[[nodiscard]] std::jthread PrepareInBackground();

/// Once the application object exists and before any window: the program's name (which gives
/// an installed program its data folder and ties its windows to the desktop entry), the texts
/// in the interface's language (`asked` by the command line, else the one kept from the menu,
/// else the locale's: Language::Choose), the font substitutes and the screen's DPI.
/// `background`, PrepareInBackground()'s thread, is kept in the result: it uses Qt's font
/// database and so must end while the application object lives.
Application PrepareApplication(std::jthread background = {}, std::optional<Language::Interface> asked = {});

/// The program's icon for its windows, given once the first window, just shown, has been
/// painted: turning it into the window's icon beforehand costs that first paint a noticeable
/// part. Called right after the window's show().
void GiveIconAfterFirstPaint(QWidget &firstWindow);

/// Before any window reads them: Qt's settings (the board window's size and zoom, the file
/// dialog's look), put aside when they are no ordinary file of a sane size
/// (UserSettings::CheckAtStart). The one line to tell the user, or nothing.
[[nodiscard]] QString CheckSettings();

/// Tells `message` (nothing when it is empty) in a box over `firstWindow` once the window is
/// up: a start from the desktop has no terminal for it, and the box comes over the board it
/// is about.
void TellOnceUp(QWidget &firstWindow, MessageBoxSeam &messages, const QString &message);

} // namespace Startup
