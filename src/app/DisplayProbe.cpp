#include "app/DisplayProbe.h"

#include <QByteArray>

#include <xcb/xcb.h>

namespace DisplayProbe {

namespace {

// The value of Qt's option `name` ("-platform" or "--platform", "x" or "=x"), empty if absent.
QByteArray optionValue(const QStringList &arguments, const QString &name)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument.startsWith(QStringLiteral("--")))
            argument.remove(0, 1);
        if (argument == name && i + 1 < arguments.size())
            return arguments[i + 1].toLocal8Bit();
        if (argument.startsWith(name + u'='))
            return argument.mid(name.size() + 1).toLocal8Bit();
    }
    return {};
}

bool xServerAnswers(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const bool answers = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

bool Available(const QStringList &arguments)
{
    QByteArray platform = optionValue(arguments, QStringLiteral("-platform"));
    if (platform.isEmpty())
        platform = qgetenv("QT_QPA_PLATFORM");
    // Offscreen, VNC and the like need no display of the desktop's; Qt reports their faults.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.startsWith("wayland"))
        return wayland;
    QByteArray display = optionValue(arguments, QStringLiteral("-display"));
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    if (!display.isEmpty() && xServerAnswers(display))
        return true;
    // Without a platform named, a Wayland session can still take the window.
    return wayland && !platform.startsWith("xcb");
}

} // namespace DisplayProbe
