#pragma once

#include <QString>
#include <QStringList>

/// What the program's own command line asks for, decided before any window or display: the
/// help and the version are printed without one.
namespace CommandLine {

struct Decision {
    bool run = true;  ///< go on and start the program
    int exitCode = 0; ///< when not run: the status to end with
    QString output;   ///< when not run: what goes to standard output
    QString error;    ///< when not run: what goes to standard error
};

/// Decides on the arguments after the program's name. The options Qt itself takes (-style,
/// -platform, -display and the like) are left to Qt.
Decision Decide(const QStringList &arguments);

/// The one-line usage text.
QString Usage();

/// The line shown when there is no display to open the board window on.
QString NoDisplay();

} // namespace CommandLine
