#pragma once

#include <QStringList>

/// Whether the board window has a display to open on, asked before Qt is, which would abort
/// the program without one.
namespace DisplayProbe {

/// True when the platform Qt will use can show a window: a non-desktop platform asked for by
/// name (QT_QPA_PLATFORM or -platform), a Wayland session, or an X server that answers.
/// `arguments` are those after the program's name (for -platform and -display).
bool Available(const QStringList &arguments);

} // namespace DisplayProbe
