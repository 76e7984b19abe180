#pragma once

#include <QString>
#include <QStringList>

#include "core/common/Language.h"

#include <optional>

/// What the program's own command line asks for, decided before any window or display: the
/// help and the version are printed without one.
namespace CommandLine {

struct Decision {
    bool run = true;                             ///< go on and start the program
    int exitCode = 0;                            ///< when not run: the status to end with
    QString output;                              ///< when not run: what goes to standard output
    QString error;                               ///< when not run: what goes to standard error
    std::optional<Language::Interface> language; ///< the one --lang asked for
};

/// Decides on the arguments after the program's name. The options Qt itself takes (-style,
/// -platform, -display and the like) are left to Qt.
Decision Decide(const QStringList &arguments);

/// The language `--lang ja|en` (or `--lang=…`) asks for, the last one given; nothing when none
/// is, or its value is no language. Read before Decide(), whose texts are in that language.
std::optional<Language::Interface> LanguageAsked(const QStringList &arguments);

/// The one-line usage text.
QString Usage();

/// The line shown when there is no display to open the board window on.
QString NoDisplay();

} // namespace CommandLine
