#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The interface's language: the described Japanese, or English beside it. What a file stores
/// is the same in both; only what the windows show and the game's record change.
namespace Language {

enum class Interface { Japanese, English };

/// From the languages the system names, first preferred first (QLocale::uiLanguages()):
/// Japanese, C and POSIX give Japanese, any other language English.
Interface FromLocale(const QStringList &uiLanguages);

/// "ja" or "en" (the command line's and the settings' words); nothing for any other text.
std::optional<Interface> FromCode(const QString &code);

/// The word for `language` that FromCode() reads.
QString Code(Interface language);

/// The one to use: the command line's when given, else the one chosen in the menu and kept,
/// else the locale's.
Interface Choose(std::optional<Interface> commandLine, std::optional<Interface> kept, const QStringList &uiLanguages);

/// The terminal's: the command line's, else Japanese only where the locale names Japanese
/// (a C locale's terminal has shown the English help all along).
Interface ForTerminal(std::optional<Interface> commandLine, const QStringList &uiLanguages);

/// The file name of the program's translation into `language` ("gearhold_en"), or nothing for
/// the source language.
QString CatalogueName(Interface language);

} // namespace Language
