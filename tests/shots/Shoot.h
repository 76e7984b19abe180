#pragma once

#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>

#include <cstdio>

/// Lets the windows paint and the window manager place them before a picture is taken.
inline void settle(int ms = 600)
{
    QTest::qWait(ms);
}

/// Saves the screen, or the part of it in `area` (a window's frame, say), after settling.
inline bool shoot(const QString &path, QRect area = QRect(0, 0, -1, -1))
{
    settle();
    const QPixmap screen =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool ok = screen.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}
